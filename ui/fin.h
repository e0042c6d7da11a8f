// The ending window, shown over the board once level 20 is won.
#pragma once

#include <QSize>
#include <QWidget>

#include <functional>

namespace tovik {

class Fin : public QWidget {
    Q_OBJECT

  public:
    // terminer ends the program (without saving the roster). échelle,
    // at most 1, makes the window smaller for a screen too small for it.
    explicit Fin(std::function<void()> terminer, double échelle = 1, QWidget* parent = nullptr);

    // The window's inside as designed.
    static QSize TailleNaturelle();
};

} // namespace tovik
