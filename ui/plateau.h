// The board widget: paints the image model of the game, tiles under objects
// under enemies under the player, each picture stretched to its image, and
// repaints only the rectangles that changed. It takes whatever room its
// window gives it: the board is drawn as large as fits, in its proportions,
// centred, the rest in the board's colour. A paused game shows "PAUSE" and
// the level over a dimmed board; a click on the board resumes it. A level
// that can no longer be won says so in a band over the board, the cell at
// fault framed, while the game goes on under it.
#pragma once

#include "engine/jeu.h"

#include <QPixmap>
#include <QRegion>
#include <QWidget>

#include <map>
#include <tuple>

namespace tovik {

inline const QColor CouleurFond(0x1c, 0x1a, 0x24);

class Plateau : public QWidget, public ObservateurImages {
    Q_OBJECT

  public:
    Plateau(Jeu& jeu, QWidget* parent = nullptr);

    // Every cell at its size in twips made pixels: the board as designed,
    // the size the widget asks for.
    static QSize TailleNaturelle() {
        const int côté = static_cast<int>(TailleCase / TwipsParPixel);
        return {NbColonnes * côté, NbLignes * côté};
    }
    // Where the board is drawn inside a widget of this size: the largest
    // rectangle of the board's proportions that fits, centred.
    static QRect RectangleDansLaZone(const QSize& zone);
    QRect RectangleDuPlateau() const { return RectangleDansLaZone(size()); }

    // Paints what changed at once (the game is about to pause).
    void PeindreMaintenant();
    // What changed since the last paint, in the widget's coordinates.
    const QRegion& RégionÀPeindre() const { return àPeindre_; }

    void ImageModifiée(const RectTwips* avant, const RectTwips* après) override;

    QSize sizeHint() const override { return TailleNaturelle(); }

  protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

  private:
    // Where an image of the model lands in the widget.
    QRectF SurLÉcran(const RectTwips& r) const;
    void Peindre(QPainter& peintre, const Image& image, const QRect& zone, qreal échelle);
    void Peindre(QPainter& peintre, const TableauImages& tableau, const QRect& zone, qreal échelle);
    void PeindreLaPause(QPainter& peintre);
    void PeindreLImpasse(QPainter& peintre, const Impasse& impasse);
    // A picture stretched once to a size in device pixels, kept for the next
    // paints: painting then copies pixels and never rescales.
    const QPixmap& ÀLaTaille(const QPixmap& source, const QSize& taille);

    Jeu& jeu_;
    QRegion àPeindre_;
    QRect plateau_;      // where the board is drawn
    double échelle_ = 1; // board pixels per natural pixel
    std::map<std::tuple<qint64, int, int>, QPixmap> étirées_;
};

} // namespace tovik
