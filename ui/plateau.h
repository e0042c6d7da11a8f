// The board widget: paints the image model of the game, tiles under objects
// under enemies under the player, each picture stretched to its image, and
// repaints only the rectangles that changed.
#pragma once

#include "../engine/jeu.h"

#include <QRegion>
#include <QWidget>

namespace tovik {

inline const QColor CouleurFond(0x1c, 0x1a, 0x24);

class Plateau : public QWidget, public ObservateurImages {
  public:
    Plateau(Jeu& jeu, QWidget* parent = nullptr);

    // Paints what changed at once (the game is about to pause).
    void PeindreMaintenant();
    // What changed since the last paint.
    const QRegion& RégionÀPeindre() const { return àPeindre_; }

    void ImageModifiée(const RectTwips* avant, const RectTwips* après) override;

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    Jeu& jeu_;
    QRegion àPeindre_;
};

} // namespace tovik
