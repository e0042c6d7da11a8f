// The windows laid out on screens of every size, with every system font.
#include "tests/police_imposee.h"
#include "tests/ui/fenetres.h"

#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

#include <optional>

namespace tovik::test {
namespace {

// However the window is sized, the board is drawn as large as fits below the
// menu bar, in its proportions, centred, the rest in the board's colour.
struct CasTaille {
    const char* nom;
    QSize intérieur; // below the menu bar
    QRect plateau;
};

class Tailles : public FenêtrePrincipale, public ::testing::WithParamInterface<CasTaille> {};

TEST_P(Tailles, LePlateauPrendLaPlaceQuIlPeut) {
    const CasTaille& cas = GetParam();
    ÉcrireFichier(dossier.Fichier("Level 1.txt"), Lignes(Carte({"1H"})));
    auto fenêtre = Ouvrir();
    const int barre = fenêtre->menuBar()->height();
    fenêtre->resize(cas.intérieur + QSize(0, barre));
    QCoreApplication::processEvents();
    Plateau& plateau = fenêtre->LePlateau();
    EXPECT_EQ(plateau.geometry(), QRect(QPoint(0, barre), cas.intérieur));
    ASSERT_EQ(plateau.RectangleDuPlateau(), cas.plateau);

    const QImage vue = plateau.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect& r = cas.plateau;
    // Around the board, its colour; inside, metal from edge to edge with no
    // seam between two cells, but for the player's cell (1, 2).
    const double cx = r.width() / 18.0, cy = r.height() / 12.0;
    const QRect joueur =
        QRectF(r.left() + cx, r.top(), cx, cy).toAlignedRect().adjusted(-1, -1, 1, 1);
    const QRgb fond = CouleurFond.rgb();
    int coutures = 0, autresHors = 0;
    for (int y = 0; y < vue.height(); ++y) {
        const auto* ligne = reinterpret_cast<const QRgb*>(vue.constScanLine(y));
        for (int x = 0; x < vue.width(); ++x) {
            if (!r.contains(x, y))
                autresHors += ligne[x] != fond;
            else if (ligne[x] == fond && !joueur.contains(x, y))
                ++coutures;
        }
    }
    EXPECT_EQ(autresHors, 0);
    EXPECT_EQ(coutures, 0);

    // Cell (1, 1) shows the metal picture from its full-size file: at twice
    // the size, pixel for pixel.
    const QImage métal = QImage(QString::fromStdString(dossier.Fichier("metal2.JPG")))
                             .convertToFormat(QImage::Format_RGB32);
    const QImage cellule = vue.copy(QRect(r.topLeft(), QSize(std::lround(cx), std::lround(cy))));
    const int côté = cellule.width();
    if (cellule.size() == métal.size()) {
        int écart = 0;
        for (int y = 0; y < côté; ++y)
            for (int x = 0; x < côté; ++x) {
                const QColor a = cellule.pixelColor(x, y), b = métal.pixelColor(x, y);
                écart = std::max({écart, std::abs(a.red() - b.red()),
                                  std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
            }
        EXPECT_LE(écart, 2);
    }
    const QImage attendue =
        métal.scaled(cellule.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (const QPoint p : {QPoint(côté / 2, côté / 2), QPoint(côté / 4, côté * 3 / 4)})
        EXPECT_TRUE(Proche(cellule.pixelColor(p), attendue.pixelColor(p))) << p.x() << "," << p.y();

    // A new game keeps the size the player gave the window.
    RépondreÀLaSaisie("Zoé");
    fenêtre->Action("MnuNew")->trigger();
    EXPECT_EQ(plateau.geometry(), QRect(QPoint(0, barre), cas.intérieur));
}

INSTANTIATE_TEST_SUITE_P(
    FenêtrePrincipale, Tailles,
    ::testing::Values(CasTaille{"ÀSaTaille", {900, 600}, {0, 0, 900, 600}},
                      CasTaille{"DoubleTaille", {1800, 1200}, {0, 0, 1800, 1200}},
                      CasTaille{"Étroite", {450, 600}, {0, 150, 450, 300}},
                      CasTaille{"BasseEtLarge", {1200, 300}, {375, 0, 450, 300}},
                      CasTaille{"UnPeuPlusGrande", {1000, 700}, {0, 16, 1000, 667}},
                      CasTaille{"AgrandieSurUnÉcran", {1600, 962}, {78, 0, 1443, 962}}),
    [](const auto& info) { return NomDeCas(info.param.nom); });

// The windows of the game on a smaller screen beside the first: each one on
// the main window's screen, inside its area, centred on the main window
// where the screen has room; the ending and instructions windows made
// smaller where it has not. On the small screen, with each system font a
// Debian desktop may give the game, at its usual size and scaled to 125 %.
struct CasÉcran {
    const char* nom;
    QRect écran;
    bool finRéduite;
    const char* police = nullptr; // the platform's own where none is given
    double points = 0;
};

class Écrans : public FenêtrePrincipale, public ::testing::WithParamInterface<CasÉcran> {
  protected:
    void SetUp() override {
        FenêtrePrincipale::SetUp();
        if (!GetParam().police) return;
        police_.emplace(GetParam().police, GetParam().points);
        ASSERT_TRUE(police_->Installée()) << police_->Trouvée().toStdString();
    }
    void TearDown() override { police_.reset(); }

  private:
    std::optional<PoliceImposée> police_;
};

TEST_P(Écrans, ChaqueFenêtreResteSurLÉcran) {
    const CasÉcran& cas = GetParam();
    auto fenêtre = Ouvrir();
    // The menu bar shows every menu, none folded behind its extension.
    for (QAction* a : fenêtre->menuBar()->actions()) {
        const QRect r = fenêtre->menuBar()->actionGeometry(a);
        EXPECT_TRUE(!r.isEmpty() && fenêtre->menuBar()->rect().contains(r))
            << a->text().toStdString();
    }
    fenêtre->move(
        cas.écran.topLeft() +
        QPoint(std::max(0, (cas.écran.width() - fenêtre->frameGeometry().width()) / 2),
               std::max(0, (cas.écran.height() - fenêtre->frameGeometry().height()) / 2)));
    QCoreApplication::processEvents();
    ASSERT_TRUE(cas.écran.contains(fenêtre->frameGeometry().center()));
    const QRect place = QGuiApplication::screenAt(cas.écran.center())->availableGeometry();
    ASSERT_EQ(place, cas.écran);
    const QPoint milieu = fenêtre->frameGeometry().center();

    fenêtre->MontrerFin();
    QWidget* fin = fenêtre->LaFin();
    ASSERT_NE(fin, nullptr);
    QCoreApplication::processEvents();
    const QRect rectFin = fin->frameGeometry();
    EXPECT_TRUE(place.contains(rectFin))
        << rectFin.x() << "," << rectFin.y() << " " << rectFin.width() << "x" << rectFin.height();
    auto* portrait = fin->findChild<QLabel*>("ImgCool");
    ASSERT_NE(portrait, nullptr);
    const QPixmap original(":/images/portrait.jpg");
    if (cas.finRéduite) {
        EXPECT_EQ(rectFin.height(), place.height()); // its frame included
        EXPECT_LT(fin->width(), 519);
        // In the window's proportions, the portrait too, smoothly.
        EXPECT_NEAR(double(fin->width()) / fin->height(), 519.0 / 750.0, 0.01);
        const QImage vu = portrait->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_LT(vu.width(), original.width());
        const QImage lisse = original.toImage()
                                 .scaled(vu.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                 .convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(vu, lisse);
        auto* quitter = fin->findChild<QPushButton*>("CmdQuit");
        ASSERT_NE(quitter, nullptr);
        EXPECT_TRUE(fin->rect().contains(quitter->geometry()));
        // The congratulation stays clear of the button below it.
        auto* bravo = fin->findChild<QLabel*>("EtiMisc1");
        ASSERT_NE(bravo, nullptr);
        EXPECT_LE(bravo->y() + bravo->heightForWidth(bravo->width()), quitter->y());
    } else {
        EXPECT_EQ(fin->size(), QSize(519, 750));
        EXPECT_EQ(portrait->pixmap().size(), original.size());
        EXPECT_LE((rectFin.center() - milieu).manhattanLength(), 2)
            << rectFin.center().x() << "," << rectFin.center().y();
    }

    fenêtre->Action("MnuRules")->trigger();
    QWidget* instructions = fenêtre->LesInstructions();
    ASSERT_NE(instructions, nullptr);
    const QRect rectInstructions = instructions->frameGeometry();
    EXPECT_TRUE(place.contains(rectInstructions))
        << rectInstructions.x() << "," << rectInstructions.y() << " " << rectInstructions.width()
        << "x" << rectInstructions.height();
    if (cas.finRéduite) {
        EXPECT_GE(rectInstructions.height(), place.height() - 1);
        // Every text still whole in its place.
        for (QLabel* l : instructions->findChildren<QLabel*>()) {
            if (l->text().isEmpty()) continue;
            if (l->wordWrap())
                EXPECT_LE(l->heightForWidth(l->width()), l->height())
                    << l->objectName().toStdString();
            else
                EXPECT_LE(l->sizeHint().width(), l->width()) << l->objectName().toStdString();
        }
    } else {
        EXPECT_EQ(instructions->size(), QSize(802, 721));
        EXPECT_LE((rectInstructions.center() - milieu).manhattanLength(), 2);
    }

    QRect rectBoîte;
    QuandLaBoîteSOuvre<QMessageBox>([&](QMessageBox* boîte) {
        rectBoîte = boîte->frameGeometry();
        boîte->accept();
    });
    fenêtre->Action("MnuAuteur")->trigger();
    EXPECT_TRUE(place.contains(rectBoîte));
    EXPECT_LE((rectBoîte.center() - milieu).manhattanLength(), 2);

    // The name box of a new game, and the question that ends the game.
    QRect rectNom;
    QuandLaBoîteSOuvre<QInputDialog>([&](QInputDialog* boîte) {
        rectNom = boîte->frameGeometry();
        boîte->setTextValue("Zoé");
        boîte->accept();
    });
    fenêtre->Action("MnuNew")->trigger();
    EXPECT_TRUE(place.contains(rectNom))
        << rectNom.x() << "," << rectNom.y() << " " << rectNom.width() << "x" << rectNom.height();
    QuandLaBoîteSOuvre<QMessageBox>([&](QMessageBox* boîte) {
        rectBoîte = boîte->frameGeometry();
        CliquerSur(boîte, "&Non");
    });
    fenêtre->Action("MnuQuit")->trigger();
    EXPECT_TRUE(place.contains(rectBoîte));
}

INSTANTIATE_TEST_SUITE_P(
    FenêtrePrincipale, Écrans,
    ::testing::Values(CasÉcran{"Écran1280x800", {2560, 0, 1280, 800}, false},
                      CasÉcran{"Écran1024x600", {3840, 0, 1024, 600}, true},
                      CasÉcran{"DejaVuSans", {3840, 0, 1024, 600}, true, "DejaVu Sans", 10},
                      CasÉcran{"DejaVuSans125", {3840, 0, 1024, 600}, true, "DejaVu Sans", 12.5},
                      CasÉcran{"LiberationSans", {3840, 0, 1024, 600}, true, "Liberation Sans", 10},
                      CasÉcran{
                          "LiberationSans125", {3840, 0, 1024, 600}, true, "Liberation Sans", 12.5},
                      CasÉcran{"NimbusSans", {3840, 0, 1024, 600}, true, "Nimbus Sans", 10},
                      CasÉcran{"NimbusSans125", {3840, 0, 1024, 600}, true, "Nimbus Sans", 12.5}),
    [](const auto& info) { return NomDeCas(info.param.nom); });

} // namespace
} // namespace tovik::test
