// The enemy step, every 250 ms: each Sektor moves a cell towards Tovik
// through empty cells, or eats him.
#include "engine/jeu.h"

#include <algorithm>
#include <cmath>

namespace tovik {

namespace {
enum class Sens { Gauche, Droite, Haut, Bas };
}

void Jeu::PasDesEnnemis() {
    MinMechant->SetEnabled(false);
    // One flag per enemy image, however many the level holds.
    PeutBouger.assign(static_cast<std::size_t>(std::max<int>(10, NbMechants)) + 1, true);

    for (int r = NbLignes; r >= 1; --r) {
        for (int c = 1; c <= NbColonnes; ++c) {
            if (ContenuEn(r, c) != CodeSektor) continue;
            const int n = CaseEn(r, c).IndexMechant;
            Image& S = DsnMechant(n);
            // The way to Tovik is read from the images, afresh for each
            // check; the neighbours are those of the cell where the scan found
            // the Sektor, even once it has moved away from it.
            const struct {
                int dr, dc;
                Sens sens;
            } essais[] = {{0, -1, Sens::Gauche},
                          {0, 1, Sens::Droite},
                          {-1, 0, Sens::Haut},
                          {1, 0, Sens::Bas}};
            for (const auto& essai : essais) {
                const bool vers = essai.sens == Sens::Gauche   ? S.Left() > DsnTovik.Left()
                                  : essai.sens == Sens::Droite ? S.Left() < DsnTovik.Left()
                                  : essai.sens == Sens::Haut   ? S.Top() > DsnTovik.Top()
                                                               : S.Top() < DsnTovik.Top();
                if (!vers) continue;
                const int rv = r + essai.dr, cv = c + essai.dc;
                const std::int16_t voisin = ContenuEn(rv, cv);
                if (voisin == CodeJoueur) {
                    // Yes starts the level again, and its timers with it.
                    MortDuJoueur("Vous êtes ...MORT MANGÉ!!!!! Désirez vous recomencez?");
                    return;
                }
                const bool libre =
                    n >= 0 && static_cast<std::size_t>(n) < PeutBouger.size() && PeutBouger[n];
                if (voisin != CodeVide || !libre) continue;

                PeutBouger[n] = false;
                const bool horizontal = essai.dr == 0;
                const double départ = std::round(horizontal ? S.Left() : S.Top());
                if (essai.sens == Sens::Gauche) {
                    S.SetPicture(PicSektorL);
                    S.SetTag(TagSektorGauche);
                } else if (essai.sens == Sens::Droite) {
                    S.SetPicture(PicSektorR);
                    S.SetTag(TagSektorDroite);
                } else {
                    S.SetPicture(S.Tag() == TagSektorGauche ? PicSektorL : PicSektorR);
                }
                const int pas = horizontal ? essai.dc : essai.dr;
                for (Compteur = 1; Compteur <= 4; ++Compteur) {
                    const double position = départ + Compteur / 4.0 * TailleCase * pas;
                    if (horizontal)
                        S.SetLeft(position);
                    else
                        S.SetTop(position);
                }
                CaseEn(rv, cv) = CaseEn(r, c);
                CaseEn(r, c).Contenu = CodeVide;
            }
        }
    }
    MinMechant->SetEnabled(true);
}

} // namespace tovik
