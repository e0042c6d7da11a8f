// tovik-sim [--restart] LEVELFILE SCRIPT
// tovik-sim [--restart] --folder DIR --level N SCRIPT
// With --real-time [--enemy-phase MS], SCRIPT is a timed script played on
// the virtual clock (see simulateur.h).
#include "levels/simulateur.h"
#include "platform/erreurs.h"
#include "tools/options/options.h"

#include <cstdio>
#include <iostream>

// Exits 0 after the report, 1 when a level or the run fails, and 2 when the line or the script is
// refused.
int main(int argc, char** argv) {
    bool recommencer = false, tempsRéel = false;
    std::string dossier;
    int niveau = 0, déphasage = 0;
    tovik::outils::LigneDeCommande ligne(
        "tovik-sim",
        "tovik-sim [--restart] FICHIER SCRIPT | tovik-sim [--restart] --folder DOSSIER "
        "--level N SCRIPT ; --real-time [--enemy-phase MS] devant pour un script daté",
        tovik::outils::Langue::Français);
    ligne.Drapeau("--restart", recommencer);
    ligne.Drapeau("--real-time", tempsRéel);
    ligne.Texte("--folder", dossier);
    ligne.Entier("--level", 1, tovik::NbNiveaux, niveau);
    ligne.Entier("--enemy-phase", 0, 249, déphasage);
    if (!ligne.Lire(argc, argv)) return ligne.Refuser();
    const auto& libres = ligne.Libres();
    // Either --folder or --level chooses the folder form. That form then needs both, a non-empty
    // folder and one free argument, the script; "--level 3 s.txt" alone is refused.
    const bool parDossier = ligne.Donnée("--folder") || ligne.Donnée("--level");
    if (parDossier ? (dossier.empty() || !ligne.Donnée("--level") || libres.size() != 1)
                   : libres.size() != 2)
        return ligne.Refuser(ligne.ArgumentsIncomplets());
    // Donnée is used rather than the value, so even "--enemy-phase 0" without --real-time is
    // refused.
    if (ligne.Donnée("--enemy-phase") && !tempsRéel)
        return ligne.Refuser("--enemy-phase va avec --real-time");
    const std::string& script = libres.back();
    try {
        tovik::ScriptDaté daté;
        // The script is read or checked before the level is loaded, so a bad script is reported
        // with the usage before any file problem.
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
        return ligne.Refuser(e.what());
    } catch (const tovik::ErreurFichier& e) {
        std::cerr << "tovik-sim: " << e.MessageJoueur() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "tovik-sim: " << e.what() << "\n";
        return 1;
    }
}
