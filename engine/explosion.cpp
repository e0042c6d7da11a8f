// One explosion: the 3 x 3 block flashes with blood, then everything in it
// but metal and locks is destroyed, and every bomb and enemy it reaches
// explodes in turn.
#include "engine/jeu.h"

namespace tovik {

void Jeu::Exploser(std::int16_t ligne, std::int16_t colonne) {
    // Both passes go column by column, each column from top to bottom. The
    // block stops at the edge of the playing area: the border is a wall.
    for (int dc = -1; dc <= 1; ++dc)
        for (int dr = -1; dr <= 1; ++dr)
            if (DansLaZoneDeJeu(ligne + dr, colonne + dc))
                DsnCase(NuméroTuile(ligne + dr, colonne + dc)).SetPicture(PicBlood);

    // A move made now decides whether Tovik is in the blast.
    P.LaisserPasserÉvénements();
    P.Attendre(200);

    for (int dc = -1; dc <= 1; ++dc) {
        for (int dr = -1; dr <= 1; ++dr) {
            const auto r = static_cast<std::int16_t>(ligne + dr);
            const auto c = static_cast<std::int16_t>(colonne + dc);
            if (!DansLaZoneDeJeu(r, c)) continue;
            CaseGrille& cell = CaseEn(r, c);
            Image& tuile = DsnCase(NuméroTuile(r, c));
            const bool centre = dr == 0 && dc == 0;
            switch (cell.Contenu) {
            case CodeMetal:
                tuile.SetPicture(PicMetal);
                break;
            case CodeSerrure:
                tuile.SetPicture(PicLock);
                break;
            case CodeBombe:
            case CodeKabal:
            case CodeSektor: {
                const bool bombe = cell.Contenu == CodeBombe;
                tuile.SetPicture(nullptr);
                cell.Contenu = CodeVide;
                if (bombe)
                    DsnMobile(cell.IndexMobile).SetVisible(false);
                else
                    DsnMechant(cell.IndexMechant).SetVisible(false);
                // The centre is left in place until this pass reaches it, so
                // a bomb of the left column sets it off once more from inside
                // its own explosion.
                if (!centre) Exploser(r, c);
                break;
            }
            case CodeRoche:
            case CodeBoule:
            case CodeCle:
                tuile.SetPicture(nullptr);
                cell.Contenu = CodeVide;
                DsnMobile(cell.IndexMobile).SetVisible(false);
                break;
            case CodeJoueur:
                tuile.SetPicture(nullptr);
                cell.Contenu = CodeVide;
                DsnTovik.SetPicture(nullptr);
                MortExplosion = true;
                break;
            default: // empty, dirt, brick, Raine
                tuile.SetPicture(nullptr);
                cell.Contenu = CodeVide;
                break;
            }
        }
    }
}

} // namespace tovik
