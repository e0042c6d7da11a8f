// What the game shows of itself in its main window, beside the board: the
// caption, the level menu, the ending, the pause and the lost level. The
// desktop's main window shows it one way (ui/form1.h), the browser's page
// another (platform/web/vue_web.h); the headless toolkit records it.
#pragma once

#include <string>

namespace tovik {

class VueFenêtre {
  public:
    virtual ~VueFenêtre() = default;

    virtual void DéfinirTitre(const std::string& titre) = 0;
    // The size the game asks for at start-up, outside, in twips; a window
    // may give itself the size its board needs in its place.
    virtual void DimensionnerFenêtre(int largeurTwips, int hauteurTwips) = 0;
    // Enables item i (1..20) of the level menu.
    virtual void ActiverMenuNiveau(int i) = 0;
    // Back to the level menu of a first game: item 1 alone enabled and
    // every item shown (a new player does not play the levels of the one
    // before; another set of levels hides those it lacks).
    virtual void RéinitialiserMenuNiveau() = 0;
    // Hides item i of the level menu: a folder of levels without level i.
    virtual void MasquerMenuNiveau(int i) = 0;
    // Marks item i (1..20) of the level menu as the level being played; the
    // mark leaves the other items.
    virtual void MarquerMenuNiveau(int i) = 0;
    // Shows the ending window over the main window, without waiting.
    virtual void MontrerFin() = 0;
    // The game was paused or resumed: shows it over the board, with the
    // level being played.
    virtual void MontrerPause(bool enPause, int niveau) = 0;
    // The verdict on the level changed: lost, why, and the cell at fault
    // (row 0: none); or not lost any more.
    virtual void MontrerImpasse(bool perdu, const std::string& raison, int ligne, int colonne) = 0;
};

} // namespace tovik
