#include "form1.h"

#include "fin.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPalette>

namespace tovik {

std::string DossierDuProgramme() {
    return (QCoreApplication::applicationDirPath() + "/assets").toStdString();
}

int CodeTouche(int cléQt) {
    switch (cléQt) {
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    default:
        return 0;
    }
}

Form1::Form1(const std::string& dossier, QWidget* parent)
    : QMainWindow(parent), plateforme_(dossier), jeu_(plateforme_),
      plateau_(new Plateau(jeu_)) {
    setWindowTitle(TitreJeu);
    setFocusPolicy(Qt::StrongFocus);
    // The board sits at the client area's top-left; what the window has
    // beyond it takes the board's colour.
    auto* fond = new QWidget(this);
    QPalette palette = fond->palette();
    palette.setColor(QPalette::Window, CouleurFond);
    fond->setPalette(palette);
    fond->setAutoFillBackground(true);
    plateau_->setParent(fond);
    plateau_->move(0, 0);
    setCentralWidget(fond);
    CréerMenus();

    plateforme_.SetFenêtre(this);
    plateforme_.avantPause = [this] { plateau_->PeindreMaintenant(); };
    plateforme_.montrerFin = [this] {
        if (!fin_) fin_ = new Fin([this] { plateforme_.TerminerProgramme(0); }, this);
        fin_->show();
        fin_->raise();
    };
    plateforme_.activerNiveau = [this](int i) {
        if (i >= 1 && i <= NbNiveaux) mnuLevel_[static_cast<std::size_t>(i)]->setEnabled(true);
    };
}

void Form1::CréerMenus() {
    QMenu* mnuFichier = menuBar()->addMenu("&Fichier");
    connect(mnuFichier->addAction("&Nouvelle Partie"), &QAction::triggered,
            [this] { jeu_.MnuNew_Click(); });
    mnuFichier->addSeparator();
    connect(mnuFichier->addAction("&Quitter "), &QAction::triggered,
            [this] { jeu_.MnuQuit_Click(); });

    QMenu* mnuLevelGlobal = menuBar()->addMenu("&Niveau");
    for (int i = 1; i <= NbNiveaux; ++i) {
        QAction* item = mnuLevelGlobal->addAction(QString("&Niveau %1").arg(i));
        item->setEnabled(i == 1);
        connect(item, &QAction::triggered, [this, i] { jeu_.MnuLevel_Click(i); });
        mnuLevel_[static_cast<std::size_t>(i)] = item;
    }

    connect(menuBar()->addAction("&Auto-Destruction"), &QAction::triggered,
            [this] { jeu_.MnuDestruct_Click(); });
}

void Form1::Charger() {
    jeu_.Charger();
    setFocus();
}

void Form1::keyPressEvent(QKeyEvent* e) {
    const int code = CodeTouche(e->key());
    if (code == 0) {
        QMainWindow::keyPressEvent(e);
        return;
    }
    jeu_.Form_KeyDown(code);
}

} // namespace tovik
