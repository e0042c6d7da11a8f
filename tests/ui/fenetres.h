// What the tests of the game's windows share: a copy of the game's files, the
// main window opened on it as the program opens it, and the hands that answer
// its boxes and press its keys.
#pragma once

#include "tests/banc.h"
#include "ui/form1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tovik::test {

// Acts on the next modal box of type B once it is open.
template <class B> void QuandLaBoîteSOuvre(std::function<void(B*)> action) {
    auto* minuterie = new QTimer;
    QObject::connect(minuterie, &QTimer::timeout, [minuterie, action] {
        if (auto* boîte = qobject_cast<B*>(QApplication::activeModalWidget())) {
            minuterie->stop();
            minuterie->deleteLater();
            action(boîte);
        }
    });
    minuterie->start(5);
}

inline void RépondreÀLaSaisie(const QString& texte) {
    QuandLaBoîteSOuvre<QInputDialog>([texte](QInputDialog* boîte) {
        boîte->setTextValue(texte);
        boîte->accept();
    });
}

class FenêtrePrincipale : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::copy(DossierDuProgramme(), dossier.Chemin(),
                              std::filesystem::copy_options::recursive);
        std::filesystem::remove(dossier.Fichier("Utilisateur.txt"));
    }
    // Opens the window as the program does, the name prompt answered.
    std::unique_ptr<Form1> Ouvrir(const QString& nom = "Zoé") {
        RépondreÀLaSaisie(nom);
        auto fenêtre = std::make_unique<Form1>(dossier.Chemin().string());
        // A case that ends the program ends its own process at once, with
        // no destructor run: the folder goes first.
        fenêtre->LaPlateforme().avantFin = [chemin = dossier.Chemin()] {
            std::error_code ec;
            std::filesystem::remove_all(chemin, ec);
        };
        fenêtre->Charger();
        fenêtre->show();
        QCoreApplication::processEvents();
        return fenêtre;
    }
    DossierTemporaire dossier;
};

inline bool Proche(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 24 && std::abs(a.green() - b.green()) <= 24 &&
           std::abs(a.blue() - b.blue()) <= 24;
}

inline void CliquerSur(QMessageBox* boîte, const QString& texte) {
    for (QAbstractButton* bouton : boîte->buttons())
        if (bouton->text() == texte) bouton->click();
}

inline void Appuyer(QWidget* cible, int touche, bool répétée = false) {
    ASSERT_NE(cible, nullptr);
    QKeyEvent e(QEvent::KeyPress, touche, Qt::NoModifier, QString(), répétée);
    QCoreApplication::sendEvent(cible, &e);
}

} // namespace tovik::test
