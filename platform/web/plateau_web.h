// The board on the page's <canvas>: the image model painted as the desktop's
// board widget paints it (tiles under objects under enemies under the
// player), as large as the canvas allows in the board's proportions,
// centred, every edge on a whole pixel; only what changed is painted again.
#pragma once

#include "platform/image.h"

#include <vector>

namespace tovik {

class PlateauWeb : public ObservateurImages {
  public:
    // The layers, bottom first; the player's image on top.
    PlateauWeb(std::vector<const TableauImages*> couches, const Image& joueur);

    // Reads the canvas's size again (in device pixels) and paints it whole.
    void Redimensionner();
    // Paints what changed; true when something was painted.
    bool Peindre();

    void ImageModifiée(const RectTwips* avant, const RectTwips* après) override;

    // The board's natural size in pixels: 18 cells of 50 by 12.
    static constexpr int LargeurNaturelle = 900, HauteurNaturelle = 600;

  private:
    struct Zone {
        int x, y, l, h;
    };
    Zone SurLeCanevas(const RectTwips& r) const;
    void PeindreZone(const Zone& z);
    void PeindreImage(const Image& image, const Zone& z);

    std::vector<const TableauImages*> couches_;
    const Image& joueur_;
    int largeur_ = LargeurNaturelle, hauteur_ = HauteurNaturelle; // the canvas
    double gauche_ = 0, haut_ = 0, échelle_ = 1;                  // where the board stands in it
    std::vector<Zone> àPeindre_;
    bool toutÀPeindre_ = true;
};

} // namespace tovik
