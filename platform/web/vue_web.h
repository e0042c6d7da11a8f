// The page as the game's main window: its caption, its menus, and what it
// shows over the board (the pause, the lost level, the ending and the
// instructions), each handed to web/page.js.
#pragma once

#include "platform/vue_fenetre.h"

namespace tovik {

class VueWeb : public VueFenêtre {
  public:
    void DéfinirTitre(const std::string& titre) override;
    // The page fits the board to the browser's window itself.
    void DimensionnerFenêtre(int, int) override {}
    void ActiverMenuNiveau(int i) override;
    void RéinitialiserMenuNiveau() override;
    void MasquerMenuNiveau(int i) override;
    void MarquerMenuNiveau(int i) override;
    void MontrerFin() override;
    void MontrerPause(bool enPause, int niveau) override;
    void MontrerImpasse(bool perdu, const std::string& raison, int ligne, int colonne) override;

    // Shows the instructions window over the page.
    void MontrerInstructions();
    // Whether "Niveaux du jeu" can be chosen: a pack is being played.
    void ActiverNiveauxDuJeu(bool actif);
};

} // namespace tovik
