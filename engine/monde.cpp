// The world tick, every 250 ms: falls, bombs, crushed enemies, Raine
// swallowing balls, and the win of a level.
#include "engine/jeu.h"

namespace tovik {

void Jeu::TicDuMonde() {
    MinMouvement->SetEnabled(false);
    struct EnCours {
        int& n;
        explicit EnCours(int& compte) : n(compte) { ++n; }
        ~EnCours() { --n; }
    } enCours(ticsEnCours_);

    // From the bottom row up, so an object falls at most one cell per tick
    // and a stack above a gap falls together. The scan position is the
    // tick's own: loading a won level's successor changes Ligne and Colonne.
    for (std::int16_t r = NbLignes; r >= 1; --r) {
        for (std::int16_t c = 1; c <= NbColonnes; ++c) {
            CaseGrille& cell = CaseEn(r, c);
            const std::int16_t dessous = ContenuEn(r + 1, c);
            switch (cell.Contenu) {
            case CodeBombe:
                if (dessous == CodeVide) {
                    Chute(r, c);
                    DsnMobile(cell.IndexMobile).SetTag(TagArmée);
                } else if (DsnMobile(cell.IndexMobile).Tag() == TagArmée) {
                    // A bomb that has fallen goes off once it lands.
                    DsnMobile(cell.IndexMobile).SetVisible(false);
                    Exploser(r, c);
                }
                break;
            case CodeRoche:
            case CodeBoule:
            case CodeCle:
                if (dessous == CodeBombe) {
                    // Once something has fallen in the level, an object
                    // resting on a bomb sets it off.
                    if (ChuteEnCours) {
                        DsnMobile(cell.IndexMobile).SetVisible(false);
                        Exploser(static_cast<std::int16_t>(r + 1), c);
                    }
                } else if (dessous == CodeVide) {
                    ChuteEnCours = true;
                    Chute(r, c);
                } else if (dessous == CodeRaine) {
                    if (cell.Contenu == CodeBoule) Avaler(r, c);
                    ChuteEnCours = false;
                }
                break;
            case CodeRaine:
                if (NbBoules == 0) {
                    DsnCase(NuméroTuile(r, c)).SetPicture(PicRaineExplode);
                    if (ContenuEn(r - 1, c) == CodeJoueur && !Victoire()) return;
                }
                break;
            case CodeKabal:
            case CodeSektor: {
                const std::int16_t dessus = ContenuEn(r - 1, c);
                if (dessus == CodeRoche || dessus == CodeBoule) {
                    // Crushed: the rock or ball is used up in the blast.
                    CaseGrille& objet = CaseEn(r - 1, c);
                    objet.Contenu = CodeVide;
                    DsnMobile(objet.IndexMobile).SetPicture(nullptr);
                    Exploser(r, c);
                }
                break;
            }
            default:
                break;
            }
        }
    }

    if (MortExplosion)
        MortDuJoueur("Vous êtes mort!!!! voulez vous recommencer?");
    else
        MinMouvement->SetEnabled(true);
    P.LaisserPasserÉvénements();
}

// The object's image slides down a cell at once and its record follows; the
// cell it leaves keeps its index fields.
void Jeu::Chute(int ligne, int colonne) {
    CaseGrille& départ = CaseEn(ligne, colonne);
    Image& image = DsnMobile(départ.IndexMobile);
    for (Compteur = 1; Compteur <= 4; ++Compteur) image.SetTop(image.Top() + TailleCase / 4);
    CaseEn(ligne + 1, colonne) = départ;
    départ.Contenu = CodeVide;
}

void Jeu::Avaler(int ligne, int colonne) {
    CaseGrille& boule = CaseEn(ligne, colonne);
    boule.Contenu = CodeVide;
    DsnMobile(boule.IndexMobile).SetPicture(nullptr);
    const int tuileRaine = NuméroTuile(ligne + 1, colonne);
    DsnCase(tuileRaine).SetPicture(PicBlood);
    const unsigned génération = génération_;
    P.LaisserPasserÉvénements();
    P.Attendre(200);
    // A level started again meanwhile has its own balls: this one is gone
    // with the board it was on.
    if (génération != génération_) return;
    DsnCase(tuileRaine).SetPicture(PicRaine);
    --NbBoules;
}

bool Jeu::Victoire() {
    const std::int16_t gagné = NiveauCourant;
    // The next level the game holds: the next one in a folder with gaps.
    const auto suivant = static_cast<std::int16_t>(NiveauxPrésents.Suivant(gagné));
    NiveauCourant = suivant ? suivant : static_cast<std::int16_t>(gagné + 1);
    if (surVictoire) surVictoire();
    if (niveauSeul) {
        MinMechant->SetEnabled(false);
        return false;
    }
    if (!suivant) {
        // The last level: the world stops; the ending window stays beside
        // the board.
        V.MontrerFin();
        return false;
    }
    // A returning player who wins an early level again keeps the levels he
    // had reached: the record only ever goes up.
    const std::int16_t avant = NiveauMax;
    for (Compteur2 = 1; Compteur2 <= suivant; ++Compteur2) {
        V.ActiverMenuNiveau(Compteur2);
        if (Compteur2 > NiveauMax) NiveauMax = Compteur2;
    }
    // Kept at once: what the player reached never depends on how the game
    // ends (a display that goes, a power cut, kill -9).
    if (NiveauMax != avant) SauverRegistre();
    DsnTovik.SetPicture(nullptr);
    LireEtDessinerNiveau(NiveauCourant, &Jeu::ViderCanevas);
    // The scan goes on over the new level's board.
    return true;
}

} // namespace tovik
