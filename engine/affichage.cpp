// Drawing a whole level from the board onto a cleared canvas.
#include "engine/jeu.h"

namespace tovik {

// A new image for the object or enemy of a cell, numbered after the last one
// of its array; the cell records its number.
void Jeu::CréerImage(TableauImages& tableau, std::int16_t& compteur, std::int16_t& index, int tuile,
                     const RefDessin& picture) {
    const int n = ++compteur;
    tableau.Créer(n);
    Image& image = tableau(n);
    image.SetVisible(true);
    index = static_cast<std::int16_t>(n);
    image.SetLeft(DsnCase(tuile).Left());
    image.SetTop(DsnCase(tuile).Top());
    image.SetPicture(picture);
}

void Jeu::LireEtDessinerNiveau(std::int16_t n, void (Jeu::*préparerCanevas)()) {
    FichierNiveau = CheminNiveau(n);
    LireFichier();
    (this->*préparerCanevas)();
    Afficher();
    NoterRaine();
    V.MarquerMenuNiveau(n);
    // A level read during a pause (the level menu, a new game) starts at once.
    Reprendre();
}

void Jeu::NoterRaine() {
    raineAuDépart_ = false;
    for (int l = 1; l <= NbLignes; ++l)
        for (int c = 1; c <= NbColonnes; ++c) raineAuDépart_ |= Grille[l][c].Contenu == CodeRaine;
}

void Jeu::Afficher() {
    NbMobiles = 0;
    NbMechants = 0;
    int k = 0;
    for (Ligne = 1; Ligne <= NbLignes; ++Ligne) {
        for (Colonne = 1; Colonne <= NbColonnes; ++Colonne) {
            ++k;
            CaseGrille& cell = CaseEn(Ligne, Colonne);
            switch (cell.Contenu) {
            case CodeBombe:
                CréerImage(DsnMobile, NbMobiles, cell.IndexMobile, k, PicBomb);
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
                CréerImage(DsnMobile, NbMobiles, cell.IndexMobile, k, PicRock);
                break;
            case CodeBoule:
                ++NbBoules;
                CréerImage(DsnMobile, NbMobiles, cell.IndexMobile, k, PicBall);
                break;
            case CodeKabal:
                CréerImage(DsnMechant, NbMechants, cell.IndexMechant, k, PicKabalL);
                break;
            case CodeSektor:
                CréerImage(DsnMechant, NbMechants, cell.IndexMechant, k, PicSektorL);
                MinMechant->SetEnabled(true);
                break;
            case CodeJoueur:
                // Several player cells: the last one in reading order keeps him.
                DsnTovik.SetPicture(PicCloseR);
                DsnTovik.Move((Colonne - 1) * TailleCase, (Ligne - 1) * TailleCase);
                LigneJoueur = static_cast<std::uint8_t>(Ligne);
                ColonneJoueur = static_cast<std::uint8_t>(Colonne);
                break;
            case CodeCle:
                CréerImage(DsnMobile, NbMobiles, cell.IndexMobile, k, PicKey);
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
