/*
 * Builds the ending window as a fixed-size window of its own. It places two one-line labels around
 * a portrait, a centred congratulation, a quit button that calls terminer, and a picture below,
 * all at designed coordinates. It then shrinks everything when échelle is below 1.
 */
#include "ui/fin.h"

#include "engine/textes.h"
#include "ui/mise_en_page.h"

#include <QPushButton>

namespace tovik {

QSize Fin::TailleNaturelle() { return {Px(7785), Px(11250)}; }

Fin::Fin(std::function<void()> terminer, double échelle, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setObjectName("Fin");
    setWindowTitle(QString(34, ' ') + "THE END");
    setFixedSize(TailleNaturelle());

    // TenirSurUneLigne lowers the font until the text fits the label's width, stopping at 6
    // points.
    TenirSurUneLigne(
        Étiquette(this, "EtiMisc2", "JE SUIS HOT!!!!:", Arial(15.75), 0, 120, 2355, 360));
    Illustration(this, "ImgCool", ":/images/portrait.jpg", 2400, 120, 3000, 4155, false);
    TenirSurUneLigne(
        Étiquette(this, "EtiMisc0", ":JE SUIS HOT!!!!", Arial(15.75), 5400, 120, 2355, 360));
    auto* bravo =
        Étiquette(this, "EtiMisc1", textes::Félicitation, Arial(11.25), 2040, 4320, 3705, 1680);
    bravo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    auto* quitter = new QPushButton("QUITTER!", this);
    quitter->setObjectName("CmdQuit");
    quitter->setFont(Arial(14.25));
    quitter->setGeometry(RectTw(2520, 5880, 2655, 615));
    // Ends the whole program at once, without saving the roster.
    connect(quitter, &QPushButton::clicked, [terminer] { terminer(); });

    Illustration(this, "Image2", ":/images/fin.gif", 0, 6600, 7815, 4665);
    // Réduire comes last so that it finds every child already placed.
    if (échelle < 1) Réduire(*this, échelle);
}

} // namespace tovik
