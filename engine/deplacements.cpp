// The arrow keys: Tovik walks, eats dirt, takes keys, pushes objects, or dies
// walking into a Kabal.
#include "engine/jeu.h"

#include <cmath>

namespace tovik {

bool Jeu::EstPassable(std::int16_t ContenuDeCase) const {
    return ContenuDeCase == CodeVide || ContenuDeCase == CodeTerre || ContenuDeCase == CodeJoueur ||
           ContenuDeCase == CodeCle;
}

bool Jeu::EstPoussable(std::int16_t ContenuDeCase, std::int16_t ContenudecaseSuivante,
                       std::int16_t ContenuCaseDessous) const {
    const bool objet =
        ContenuDeCase == CodeBombe || ContenuDeCase == CodeRoche || ContenuDeCase == CodeBoule;
    // Only into an exactly empty cell, and only while resting on something.
    return objet && ContenudecaseSuivante == CodeVide && ContenuCaseDessous != CodeVide;
}

void Jeu::ToucheEnfoncée(int codeTouche) {
    if (codeTouche < FlècheGauche || codeTouche > FlècheBas) return;

    // The log has room for the first 9000 presses of a run; the slot is taken
    // now, so a press handled inside this move's event processing gets the
    // next one.
    int entrée = 0;
    if (NbDeplacements < TailleHistorique) entrée = ++NbDeplacements;

    const bool versLaGauche = DsnTovik.Tag() == TagJoueurGauche;
    const RefDessin& ouvert = versLaGauche ? PicOpenL : PicOpenR;
    const int r = LigneJoueur, c = ColonneJoueur;
    auto terreEn = [this](int ligne, int colonne) {
        return ContenuEn(ligne, colonne) == CodeTerre;
    };

    std::int16_t dx = 0, dy = 0;
    char lettre = 0;
    switch (codeTouche) {
    case FlècheGauche:
        DsnTovik.SetPicture(terreEn(r, c - 1) ? PicOpenL : PicCloseL);
        dx = -1, lettre = 'G';
        break;
    case FlècheHaut:
        if (terreEn(r - 1, c)) DsnTovik.SetPicture(ouvert);
        dy = -1, lettre = 'H';
        break;
    case FlècheDroite:
        DsnTovik.SetPicture(terreEn(r, c + 1) ? PicOpenR : PicCloseR);
        dx = 1, lettre = 'D';
        break;
    case FlècheBas:
        if (terreEn(r + 1, c)) DsnTovik.SetPicture(ouvert);
        dy = 1, lettre = 'B';
        break;
    }

    Bouge(dx, dy);

    if (codeTouche == FlècheGauche) {
        DsnTovik.SetPicture(PicCloseL);
        DsnTovik.SetTag(TagJoueurGauche);
    } else if (codeTouche == FlècheDroite) {
        DsnTovik.SetPicture(PicCloseR);
        DsnTovik.SetTag(TagJoueurDroite);
    } else {
        DsnTovik.SetPicture(DsnTovik.Tag() == TagJoueurGauche ? PicCloseL : PicCloseR);
    }
    if (entrée > 0) Historique[entrée].assign(1, lettre);
}

void Jeu::Bouge(std::int16_t DeltaX, std::int16_t DeltaY) {
    const int lp = LigneJoueur, cp = ColonneJoueur;
    const int lt = lp + DeltaY, ct = cp + DeltaX;

    // Nothing leaves the playing area: a move outward from its edge is blocked.
    if (!DansLaZoneDeJeu(lt, ct) || !DansLaZoneDeJeu(lp, cp)) {
        P.LaisserPasserÉvénements();
        return;
    }
    CaseGrille& T = CaseEn(lt, ct);

    if (EstPassable(T.Contenu)) {
        if (T.Contenu == CodeTerre) {
            T.Contenu = CodeVide;
            DsnCase(NuméroTuile(lt, ct)).SetPicture(nullptr);
        }
        if (T.Contenu == CodeCle) {
            T.Contenu = CodeVide;
            DsnMobile(T.IndexMobile).SetVisible(false);
            // One key opens every lock on the board, near or far.
            int tuile = 0;
            for (int r = 1; r <= NbLignes; ++r) {
                for (int c = 1; c <= NbColonnes; ++c) {
                    ++tuile;
                    if (ContenuEn(r, c) == CodeSerrure) {
                        DsnCase(tuile).SetPicture(nullptr);
                        CaseEn(r, c).Contenu = CodeVide;
                    }
                }
            }
            DsnCase(NuméroTuile(lt, ct)).SetPicture(nullptr);
        }
        // The four slides (this walk, the push below, a Sektor's step, a fall)
        // stay four loops on purpose: each rounds, steps and pauses its own way.
        const double x0 = std::round(DsnTovik.Left()), y0 = std::round(DsnTovik.Top());
        for (Compteur = 1; Compteur <= 4; ++Compteur) {
            DsnTovik.SetLeft(x0 + Compteur / 4.0 * TailleCase * DeltaX);
            DsnTovik.SetTop(y0 + Compteur / 4.0 * TailleCase * DeltaY);
            P.Attendre(20);
        }
        CaseEn(lp, cp).Contenu = CodeVide;
        T.Contenu = CodeJoueur;
        ColonneJoueur = static_cast<std::uint8_t>(ColonneJoueur + DeltaX);
        LigneJoueur = static_cast<std::uint8_t>(LigneJoueur + DeltaY);
        P.LaisserPasserÉvénements();
        return;
    }

    if (T.Contenu == CodeKabal) {
        MortDuJoueur("Vous êtes ...MORT PIQUÉ!!!!! Désirez vous recomencez?");
        return;
    }

    // Beyond the edge, and under the bottom row, is wall: nothing is pushed
    // out, and an object on the bottom row rests on it.
    const int lt2 = lt + DeltaY, ct2 = ct + DeltaX;
    if (EstPoussable(T.Contenu, ContenuEn(lt2, ct2), ContenuEn(lt + 1, ct))) {
        Image& objet = DsnMobile(T.IndexMobile);
        const double x0 = std::round(DsnTovik.Left());
        for (Compteur = 1; Compteur <= 4; ++Compteur) {
            DsnTovik.SetLeft(x0 + Compteur / 4.0 * TailleCase * DeltaX);
            DsnTovik.SetTop(DsnTovik.Top() + TailleCase / 4 * DeltaY);
            objet.SetLeft(objet.Left() + TailleCase / 4 * DeltaX);
            objet.SetTop(objet.Top() + TailleCase / 4 * DeltaY);
            P.Attendre(20);
        }
        // The object's whole record moves on; Tovik's new cell keeps the
        // object's index fields, only its content changes.
        CaseEn(lt2, ct2) = T;
        T.Contenu = CodeJoueur;
        CaseEn(lp, cp).Contenu = CodeVide;
        ColonneJoueur = static_cast<std::uint8_t>(ColonneJoueur + DeltaX);
        LigneJoueur = static_cast<std::uint8_t>(LigneJoueur + DeltaY);
    }
    P.LaisserPasserÉvénements();
}

} // namespace tovik
