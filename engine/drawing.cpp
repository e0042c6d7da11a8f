// Drawing a whole level from the board onto a cleared canvas.
#include "jeu.h"

namespace tovik {

// Numbers the new DsnMobile image one past NbMobiles; since Afficher zeroes NbMobiles first, the
// objects get 1, 2, 3… in reading order. IndexMobile stores the number so later moves and
// explosions find the image, placed on tile tuile's corner.
void Jeu::CréerImageMobile(CaseGrille& cell, int tuile, const RefDessin& picture) {
    const int n = ++NbMobiles;
    DsnMobile.Créer(n);
    Image& image = DsnMobile(n);
    image.SetVisible(true);
    cell.IndexMobile = static_cast<std::int16_t>(n);
    image.SetLeft(DsnCase(tuile).Left());
    image.SetTop(DsnCase(tuile).Top());
    image.SetPicture(picture);
}

// Same scheme for enemies, counted by NbMechants, with the number stored in IndexMechant.
void Jeu::CréerImageMechant(CaseGrille& cell, int tuile, const RefDessin& picture) {
    const int n = ++NbMechants;
    DsnMechant.Créer(n);
    Image& image = DsnMechant(n);
    image.SetVisible(true);
    cell.IndexMechant = static_cast<std::int16_t>(n);
    image.SetLeft(DsnCase(tuile).Left());
    image.SetTop(DsnCase(tuile).Top());
    image.SetPicture(picture);
}

// Fixed things are pictures on the 216 tiles; objects and enemies get new images over them. k
// counts tiles in the order of NuméroTuile, e.g. row 2, column 3 is tile 18 + 3 = 21.
void Jeu::Afficher() {
    NbMobiles = 0;
    NbMechants = 0;
    int k = 0;
    for (Ligne = 1; Ligne <= NbLignes; ++Ligne) {
        for (Colonne = 1; Colonne <= NbColonnes; ++Colonne) {
            ++k;
            CaseGrille& cell = Grille[Ligne][Colonne];
            switch (cell.Contenu) {
            case CodeBombe:
                CréerImageMobile(cell, k, PicBomb);
                break;
            case CodeMetal:
                DsnCase(k).SetPicture(PicMetal);
                break;
            case CodeTerre:
                DsnCase(k).SetPicture(PicJunk);
                break;
            case CodeBrique:
                DsnCase(k).SetPicture(PicBrique);
                break;
            case CodeRaine:
                DsnCase(k).SetPicture(PicRaine);
                break;
            case CodeRoche:
                CréerImageMobile(cell, k, PicRock);
                break;
            case CodeBoule:
                // NbBoules is only raised here, never reset, so a caller zeroes it first
                // (Restaurer does) or the count adds up across drawings.
                ++NbBoules;
                CréerImageMobile(cell, k, PicBall);
                break;
            case CodeKabal:
                CréerImageMechant(cell, k, PicKabalL);
                break;
            case CodeSektor:
                CréerImageMechant(cell, k, PicSektorL);
                // Any Sektor on the board turns MinMechant on; with none, the drawing leaves it as
                // it was.
                MinMechant->SetEnabled(true);
                break;
            case CodeJoueur:
                // Several player cells: the last one in reading order keeps him.
                DsnTovik.SetPicture(PicCloseR);
                // Positions are in twips: row 2, column 3 puts Tovik at (1500, 750).
                DsnTovik.Move((Colonne - 1) * TailleCase, (Ligne - 1) * TailleCase);
                LigneJoueur = static_cast<std::uint8_t>(Ligne);
                ColonneJoueur = static_cast<std::uint8_t>(Colonne);
                break;
            case CodeCle:
                CréerImageMobile(cell, k, PicKey);
                break;
            case CodeSerrure:
                DsnCase(k).SetPicture(PicLock);
                break;
            default: // CodeVide: a blank tile
                break;
            }
        }
    }
}

} // namespace tovik
