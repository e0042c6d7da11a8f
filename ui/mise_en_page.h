// Helpers to lay out a window as its design gives it, in twips.
#pragma once

#include "platform/image.h"

#include <QFont>
#include <QLabel>
#include <QRect>
#include <QString>

namespace tovik {

inline int Px(int twips) { return static_cast<int>(twips / TwipsParPixel + 0.5); }

inline QRect RectTw(int left, int top, int width, int height) {
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

inline QFont Arial(double points, bool souligné = false) {
    QFont f("Arial");
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setUnderline(souligné);
    return f;
}

// A label at a place in twips: sized to its text when no size is given,
// wrapping within its width otherwise.
QLabel* Étiquette(QWidget* parent, const QString& nom, const QString& texte, const QFont& police,
                  int left, int top, int width = 0, int height = 0);

// Shrinks a label's font until its text holds on one line in its width.
void TenirSurUneLigne(QLabel* étiquette);
// Shrinks a wrapping label's font until its text holds in that height.
void TenirEnHauteur(QLabel* étiquette, int hauteur);

// The scale, at most 1, at which a window of this inside size fits, frame
// included, in the available area of the main window's screen.
double ÉchellePourLÉcran(const QSize& naturelle, const QWidget* fenêtre);
// Makes a window laid out at its natural size smaller: places, fonts and
// pictures alike, each text still whole in its place.
void Réduire(QWidget& fenêtre, double échelle);

// A picture from the program's resources, stretched over its place or shown
// at its own size.
QLabel* Illustration(QWidget* parent, const QString& nom, const QString& ressource, int left,
                     int top, int width = 0, int height = 0, bool étirée = true);

} // namespace tovik
