// The main window: the board, the menus, the keys and the two game timers.
#pragma once

#include "../engine/jeu.h"
#include "../platform/qt/plateforme_qt.h"
#include "plateau.h"

#include <QMainWindow>

namespace tovik {

class Form1 : public QMainWindow {
  public:
    explicit Form1(QWidget* parent = nullptr);

    // The load event: start-up, before the window is first shown.
    void Charger();

    Jeu& LeJeu() { return jeu_; }
    Plateau& LePlateau() { return *plateau_; }

  private:
    PlateformeQt plateforme_;
    Jeu jeu_;
    Plateau* plateau_;
};

} // namespace tovik
