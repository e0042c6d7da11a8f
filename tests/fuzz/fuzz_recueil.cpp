// Any bytes as a pack file: refused with a message, or read into levels of
// twelve rows of eighteen cells that write back to the same pack and play.
#include "engine/fichier_recueil.h"
#include "tests/actions/actions.h"
#include "tests/fuzz/commun.h"

using namespace tovik;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* données, std::size_t taille) {
    static const bool prêt = (verif::PréparerDossier(fuzz::Dossier(), ""), true);
    (void)prêt;
    FichierRecueil recueil;
    try {
        recueil = LireRecueil(std::string(reinterpret_cast<const char*>(données), taille), "f");
    } catch (const ErreurFichierRecueil& e) {
        if (std::string(e.what()).rfind("Le recueil « f » ne peut pas être joué", 0) != 0)
            fuzz::Exiger(std::string("refus sans nom : ") + e.what());
        return 0;
    }
    if (recueil.niveaux.empty() || recueil.niveaux.size() > NbNiveaux)
        fuzz::Exiger("nombre de niveaux lu : " + std::to_string(recueil.niveaux.size()));
    for (const NiveauDuRecueil& n : recueil.niveaux)
        if (n.rangées.size() != NbLignes) fuzz::Exiger("un niveau sans ses douze rangées");
    // Written and read again, the same pack: its header's fields, and each
    // level's name, rows, notes, solution and later fields.
    const FichierRecueil relu = LireRecueil(ÉcrireRecueil(recueil), "f");
    if (relu.titre != recueil.titre || relu.auteur != recueil.auteur ||
        relu.champs != recueil.champs || relu.niveaux.size() != recueil.niveaux.size())
        fuzz::Exiger("réécrit, le recueil a changé");
    for (std::size_t i = 0; i < relu.niveaux.size(); ++i)
        if (relu.niveaux[i] != recueil.niveaux[i])
            fuzz::Exiger("réécrit, le niveau " + std::to_string(i + 1) + " a changé");
    // Played: its first level opens and the world takes a step on it.
    PlateformeVirtuelle p(fuzz::Dossier());
    p.réponseParDéfaut = Réponse::Oui;
    Jeu jeu(p, p);
    jeu.JouerLeRecueil(recueil, fuzz::Dossier() + "/f.tovik");
    try {
        jeu.Charger();
        fuzz::Exiger(verif::Invariants(jeu));
        jeu.MinMouvement_Timer();
        jeu.MinMechant_Timer();
        fuzz::Exiger(verif::Invariants(jeu));
    } catch (const FinProgramme& f) {
        fuzz::Fin(f);
    }
    return 0;
}
