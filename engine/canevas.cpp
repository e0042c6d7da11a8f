// The board canvas: 216 fixed tiles, plus the object, enemy and player images.
#include "engine/jeu.h"

namespace tovik {

void Jeu::CréerCanevas() {
    int k = 0;
    // The player's row and column members serve as the loop counters here;
    // the drawing that follows sets them to the player's cell.
    for (LigneJoueur = 0; LigneJoueur <= NbLignes - 1; ++LigneJoueur) {
        for (ColonneJoueur = 0; ColonneJoueur <= NbColonnes - 1; ++ColonneJoueur) {
            ++k;
            DsnCase.Créer(k);
            Image& tuile = DsnCase(k);
            tuile.SetHeight(TailleCase);
            tuile.SetWidth(TailleCase);
            tuile.SetLeft(ColonneJoueur * TailleCase);
            tuile.SetTop(LigneJoueur * TailleCase);
            tuile.SetVisible(true);
        }
    }
    DsnTovik.SetHeight(TailleCase);
    DsnTovik.SetWidth(TailleCase);
    V.DimensionnerFenêtre(13500, 9750);
}

void Jeu::ViderCanevas() {
    int k = 0;
    for (Ligne = 1; Ligne <= NbLignes; ++Ligne)
        for (Colonne = 1; Colonne <= NbColonnes; ++Colonne) DsnCase(++k).SetPicture(nullptr);

    // Images are never removed during play, only hidden, so elements
    // 1..count-1 are all loaded.
    int n = DsnMechant.Nombre();
    for (Ligne = 1; Ligne <= n - 1; ++Ligne) DsnMechant.Supprimer(Ligne);
    n = DsnMobile.Nombre();
    for (Ligne = 1; Ligne <= n - 1; ++Ligne) DsnMobile.Supprimer(Ligne);
}

} // namespace tovik
