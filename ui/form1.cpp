#include "form1.h"

#include <QCoreApplication>
#include <QPalette>

namespace tovik {

namespace {
std::string DossierDuProgramme() {
    return (QCoreApplication::applicationDirPath() + "/assets").toStdString();
}
} // namespace

Form1::Form1(QWidget* parent)
    : QMainWindow(parent), plateforme_(DossierDuProgramme()), jeu_(plateforme_),
      plateau_(new Plateau(jeu_)) {
    setWindowTitle(TitreJeu);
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
    plateforme_.SetFenêtre(this);
    plateforme_.avantPause = [this] { plateau_->PeindreMaintenant(); };
}

void Form1::Charger() { jeu_.Charger(); }

} // namespace tovik
