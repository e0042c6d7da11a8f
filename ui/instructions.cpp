/*
 * Builds the instructions window at a fixed size. It has a Retour button that hides the window, a
 * column of board pieces drawn from a table, and the characters with the game's goal. Retour has
 * the keyboard, and Escape clicks it, so every way out only hides the window. Hiding keeps the
 * same widget to be shown again. When échelle is below 1, every child is shrunk once they are all
 * built.
 */
#include "ui/instructions.h"

#include "engine/textes.h"
#include "ui/mise_en_page.h"

#include <QKeyEvent>
#include <QPushButton>

namespace tovik {

QSize Instructions::TailleNaturelle() { return {Px(12030), Px(10815)}; }

Instructions::Instructions(double échelle, QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("Instructions");
    setWindowTitle("Instructions");
    setFixedSize(TailleNaturelle());

    auto* retour = new QPushButton("Retour", this);
    retour->setObjectName("CmdBack");
    QFont sansSerif("MS Sans Serif");
    sansSerif.setStyleHint(QFont::SansSerif);
    sansSerif.setPointSizeF(12);
    retour->setFont(sansSerif);
    retour->setGeometry(RectTw(5520, 5760, 1815, 495));
    // Hiding rather than closing keeps the window and its state alive for the next show.
    connect(retour, &QPushButton::clicked, this, &QWidget::hide);
    // Kept for keyPressEvent, which clicks it on Escape.
    retour_ = retour;
    // The window's one button has the keyboard: Space or Return presses it.
    retour->setAutoDefault(true);
    retour->setFocus();

    // The pieces, in a column on the right.
    const struct {
        // Each row gives a picture's top and its name label's left, then the description label's
        // left, top, width and height. A width of 0 makes Étiquette size that label to its text on
        // one line, as for Terre, Brique, Metal and Clé.
        const char* image;
        const char* ressource;
        int top, leftNom;
        const char* nom;
        int left, topDescription, width, height;
        const char* description;
    } pièces[] = {
        {"Image6", ":/images/terre.jpg", 120, 8880, ": Terre", 9000, 360, 0, 0,
         "Vous pouvez la manger ou l'exploser"},
        {"Image4", ":/images/brique.jpg", 1560, 8760, ": Brique", 8880, 1800, 0, 0,
         "Vous pouvez le faire exploser"},
        {"Image7", ":/images/metal.jpg", 2880, 8760, ": Metal", 8880, 3120, 0, 0, "indestructible"},
        {"Image8", ":/images/roche.gif", 4200, 8640, ": Roche", 8760, 4440, 2325, 810,
         "Vous pouvez la pousser pour faire des pont ou tuer des ennemis ou faire exploser des "
         "bombes"},
        {"Image5", ":/images/cle.gif", 5640, 8640, ": Clé", 8760, 5880, 0, 0,
         "Clé pour ouvrir les serrures"},
        {"Image9", ":/images/serrure.gif", 6960, 8760, ": Serrure", 8760, 7200, 1995, 690,
         "indestructible, vous avez besoin de la clé pour l'ouvrir"},
        {"Image3", ":/images/bombe.gif", 8280, 8760, ": Bombe", 8880, 8520, 2760, 570,
         "ATTENTION, utiliser avec beaucoup de précaution"},
    };
    // Names run from EtiTexte8 to 14 and descriptions from EtiTexte15 to 21 across the seven rows;
    // the fourth row, Roche, gets EtiTexte11 and EtiTexte18.
    int élément = 8;
    for (const auto& p : pièces) {
        Illustration(this, p.image, p.ressource, 7560, p.top, 975, 975);
        // The name label has no width, so it is sized to its text.
        Étiquette(this, QString("EtiTexte%1").arg(élément), p.nom, Arial(12), p.leftNom, p.top);
        Étiquette(this, QString("EtiTexte%1").arg(élément + 7), p.description, Arial(8.25), p.left,
                  p.topDescription, p.width, p.height);
        ++élément;
    }

    // The characters and the goal.
    Étiquette(this, "EtiTexte3", "TOVIK THE OWNER:", Arial(14.25, true), 1080, 120);
    Illustration(this, "ImgTovik", ":/images/tovik_grand.jpg", 4080, 120, 3300, 5490);
    Illustration(this, "Image1", ":/images/boule.gif", 0, 720, 1935, 2055);
    Étiquette(this, "EtiTexte4", ": OWNING BALL*", Arial(12), 1800, 960);
    Étiquette(this, "EtiTexte5", "*very very deadly!", Arial(8.25), 1920, 1320);
    auto* but = Étiquette(this, "EtiTexte6", textes::But, Arial(9.75), 240, 3000, 3660, 3480);
    but->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Illustration(this, "ImgRaine", ":/images/raine_grand.jpg", 0, 6720, 2775, 4095);
    Étiquette(this, "EtiTexte2", textes::NomDeRaine, Arial(12), 2880, 6720);
    Illustration(this, "Image2", ":/images/chat.jpg", 2880, 7680, 1500, 1500, false);
    Étiquette(this, "EtiTexte7", ": WAHT  TEH FROCK?\?!!!", Arial(12), 4440, 8880);
    Étiquette(this, "EtiTexte0", "KABAL THE WUSS:", Arial(12), 3480, 7320);
    Illustration(this, "ImgKabal", ":/images/kabal.jpg", 5880, 7320, 1500, 1500);
    Étiquette(this, "EtiTexte1", "SEKTOR THE WEAKLING:", Arial(12), 2880, 9360);
    Illustration(this, "ImgSektor", ":/images/sektor.jpg", 5880, 9360, 1500, 1500);
    // What the pictures of the board cannot tell: a Sektor that steps up or
    // to the right and lands beside Tovik steps again at once.
    Illustration(this, "ImgSektorPas", ":/images/sektor_pas.jpg", 7560, 9360, 1440, 1440);
    Étiquette(this, "EtiSektorPas", textes::PasDuSektor, Arial(8.25), 9120, 9390, 2820, 1380);
    if (échelle < 1) Réduire(*this, échelle);
}

void Instructions::keyPressEvent(QKeyEvent* e) {
    // QKeySequence::Cancel is Escape. Clicking goes through the button's clicked signal, which
    // hides the window.
    if (e->matches(QKeySequence::Cancel)) {
        retour_->click();
        return;
    }
    // Any other key goes to QWidget's own handling.
    QWidget::keyPressEvent(e);
}

} // namespace tovik
