// The real main window on Qt's offscreen platform, on a copy of the game's
// files.
#include "../ui/form1.h"
#include "banc.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace tovik::test {
namespace {

// Acts on the next modal box of type B once it is open.
template <class B> void QuandLaBoîteSOuvre(std::function<void(B*)> action) {
    // Armed before the box opens, since opening a modal box blocks the caller; the 5 ms timer
    // fires from the box's own event loop and keeps polling until a box of type B is active.
    auto* minuterie = new QTimer;
    QObject::connect(minuterie, &QTimer::timeout, [minuterie, action] {
        if (auto* boîte = qobject_cast<B*>(QApplication::activeModalWidget())) {
            minuterie->stop();
            // Stopped and scheduled for deletion before acting, so the action runs once and the
            // timer does not outlive it.
            minuterie->deleteLater();
            action(boîte);
        }
    });
    minuterie->start(5);
}

// Fills the next text prompt and accepts it, as a player typing the name would.
void RépondreÀLaSaisie(const QString& texte) {
    QuandLaBoîteSOuvre<QInputDialog>([texte](QInputDialog* boîte) {
        boîte->setTextValue(texte);
        boîte->accept();
    });
}

class FenêtrePrincipale : public ::testing::Test {
  protected:
    // The test works on a copy of the program's folder with Utilisateur.txt removed, so it starts
    // with no saved player unless it writes that file itself.
    void SetUp() override {
        std::filesystem::copy(DossierDuProgramme(), dossier.Chemin(),
                              std::filesystem::copy_options::recursive);
        std::filesystem::remove(dossier.Fichier("Utilisateur.txt"));
    }
    // Opens the window as the program does, the name prompt answered.
    std::unique_ptr<Form1> Ouvrir(const QString& nom = "Zoé") {
        // The answer is queued before the window loads, since the prompt it answers blocks until
        // closed; processEvents then lets the shown window lay out and paint.
        RépondreÀLaSaisie(nom);
        auto fenêtre = std::make_unique<Form1>(dossier.Chemin().string());
        fenêtre->Charger();
        fenêtre->show();
        QCoreApplication::processEvents();
        return fenêtre;
    }
    DossierTemporaire dossier;
};

// The typical colour of a picture file: it is smoothly scaled to 50 by 50 and its middle pixel
// read, to compare with a cell's centre on screen.
QColor Centre(const std::string& fichier) {
    QImage image(QString::fromStdString(fichier));
    EXPECT_FALSE(image.isNull()) << fichier;
    return image.scaled(50, 50, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixelColor(25, 25);
}

// Within 24 per channel: (100,100,100) and (124,80,76) match, (125,100,100) does not.
bool Proche(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 24 && std::abs(a.green() - b.green()) <= 24 &&
           std::abs(a.blue() - b.blue()) <= 24;
}

TEST_F(FenêtrePrincipale, OuvreLeNiveau1AuNomDuJoueur) {
    auto fenêtre = Ouvrir("Zoé");
    EXPECT_EQ(fenêtre->windowTitle(), QString("Tovik Owning Game ---> Zoé"));
    EXPECT_EQ(fenêtre->size(), QSize(900, 650));
    // The board fills the central widget from its top-left, 900 by 600 in the 900 by 650 window.
    EXPECT_EQ(fenêtre->LePlateau().mapTo(fenêtre.get(), QPoint(0, 0)),
              fenêtre->centralWidget()->geometry().topLeft());
    EXPECT_EQ(fenêtre->LePlateau().size(), QSize(900, 600));

    // Every cell shows the picture the level gives it.
    const Jeu& jeu = fenêtre->LeJeu();
    const QImage vue = fenêtre->LePlateau().grab().toImage();
    const QColor métal = Centre(dossier.Fichier("metal2.JPG"));
    const QColor terre = Centre(dossier.Fichier("junk2.JPG"));
    const QColor joueur = Centre(dossier.Fichier("tovikCloseR.gif"));
    int vérifiées = 0;
    for (int r = 1; r <= 12; ++r) {
        for (int c = 1; c <= 18; ++c) {
            // Cells are 50 pixels on screen, so cell (r, c) is sampled at ((c-1)*50+25,
            // (r-1)*50+25); row 1, column 18 is read at (875, 25).
            const QColor vu = vue.pixelColor((c - 1) * 50 + 25, (r - 1) * 50 + 25);
            const int code = jeu.Grille[r][c].Contenu;
            // Only metal, earth and empty cells have a known colour and other codes are skipped,
            // but the player's cell is checked against its picture whatever its code.
            const QColor* attendu = code == CodeMetal   ? &métal
                                    : code == CodeTerre ? &terre
                                    : code == CodeVide  ? &CouleurFond
                                                        : nullptr;
            if (r == jeu.LigneJoueur && c == jeu.ColonneJoueur) attendu = &joueur;
            if (!attendu) continue;
            EXPECT_TRUE(Proche(vu, *attendu)) << "case " << r << "," << c << " : "
                                              << vu.name().toStdString() << " au lieu de "
                                              << attendu->name().toStdString();
            ++vérifiées;
        }
    }
    // More than 100 of the 216 cells must have been checked, so a board mostly of skipped codes
    // fails.
    EXPECT_GT(vérifiées, 100);
}

TEST_F(FenêtrePrincipale, LesFlèchesJouentLesAutresTouchesNon) {
    // One row with the player at column 1 and empty cells to its right, so a single move right
    // reaches column 2.
    ÉcrireFichier(dossier.Fichier("Level 1.txt"), Lignes(Carte({"H22"})));
    auto fenêtre = Ouvrir();
    Jeu& jeu = fenêtre->LeJeu();
    // A letter, a modifier alone, space and Home move nothing.
    for (int touche : {int(Qt::Key_A), int(Qt::Key_Shift), int(Qt::Key_Space), int(Qt::Key_Home)}) {
        QKeyEvent e(QEvent::KeyPress, touche, Qt::NoModifier);
        QCoreApplication::sendEvent(fenêtre.get(), &e);
    }
    EXPECT_EQ(jeu.NbDeplacements, 0);
    // Shift held with the arrow still plays the move, recorded as "D".
    QKeyEvent droite(QEvent::KeyPress, Qt::Key_Right, Qt::ShiftModifier);
    QCoreApplication::sendEvent(fenêtre.get(), &droite);
    EXPECT_EQ(jeu.NbDeplacements, 1);
    EXPECT_EQ(jeu.ColonneJoueur, 2);
    EXPECT_EQ(jeu.Historique[1], "D");
}

TEST_F(FenêtrePrincipale, LeMenuNiveauOffreLesNiveauxDuJoueur) {
    // The saved file gives Zoé level 4, so entries 1 to 4 are enabled and the other 16 disabled.
    ÉcrireFichier(dossier.Fichier("Utilisateur.txt"), "\"Zoé\"\r\n\"4\"\r\n");
    auto fenêtre = Ouvrir("Zoé");
    for (int i = 1; i <= 20; ++i) {
        EXPECT_EQ(fenêtre->MnuLevel(i)->text(), QString("&Niveau %1").arg(i));
        EXPECT_EQ(fenêtre->MnuLevel(i)->isEnabled(), i <= 4) << i;
    }
    QStringList barre;
    for (QAction* a : fenêtre->menuBar()->actions()) barre << a->text();
    EXPECT_TRUE(barre.contains("&Niveau"));
    EXPECT_TRUE(barre.contains("&Fichier"));
    EXPECT_TRUE(barre.contains("&Auto-Destruction"));
}

// While a box waits for an answer, no game timer acts.
TEST_F(FenêtrePrincipale, AucunTicPendantUneBoîte) {
    auto fenêtre = Ouvrir();
    int tics = 0;
    // A 5 ms timer made through the window's platform, counting its ticks.
    auto minuterie = fenêtre->LaPlateforme().CréerMinuterie(5, [&] { ++tics; });
    minuterie->SetEnabled(true);
    int ticsAvant = -1;
    // The count is read once the box is open and "&Non" is clicked 100 ms later; a timer left
    // running would have ticked in between.
    QuandLaBoîteSOuvre<QMessageBox>([&](QMessageBox* boîte) {
        ticsAvant = tics;
        QTimer::singleShot(100, boîte, [boîte] {
            for (QAbstractButton* bouton : boîte->buttons())
                if (bouton->text() == "&Non") bouton->click();
        });
    });
    // BoîteMessage returns only after the box closes.
    EXPECT_EQ(fenêtre->LaPlateforme().BoîteMessage("Question ?", "FIN DE PARTIE", Boutons::OuiNon),
              Réponse::Non);
    EXPECT_GE(ticsAvant, 0);
    EXPECT_EQ(tics, ticsAvant);
    const int après = tics;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 50) QCoreApplication::processEvents();
    EXPECT_GT(tics, après); // and they tick again afterwards
}

} // namespace
} // namespace tovik::test

int main(int argc, char** argv) {
    // offscreen unless the environment already names a platform, so the window needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
