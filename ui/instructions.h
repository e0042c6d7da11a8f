// The instructions window: the pieces of the board and the goal of the game.
#pragma once

#include <QPushButton>
#include <QWidget>

namespace tovik {

class Instructions : public QWidget {
    Q_OBJECT

  public:
    explicit Instructions(QWidget* parent = nullptr);

  protected:
    // Escape is "Retour".
    void keyPressEvent(QKeyEvent* e) override;

  private:
    QPushButton* retour_ = nullptr;
};

} // namespace tovik
