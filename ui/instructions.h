// The instructions window: the pieces of the board and the goal of the game.
#pragma once

#include <QWidget>

namespace tovik {

class Instructions : public QWidget {
    Q_OBJECT

  public:
    explicit Instructions(QWidget* parent = nullptr);
};

} // namespace tovik
