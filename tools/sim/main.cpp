// tovik-sim [--restart] LEVELFILE SCRIPT
// tovik-sim [--restart] --folder DIR --level N SCRIPT
// With --real-time [--enemy-phase MS], SCRIPT is a timed script played on
// the virtual clock (see simulateur.h).
#include "erreurs.h"
#include "simulateur.h"

#include <cstdio>
#include <iostream>

namespace {
int Usage(const std::string& pourquoi) {
    std::cerr << "tovik-sim: " << pourquoi
              << " (usage : tovik-sim [--restart] LEVELFILE SCRIPT | tovik-sim [--restart] "
                 "--folder DIR --level N SCRIPT; --real-time [--enemy-phase MS] before "
                 "them for a timed script)\n";
    return 2;
}
} // namespace

int main(int argc, char** argv) {
    bool recommencer = false, tempsRéel = false;
    std::string dossier, fichier, script, niveauTexte, déphasageTexte;
    std::vector<std::string> libres;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--restart") {
            recommencer = true;
        } else if (a == "--real-time") {
            tempsRéel = true;
        } else if (a == "--folder" || a == "--level" || a == "--enemy-phase") {
            if (i + 1 >= argc) return Usage(a + " attend une valeur");
            (a == "--folder" ? dossier : a == "--level" ? niveauTexte : déphasageTexte) = argv[++i];
        } else if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
            return Usage("option inconnue " + a);
        } else {
            libres.push_back(a);
        }
    }
    const bool parDossier = !dossier.empty() || !niveauTexte.empty();
    if (parDossier ? (dossier.empty() || niveauTexte.empty() || libres.size() != 1)
                   : libres.size() != 2)
        return Usage("arguments incomplets");
    script = libres.back();
    int niveau = 0;
    if (parDossier) {
        try {
            std::size_t lu = 0;
            niveau = std::stoi(niveauTexte, &lu);
            if (lu != niveauTexte.size() || niveau < 1 || niveau > tovik::NbNiveaux)
                return Usage("niveau hors de 1..20 : " + niveauTexte);
        } catch (const std::exception&) {
            return Usage("niveau illisible : " + niveauTexte);
        }
    }
    int déphasage = 0;
    if (!déphasageTexte.empty()) {
        if (!tempsRéel) return Usage("--enemy-phase va avec --real-time");
        std::size_t lu = 0;
        try {
            déphasage = std::stoi(déphasageTexte, &lu);
        } catch (const std::exception&) {
            lu = 0;
        }
        if (lu != déphasageTexte.size() || déphasage < 0 || déphasage > 249)
            return Usage("déphasage hors de 0..249 : " + déphasageTexte);
    }
    try {
        tovik::ScriptDaté daté;
        if (tempsRéel)
            daté = tovik::LireScriptDaté(script);
        else
            tovik::VérifierScript(script);
        auto sim = parDossier ? tovik::Simulateur::DepuisDossier(dossier, niveau, recommencer)
                              : tovik::Simulateur::DepuisFichier(libres[0], recommencer);
        std::cout << tovik::Rapport(tempsRéel ? sim->JouerEnTempsRéel(daté, déphasage)
                                              : sim->Jouer(script));
        return 0;
    } catch (const tovik::ErreurScript& e) {
        return Usage(e.what());
    } catch (const tovik::ErreurFichier& e) {
        std::cerr << "tovik-sim: " << e.MessageJoueur() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "tovik-sim: " << e.what() << "\n";
        return 1;
    }
}
