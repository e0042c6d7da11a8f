// Any bytes as the roster: start-up reads it, a save writes it back, and a
// second reading must give back the very records that were saved.
#include "../verif/actions.h"
#include "commun.h"

#include <fstream>

using namespace tovik;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* données, std::size_t taille) {
    static const bool prêt = (verif::PréparerDossier(fuzz::Dossier(), fuzz::NiveauSimple()), true);
    (void)prêt;
    const std::string registre = fuzz::Dossier() + "/Utilisateur.txt";
    {
        std::ofstream f(registre, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(données), static_cast<std::streamsize>(taille));
    }
    // The first byte picks the player: a new one, or one of the file's.
    PlateformeVirtuelle p(fuzz::Dossier());
    Jeu jeu(p);
    p.saisies.push_back(taille > 0 && données[0] % 2 ? "Zoé" : "Jean");
    try {
        jeu.Charger();
        jeu.NiveauMax = static_cast<std::int16_t>(1 + (taille > 1 ? données[1] % 20 : 0));
        p.réponses.push_back(Réponse::Non);
        jeu.MnuQuit_Click(); // saves
    } catch (const FinProgramme& f) {
        fuzz::Fin(f);
        return 0;
    }
    if (!p.Messages().empty() && p.Messages()[0].boutons == Boutons::OK) std::abort(); // save failed

    PlateformeVirtuelle p2(fuzz::Dossier());
    Jeu relu(p2);
    p2.saisies.push_back("Personne");
    relu.Charger();
    int écrits = 0;
    while (écrits < TailleRegistre && !jeu.NomsJoueurs[écrits + 1].empty()) ++écrits;
    if (relu.NbJoueurs != écrits + 1) {
        std::fprintf(stderr, "%d fiches écrites, %d relues\n", écrits, relu.NbJoueurs - 1);
        std::abort();
    }
    const auto surplusAttendu =
        écrits == TailleRegistre ? jeu.SurplusJoueurs : std::vector<std::string>{};
    if (relu.SurplusJoueurs != surplusAttendu) {
        std::fprintf(stderr, "les fiches après la centième ont changé\n");
        std::abort();
    }
    for (int i = 1; i <= écrits; ++i)
        if (relu.NomsJoueurs[i] != jeu.NomsJoueurs[i] || relu.NiveauxJoueurs[i] != jeu.NiveauxJoueurs[i]) {
            std::fprintf(stderr, "fiche %d changée à la relecture\n", i);
            std::abort();
        }
    return 0;
}
