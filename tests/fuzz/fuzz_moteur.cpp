// A board from the first bytes, then a script from the rest: keys, ticks,
// enemy steps, menu commands and events that arrive while a handler lets
// events run, with the prompts answered from the input too. After every
// action, what must hold true of the game is checked.
#include "tests/actions/actions.h"
#include "tests/fuzz/commun.h"

using namespace tovik;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* données, std::size_t taille) {
    static const bool prêt = (verif::PréparerDossier(fuzz::Dossier(), ""), true);
    (void)prêt;
    verif::Source s(données, taille);
    verif::ÉcrireNiveau(fuzz::Dossier(), 1, verif::NiveauDepuis(s));
    std::filesystem::remove(fuzz::Dossier() + "/Utilisateur.txt");
    PlateformeVirtuelle p(fuzz::Dossier());
    verif::RépondreDepuis(p, s);
    Jeu jeu(p, p);
    try {
        p.saisies.push_back("Fuzz");
        jeu.Charger();
        fuzz::Exiger(verif::Invariants(jeu));
        for (int actions = 0; !s.Vide() && actions < 2000; ++actions) {
            verif::JouerAction(jeu, p, s, s.Octet());
            fuzz::Exiger(verif::Invariants(jeu));
        }
    } catch (const FinProgramme& f) {
        fuzz::Fin(f);
    }
    return 0;
}
