// The instructions window: the pieces of the board and the goal of the game.
#pragma once

#include <QPushButton>
#include <QWidget>

namespace tovik {

class Instructions : public QWidget {
    Q_OBJECT

  public:
    // échelle, at most 1, makes the window smaller for a screen too small
    // for it.
    explicit Instructions(double échelle = 1, QWidget* parent = nullptr);

    // The window's inside as designed.
    static QSize TailleNaturelle();

  protected:
    // Escape is "Retour".
    void keyPressEvent(QKeyEvent* e) override;

  private:
    QPushButton* retour_ = nullptr;
};

} // namespace tovik
