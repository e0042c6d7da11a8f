#include "form1.h"

#include <QCoreApplication>

namespace tovik {

namespace {
std::string DossierDuProgramme() {
    return (QCoreApplication::applicationDirPath() + "/assets").toStdString();
}
} // namespace

Form1::Form1(QWidget* parent)
    : QMainWindow(parent), plateforme_(DossierDuProgramme()), jeu_(plateforme_),
      plateau_(new Plateau(jeu_, this)) {
    setWindowTitle(TitreJeu);
    setCentralWidget(plateau_);
    plateforme_.SetFenêtre(this);
    plateforme_.avantPause = [this] { plateau_->PeindreMaintenant(); };
}

void Form1::Charger() { jeu_.Charger(); }

} // namespace tovik
