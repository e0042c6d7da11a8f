/*
 * Helpers that build windows from designed coordinates and shrink a window once it is built.
 * Étiquette and Illustration make named labels placed through RectTw or Px. ÉchellePourLÉcran
 * picks a factor from the screen's free room. Réduire applies that factor to each direct child's
 * rectangle, font and picture, then refits texts with TenirSurUneLigne and TenirEnHauteur.
 */
#include "ui/mise_en_page.h"

#include "platform/qt/plateforme_qt.h"

#include <QFontMetrics>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace tovik {

QLabel* Étiquette(QWidget* parent, const QString& nom, const QString& texte, const QFont& police,
                  int left, int top, int width, int height) {
    auto* l = new QLabel(texte, parent);
    l->setObjectName(nom);
    l->setFont(police);
    // With a width, the label is a wrapped box of a fixed rectangle. Without one, it is moved and
    // sized to its text, and height is ignored.
    if (width > 0) {
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setGeometry(RectTw(left, top, width, height));
    } else {
        l->move(Px(left), Px(top));
        l->adjustSize();
    }
    return l;
}

void TenirSurUneLigne(QLabel* étiquette) {
    étiquette->setWordWrap(false);
    QFont police = étiquette->font();
    // Steps of 0.25 point from 8.25 reach exactly 6 after nine steps, and the loop stops there
    // even if the text still overflows.
    while (police.pointSizeF() > 6 &&
           QFontMetrics(police).horizontalAdvance(étiquette->text()) > étiquette->width())
        police.setPointSizeF(police.pointSizeF() - 0.25);
    étiquette->setFont(police);
}

void TenirEnHauteur(QLabel* étiquette, int hauteur) {
    QFont police = étiquette->font();
    // Unlike TenirSurUneLigne, the font is set at each step, because heightForWidth measures with
    // the label's own font.
    while (police.pointSizeF() > 6 && étiquette->heightForWidth(étiquette->width()) > hauteur) {
        police.setPointSizeF(police.pointSizeF() - 0.25);
        étiquette->setFont(police);
    }
}

double ÉchellePourLÉcran(const QSize& naturelle, const QWidget* fenêtre) {
    const QScreen* écran = ÉcranDeLaFenêtre(fenêtre);
    // No screen or an empty natural size means no shrinking.
    if (!écran || naturelle.isEmpty()) return 1;
    const QMargins cadre = fenêtre ? CadreDe(*fenêtre, fenêtre) : QMargins();
    const QSize place = écran->availableGeometry().size().shrunkBy(cadre);
    // Free room of 1200×700 for a natural 1000×1000 gives min(1.2, 0.7) = 0.7. The clamp never
    // enlarges, and never goes below a quarter.
    return std::clamp(std::min(double(place.width()) / naturelle.width(),
                               double(place.height()) / naturelle.height()),
                      0.25, 1.0);
}

void Réduire(QWidget& fenêtre, double échelle) {
    auto réduit = [échelle](int v) { return static_cast<int>(std::lround(v * échelle)); };
    // At 0.5, a rectangle whose right edge is 100 ends at lround(50.5) - 1 = 50, and a neighbour
    // starting at 101 starts at 51.
    auto rectangle = [&](const QRect& r) {
        // Each edge from its own place, so that neighbours still meet.
        return QRect(QPoint(réduit(r.left()), réduit(r.top())),
                     QPoint(réduit(r.right() + 1) - 1, réduit(r.bottom() + 1) - 1));
    };
    for (QWidget* w : fenêtre.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        auto* l = qobject_cast<QLabel*>(w);
        // A wrapped text takes no more of its place than it did: what lies
        // under its label's rectangle stays clear.
        const int utilisée =
            l && l->wordWrap() ? std::min(l->height(), l->heightForWidth(l->width())) : 0;
        w->setGeometry(rectangle(w->geometry()));
        QFont police = w->font();
        // Every child's font is scaled, buttons included.
        police.setPointSizeF(police.pointSizeF() * échelle);
        w->setFont(police);
        if (!l) continue;
        if (!l->pixmap().isNull()) {
            // Stretched pictures are smoothed by their labels; one shown at
            // its own size is made smaller here, smoothly too.
            if (!l->hasScaledContents())
                l->setPixmap(
                    l->pixmap().scaled(l->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        } else if (l->wordWrap()) {
            // The target is the smaller of the new height and the scaled height the text used.
            TenirEnHauteur(l, std::min(l->height(), réduit(utilisée)));
        } else {
            TenirSurUneLigne(l);
        }
    }
    // The window's size is scaled like its children's rectangles, so its edges still meet theirs.
    fenêtre.setFixedSize(rectangle(QRect(QPoint(0, 0), fenêtre.size())).size());
}

QLabel* Illustration(QWidget* parent, const QString& nom, const QString& ressource, int left,
                     int top, int width, int height, bool étirée) {
    auto* l = new QLabel(parent);
    l->setObjectName(nom);
    const QPixmap image(ressource);
    l->setPixmap(image);
    l->setScaledContents(étirée);
    if (width > 0)
        l->setGeometry(RectTw(left, top, width, height));
    else {
        l->move(Px(left), Px(top));
        l->resize(image.size());
    }
    // A picture that is not stretched sits in the top-left corner of its rectangle.
    if (!étirée) l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

} // namespace tovik
