#include "plateau.h"

#include "../platform/qt/plateforme_qt.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace tovik {

namespace {
QRectF EnPixels(const RectTwips& r) {
    return QRectF(r.Left / TwipsParPixel, r.Top / TwipsParPixel, r.Width / TwipsParPixel,
                  r.Height / TwipsParPixel);
}

void Peindre(QPainter& peintre, const Image& image, const QRect& zone, qreal échelle) {
    if (!image.Montrée()) return;
    const QRectF cible = EnPixels(image.Rect());
    if (!zone.intersects(cible.toAlignedRect())) return;
    const auto* dessin = dynamic_cast<const DessinQt*>(image.Picture().get());
    if (!dessin) return;
    const QSize taille = (cible.size() * échelle).toSize();
    peintre.drawPixmap(cible, dessin->ÀLaTaille(taille), QRectF(QPointF(0, 0), QSizeF(taille)));
}

void Peindre(QPainter& peintre, const TableauImages& tableau, const QRect& zone, qreal échelle) {
    for (const auto& [n, image] : tableau.Éléments()) Peindre(peintre, image, zone, échelle);
}
} // namespace

Plateau::Plateau(Jeu& jeu, QWidget* parent) : QWidget(parent), jeu_(jeu) {
    setFixedSize(900, 600);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    jeu_.ObserverImages(this);
}

void Plateau::ImageModifiée(const RectTwips* avant, const RectTwips* après) {
    QRegion r;
    if (avant) r += EnPixels(*avant).toAlignedRect();
    if (après) r += EnPixels(*après).toAlignedRect();
    àPeindre_ += r;
    update(r);
}

void Plateau::PeindreMaintenant() {
    if (àPeindre_.isEmpty()) return;
    repaint(àPeindre_);
}

void Plateau::paintEvent(QPaintEvent* e) {
    QPainter peintre(this);
    const QRect zone = e->rect();
    // On a display scaled to 200 % the pictures are stretched to twice as
    // many pixels, from their 100 x 100 sources.
    const qreal échelle = devicePixelRatioF();
    peintre.fillRect(zone, CouleurFond);
    Peindre(peintre, jeu_.DsnCase, zone, échelle);
    Peindre(peintre, jeu_.DsnMobile, zone, échelle);
    Peindre(peintre, jeu_.DsnMechant, zone, échelle);
    Peindre(peintre, jeu_.DsnTovik, zone, échelle);
    àPeindre_ -= e->region();
}

} // namespace tovik
