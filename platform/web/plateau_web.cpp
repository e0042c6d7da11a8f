/*
 * Paints the board onto the page's canvas through the page's Tovik functions. Redimensionner sets
 * the scale and centring and asks for a whole repaint. ImageModifiée collects the canvas zones
 * each changed image left and entered. Peindre then repaints either the whole canvas or each
 * distinct collected zone. Each zone is opened on the page, the layers' images and then the
 * player's that overlap it are drawn, and the zone is closed.
 */
#include "platform/web/plateau_web.h"

#include "platform/web/plateforme_web.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace tovik {

EM_JS(int, tovik_largeur_canevas, (), { return Tovik.canevas.width; });
EM_JS(int, tovik_hauteur_canevas, (), { return Tovik.canevas.height; });
EM_JS(void, tovik_zone, (int x, int y, int l, int h, int tout), { Tovik.zone(x, y, l, h, tout); });
EM_JS(void, tovik_dessiner, (int n, int x, int y, int l, int h),
      { Tovik.dessiner(n, x, y, l, h); });
EM_JS(void, tovik_fin_zone, (), { Tovik.finZone(); });

namespace {
// Past this many changes at once (a level drawn), the whole canvas is
// painted in one go.
constexpr std::size_t ZonesMax = 48;
} // namespace

PlateauWeb::PlateauWeb(std::vector<const TableauImages*> couches, const Image& joueur)
    : couches_(std::move(couches)), joueur_(joueur) {}

void PlateauWeb::Redimensionner() {
    // A canvas of zero size still counts as one pixel, so the scale stays positive.
    largeur_ = std::max(1, tovik_largeur_canevas());
    hauteur_ = std::max(1, tovik_hauteur_canevas());
    // For example, a 1000 by 600 canvas gives a scale of min(1.11, 1) = 1 and a board of 900 by
    // 600, so gauche_ = (1000-900)/2 = 50 and haut_ = 0; the integer division keeps the board's
    // corner on a whole pixel.
    échelle_ = std::min(double(largeur_) / LargeurNaturelle, double(hauteur_) / HauteurNaturelle);
    const long l = std::lround(LargeurNaturelle * échelle_);
    const long h = std::lround(HauteurNaturelle * échelle_);
    gauche_ = double((largeur_ - l) / 2);
    haut_ = double((hauteur_ - h) / 2);
    toutÀPeindre_ = true;
    àPeindre_.clear();
}

// Every edge is computed from its own position in twips, never as a left
// plus a width, so neighbouring cells meet with neither a seam nor an overlap.
PlateauWeb::Zone PlateauWeb::SurLeCanevas(const RectTwips& r) const {
    const double k = échelle_ / TwipsParPixel;
    const auto x = [&](double twips) { return static_cast<int>(std::lround(gauche_ + twips * k)); };
    const auto y = [&](double twips) { return static_cast<int>(std::lround(haut_ + twips * k)); };
    const int x0 = x(r.Left), y0 = y(r.Top);
    return {x0, y0, x(r.Left + r.Width) - x0, y(r.Top + r.Height) - y0};
}

void PlateauWeb::ImageModifiée(const RectTwips* avant, const RectTwips* après) {
    // A whole repaint is already due, so single zones would only be dropped by Peindre.
    if (toutÀPeindre_) return;
    // Both where the image was and where it is now are painted again, so a moved image leaves no
    // trace; a null side (an image appearing or going) is skipped.
    for (const RectTwips* r : {avant, après}) {
        if (!r) continue;
        const Zone z = SurLeCanevas(*r);
        if (z.l > 0 && z.h > 0) àPeindre_.push_back(z);
    }
    if (àPeindre_.size() > ZonesMax) {
        toutÀPeindre_ = true;
        àPeindre_.clear();
    }
}

void PlateauWeb::PeindreImage(const Image& image, const Zone& z) {
    if (!image.Montrée()) return;
    const auto* dessin = dynamic_cast<const DessinWeb*>(image.Picture().get());
    if (!dessin) return;
    const Zone où = SurLeCanevas(image.Rect());
    if (où.l <= 0 || où.h <= 0) return;
    // Only images overlapping the zone are drawn; touching edges do not count as overlap.
    if (où.x >= z.x + z.l || où.y >= z.y + z.h || où.x + où.l <= z.x || où.y + où.h <= z.y) return;
    tovik_dessiner(dessin->Numéro(), où.x, où.y, où.l, où.h);
}

void PlateauWeb::PeindreZone(const Zone& z) {
    tovik_zone(z.x, z.y, z.l, z.h, toutÀPeindre_);
    // Layers bottom first, the player last, so later drawings cover earlier ones.
    for (const TableauImages* couche : couches_)
        for (const auto& [n, image] : couche->Éléments()) PeindreImage(image, z);
    PeindreImage(joueur_, z);
    tovik_fin_zone();
}

bool PlateauWeb::Peindre() {
    if (toutÀPeindre_) {
        PeindreZone({0, 0, largeur_, hauteur_});
        toutÀPeindre_ = false;
        àPeindre_.clear();
        return true;
    }
    if (àPeindre_.empty()) return false;
    // Each zone once, however many changes fell on it.
    std::sort(àPeindre_.begin(), àPeindre_.end(), [](const Zone& a, const Zone& b) {
        return std::tie(a.x, a.y, a.l, a.h) < std::tie(b.x, b.y, b.l, b.h);
    });
    // Only identical zones merge; overlapping but different zones are each painted.
    àPeindre_.erase(std::unique(àPeindre_.begin(), àPeindre_.end(),
                                [](const Zone& a, const Zone& b) {
                                    return a.x == b.x && a.y == b.y && a.l == b.l && a.h == b.h;
                                }),
                    àPeindre_.end());
    // The moved-from list is cleared to a known empty state, ready for the changes to come.
    const auto zones = std::move(àPeindre_);
    àPeindre_.clear();
    for (const Zone& z : zones) PeindreZone(z);
    return true;
}

} // namespace tovik
