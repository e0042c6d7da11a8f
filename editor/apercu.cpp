/*
 * Builds the editor's pictures from the game's own drawings. ImageDuGenre scales one cell kind's
 * drawing onto a square filled with the board colour. Aperçu makes that square once per kind, then
 * tiles the squares over the plan's cells. NomDuGenre labels a kind from the GenresDeCases table.
 */
#include "editor/apercu.h"

#include "platform/qt/plateforme_qt.h"
#include "ui/plateau.h"

#include <QPainter>

#include <array>

namespace tovik {

QPixmap ImageDuGenre(const Jeu& j, std::int16_t code, int côté) {
    // The code itself is the index into this table; a null entry, like the one for the empty cell,
    // leaves the plain background square.
    const RefDessin dessins[] = {j.PicBomb,   j.PicMetal, nullptr,   j.PicJunk,   j.PicBrique,
                                 j.PicRaine,  j.PicRock,  j.PicBall, j.PicKabalL, j.PicSektorL,
                                 j.PicCloseR, j.PicKey,   j.PicLock};
    QPixmap image(côté, côté);
    image.fill(CouleurFond);
    // A code outside the table gets a blank square instead of an out-of-range index.
    if (code < CodeBombe || code > CodeSerrure) return image;
    // A null drawing or one that is not a DessinQt fails the cast, so the square stays blank.
    if (const auto* d = dynamic_cast<const DessinQt*>(dessins[code].get())) {
        QPainter p(&image);
        // The drawing is stretched to côté pixels, so smooth scaling is asked for.
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(image.rect(), d->Pixmap());
    }
    return image;
}

QString NomDuGenre(std::int16_t code) {
    const GenreDeCase& g = GenresDeCases()[static_cast<std::size_t>(code)];
    return QString("%1 (%2)").arg(QString::fromUtf8(g.nom)).arg(QChar(g.caractère));
}

QPixmap Aperçu(const Jeu& jeu, const Plan& plan, int côté) {
    // Each kind is scaled only once here, so each cell below is only copied.
    std::array<QPixmap, CodeSerrure + 1> images;
    for (int code = CodeBombe; code <= CodeSerrure; ++code)
        images[static_cast<std::size_t>(code)] =
            ImageDuGenre(jeu, static_cast<std::int16_t>(code), côté);
    QPixmap r(NbColonnes * côté, NbLignes * côté);
    r.fill(CouleurFond);
    QPainter p(&r);
    // Rows and columns count from 1: with côté 8, cell (2, 3) is drawn at x 16, y 8.
    for (int l = 1; l <= NbLignes; ++l)
        for (int c = 1; c <= NbColonnes; ++c)
            p.drawPixmap((c - 1) * côté, (l - 1) * côté,
                         images[static_cast<std::size_t>(plan.Case(l, c))]);
    return r;
}

} // namespace tovik
