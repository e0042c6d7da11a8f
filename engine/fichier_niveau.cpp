// Reading a level file into the playing area of the board.
#include "engine/cliche.h"
#include "engine/jeu.h"

#include "platform/champs.h"
#include "platform/lecture_fichier.h"

#include <string>

namespace tovik {

// An empty string, a string of several bytes or an unknown character all give CodeBombe, through
// the shared table.
std::int16_t Jeu::Traduction(const std::string& pValeurDuFichier) const {
    return CodeDeCaractère(pValeurDuFichier);
}

// A level kept in niveauxEnMémoire_ under this path is read from memory instead of disk; a file is
// cut at TailleMaxNiveau. Only Contenu and IndexMobile are rewritten; Afficher sets the image
// numbers afterwards.
void Jeu::LireFichier() {
    const auto enMémoire = niveauxEnMémoire_.find(FichierNiveau);
    LecteurChamps fichier = enMémoire != niveauxEnMémoire_.end()
                                ? LecteurChamps::DepuisTexte(enMémoire->second, FichierNiveau)
                                : LecteurChamps(FichierNiveau, {TailleMaxNiveau, AuDelà::Couper});
    ++génération_;
    for (Ligne = 1; Ligne <= NbLignes; ++Ligne) {
        const auto rangée = LireRangéeDeNiveau(fichier);
        for (Colonne = 1; Colonne <= NbColonnes; ++Colonne) {
            CaseGrille& cell = CaseEn(Ligne, Colonne);
            cell.Contenu = rangée[static_cast<std::size_t>(Colonne - 1)];
            cell.IndexMobile = 0;
        }
    }
}

} // namespace tovik
