// The editor window's palette: the thirteen kinds of cells, each with its
// picture and the key of its level-file character.
#include "editor/apercu.h"
#include "editor/fenetre.h"
#include "editor/fenetre_commun.h"

#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QToolButton>

namespace tovik {

using namespace editeur;

QWidget* FrmEditeur::CréerPalette() {
    auto* boîte = new QGroupBox("Cases : cliquez-en une ou tapez son caractère");
    boîte->setObjectName("Palette");
    // The kind and the tool chosen stand out from the others.
    boîte->setStyleSheet(QString(StyleChoisi).arg("QToolButton"));
    auto* grille = new QGridLayout(boîte);
    grille->setHorizontalSpacing(4);
    grille->setVerticalSpacing(2);
    palette_ = new QButtonGroup(boîte);
    palette_->setExclusive(true);
    std::vector<QWidget*> boutons;
    for (const GenreDeCase& g : GenresDeCases()) {
        auto* b = new QToolButton;
        b->setObjectName(QString("CmdGenre%1").arg(QChar(g.caractère)));
        b->setText(NomDuGenre(g.code));
        b->setIcon(QIcon(ImageDuGenre(essai_->LeJeu(), g.code, 40)));
        b->setIconSize(QSize(24, 24));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setCheckable(true);
        b->setAutoRaise(false);
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The key of a kind is its character in the level files. An action
        // of the window, not the button's own shortcut, which clicks it late.
        auto* touche = new QAction(this);
        touche->setObjectName(QString("MnuGenre%1").arg(QChar(g.caractère)));
        touche->setShortcut(QKeySequence(QChar(g.caractère)));
        const std::int16_t code = g.code;
        connect(touche, &QAction::triggered, this, [this, code] { ChoisirGenre(code); });
        addAction(touche);
        touches_ << touche;
        b->setToolTip(QString("Peindre : %1 (touche %2, « %2 » dans le fichier du niveau)")
                          .arg(QString::fromUtf8(g.nom))
                          .arg(QChar(g.caractère)));
        palette_->addButton(b, g.code);
        boutons.push_back(b);
    }
    // Five kinds a row, fewer where a large font would widen the window.
    const int parRangée = editeur::ColonnesQuiTiennent(boutons, 3, 5, grille->horizontalSpacing(),
                                                       editeur::LargeurDuMilieu - 20);
    for (std::size_t i = 0; i < boutons.size(); ++i)
        grille->addWidget(boutons[i], static_cast<int>(i) / parRangée,
                          static_cast<int>(i) % parRangée);
    connect(palette_, &QButtonGroup::idClicked, this,
            [this](int id) { genre_ = static_cast<std::int16_t>(id); });
    palette_->button(genre_)->setChecked(true);
    return boîte;
}

void FrmEditeur::ChoisirGenre(std::int16_t code) {
    if (code < CodeBombe || code > CodeSerrure) return;
    genre_ = code;
    palette_->button(code)->setChecked(true);
}

} // namespace tovik
