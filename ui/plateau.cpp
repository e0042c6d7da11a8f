#include "ui/plateau.h"

#include "platform/qt/plateforme_qt.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tovik {

namespace {
// Board pixels per natural pixel in a zone of this size.
double ÉchelleDansLaZone(const QSize& zone) {
    const QSize naturelle = Plateau::TailleNaturelle();
    return std::max(0.0, std::min(double(zone.width()) / naturelle.width(),
                                  double(zone.height()) / naturelle.height()));
}

// A line of text across a zone, centred on the height y; taille is its
// height in pixels, the band it is drawn in a little taller.
void ÉcrireCentré(QPainter& peintre, QFont police, const QRect& zone, int y, const QString& texte,
                  double taille, bool gras, const QColor& couleur) {
    police.setPixelSize(std::max(6, static_cast<int>(taille)));
    police.setBold(gras);
    peintre.setFont(police);
    peintre.setPen(couleur);
    const int haut = static_cast<int>(taille * 1.6);
    peintre.drawText(QRect(zone.left(), y - haut / 2, zone.width(), haut), Qt::AlignCenter, texte);
}
} // namespace

Plateau::Plateau(Jeu& jeu, QWidget* parent)
    : QWidget(parent), jeu_(jeu), plateau_(QPoint(0, 0), TailleNaturelle()) {
    // Small enough for a narrow window; the cells are still seen there.
    setMinimumSize(TailleNaturelle() / 5);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    resize(TailleNaturelle());
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    jeu_.ObserverImages(this);
}

QRect Plateau::RectangleDansLaZone(const QSize& zone) {
    const double échelle = ÉchelleDansLaZone(zone);
    const QSize taille(static_cast<int>(std::lround(TailleNaturelle().width() * échelle)),
                       static_cast<int>(std::lround(TailleNaturelle().height() * échelle)));
    return QRect(QPoint((zone.width() - taille.width()) / 2, (zone.height() - taille.height()) / 2),
                 taille);
}

QRectF Plateau::SurLÉcran(const RectTwips& r) const {
    const double k = échelle_ / TwipsParPixel;
    const QRectF sur(plateau_.x() + r.Left * k, plateau_.y() + r.Top * k, r.Width * k,
                     r.Height * k);
    if (échelle_ == 1) return sur;
    // Scaled, every edge falls on a whole device pixel, so that neighbouring
    // cells meet with neither a seam nor an overlap: an edge is computed
    // from its own position in twips, never as a left plus a width.
    const qreal dpr = devicePixelRatioF();
    auto x = [&](double twips) { return std::round((plateau_.x() + twips * k) * dpr) / dpr; };
    auto y = [&](double twips) { return std::round((plateau_.y() + twips * k) * dpr) / dpr; };
    return QRectF(QPointF(x(r.Left), y(r.Top)), QPointF(x(r.Left + r.Width), y(r.Top + r.Height)));
}

const QPixmap& Plateau::ÀLaTaille(const QPixmap& source, const QSize& taille) {
    const auto clé = std::make_tuple(source.cacheKey(), taille.width(), taille.height());
    auto trouvée = étirées_.find(clé);
    if (trouvée != étirées_.end()) return trouvée->second;
    // A new game loads the pictures again: forget the old ones now and then.
    if (étirées_.size() > 512) étirées_.clear();
    // Stretched from the picture as it was read, never from a smaller copy,
    // so a large board stays sharp.
    return étirées_
        .emplace(clé, source.scaled(taille, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))
        .first->second;
}

void Plateau::Peindre(QPainter& peintre, const Image& image, const QRect& zone, qreal échelle) {
    if (!image.Montrée()) return;
    const QRectF cible = SurLÉcran(image.Rect());
    if (!zone.intersects(cible.toAlignedRect())) return;
    const auto* dessin = dynamic_cast<const DessinQt*>(image.Picture().get());
    if (!dessin) return;
    const QSize taille = (cible.size() * échelle).toSize();
    if (taille.isEmpty()) return;
    peintre.drawPixmap(cible, ÀLaTaille(dessin->Pixmap(), taille),
                       QRectF(QPointF(0, 0), QSizeF(taille)));
}

void Plateau::Peindre(QPainter& peintre, const TableauImages& tableau, const QRect& zone,
                      qreal échelle) {
    for (const auto& [n, image] : tableau.Éléments()) Peindre(peintre, image, zone, échelle);
}

void Plateau::ImageModifiée(const RectTwips* avant, const RectTwips* après) {
    QRegion r;
    if (avant) r += SurLÉcran(*avant).toAlignedRect();
    if (après) r += SurLÉcran(*après).toAlignedRect();
    àPeindre_ += r;
    update(r);
}

void Plateau::PeindreMaintenant() {
    if (àPeindre_.isEmpty()) return;
    repaint(àPeindre_);
}

void Plateau::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    échelle_ = ÉchelleDansLaZone(size());
    plateau_ = RectangleDuPlateau();
    // The pictures of the old size are not drawn again.
    étirées_.clear();
    update();
}

void Plateau::paintEvent(QPaintEvent* e) {
    QPainter peintre(this);
    const QRect zone = e->rect();
    // On a display scaled to 200 % the pictures are stretched to twice as
    // many pixels, from their full-size sources.
    const qreal échelle = devicePixelRatioF();
    peintre.fillRect(zone, CouleurFond);
    Peindre(peintre, jeu_.DsnCase, zone, échelle);
    Peindre(peintre, jeu_.DsnMobile, zone, échelle);
    Peindre(peintre, jeu_.DsnMechant, zone, échelle);
    Peindre(peintre, jeu_.DsnTovik, zone, échelle);
    if (const auto& impasse = jeu_.ImpasseDuNiveau()) PeindreLImpasse(peintre, *impasse);
    if (jeu_.EnPause()) PeindreLaPause(peintre);
    àPeindre_ -= e->region();
}

// Drawn whole at every paint, over whatever part of the board is painted:
// the painter keeps to that part.
void Plateau::PeindreLaPause(QPainter& peintre) {
    peintre.fillRect(plateau_, QColor(0, 0, 0, 160));
    const int h = plateau_.height();
    auto écrire = [&](const QString& texte, double hauteur, bool gras, const QColor& couleur,
                      double milieu) {
        ÉcrireCentré(peintre, font(), plateau_, plateau_.top() + static_cast<int>(h * milieu),
                     texte, h * hauteur, gras, couleur);
    };
    écrire("PAUSE", 0.17, true, Qt::white, 0.40);
    écrire(QString("Niveau %1").arg(jeu_.NiveauJoué()), 0.07, true, QColor(0xf0, 0xc8, 0x50), 0.56);
    écrire("P ou un clic pour reprendre", 0.035, false, QColor(0xd8, 0xd8, 0xd8), 0.66);
}

// The band goes where it hides nothing of the fault: at the top of the
// board, or at its bottom when the cell at fault is in the top half. Drawn
// whole at every paint, as the pause is.
void Plateau::PeindreLImpasse(QPainter& peintre, const Impasse& impasse) {
    const int h = plateau_.height();
    const bool enBas = impasse.ligne != 0 && impasse.ligne <= NbLignes / 2;
    const int hauteurBande = static_cast<int>(h * 0.2);
    const QRect bande(plateau_.left(),
                      enBas ? plateau_.bottom() + 1 - hauteurBande : plateau_.top(),
                      plateau_.width(), hauteurBande);
    peintre.fillRect(bande, QColor(0x50, 0x08, 0x08, 225));
    auto écrire = [&](const QString& texte, double hauteur, bool gras, const QColor& couleur,
                      double milieu) {
        ÉcrireCentré(peintre, font(), bande,
                     bande.top() + static_cast<int>(bande.height() * milieu), texte, h * hauteur,
                     gras, couleur);
    };
    écrire("Ce niveau ne peut plus être gagné", 0.055, true, Qt::white, 0.25);
    écrire(QString::fromStdString(impasse.Raison()), 0.04, false, QColor(0xf0, 0xc8, 0x50), 0.52);
    écrire("Menu Auto-Destruction pour recommencer", 0.032, false, QColor(0xd8, 0xd8, 0xd8), 0.78);
    if (impasse.ligne == 0) return;
    const QRectF cellule = SurLÉcran({(impasse.colonne - 1) * TailleCase,
                                      (impasse.ligne - 1) * TailleCase, TailleCase, TailleCase});
    QPen trait(QColor(0xff, 0x40, 0x30));
    trait.setWidthF(std::max(2.0, cellule.width() / 12));
    peintre.setPen(trait);
    peintre.setBrush(Qt::NoBrush);
    const qreal d = trait.widthF() / 2;
    peintre.drawRect(cellule.adjusted(d, d, -d, -d));
}

void Plateau::mousePressEvent(QMouseEvent* e) {
    if (!jeu_.EnPause()) {
        QWidget::mousePressEvent(e);
        return;
    }
    jeu_.Reprendre();
    e->accept();
}

} // namespace tovik
