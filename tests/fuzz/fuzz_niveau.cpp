// Any bytes as level 1: start-up reads, builds and draws it, then the world
// and the enemies take a step on it.
#include "tests/actions/actions.h"
#include "tests/fuzz/commun.h"

#include <fstream>

using namespace tovik;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* données, std::size_t taille) {
    static const bool prêt = (verif::PréparerDossier(fuzz::Dossier(), ""), true);
    (void)prêt;
    {
        std::ofstream f(fuzz::Dossier() + "/" + NomFichierNiveau(1),
                        std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(données), static_cast<std::streamsize>(taille));
    }
    PlateformeVirtuelle p(fuzz::Dossier());
    p.réponseParDéfaut = Réponse::Oui;
    Jeu jeu(p, p);
    try {
        jeu.Charger();
        fuzz::Exiger(verif::Invariants(jeu));
        for (int pas = 0; pas < 3; ++pas) {
            jeu.MinMouvement_Timer();
            jeu.MinMechant_Timer();
            fuzz::Exiger(verif::Invariants(jeu));
        }
    } catch (const FinProgramme& f) {
        fuzz::Fin(f);
    }
    return 0;
}
