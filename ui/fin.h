// The ending window, shown beside the board once level 20 is won.
#pragma once

#include <QWidget>

#include <functional>

namespace tovik {

class Fin : public QWidget {
    Q_OBJECT

  public:
    // terminer ends the program (without saving the roster).
    explicit Fin(std::function<void()> terminer, QWidget* parent = nullptr);
};

} // namespace tovik
