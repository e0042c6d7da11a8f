// What the board shows over the level: the pause and the lost level.
#include "tests/ui/fenetres.h"

#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace tovik::test {
namespace {

// How dark the board is drawn, and whether white text is on it.
struct Vue {
    int gris = 0;
    bool texteBlanc = false;
};
Vue Regarder(Plateau& plateau) {
    const QImage image = plateau.grab().toImage().convertToFormat(QImage::Format_RGB32);
    Vue v;
    long somme = 0;
    for (int y = 0; y < image.height(); y += 5)
        for (int x = 0; x < image.width(); x += 5) {
            const QRgb p = image.pixel(x, y);
            somme += qGray(p);
            v.texteBlanc |= qRed(p) > 245 && qGreen(p) > 245 && qBlue(p) > 245;
        }
    v.gris = static_cast<int>(somme / ((image.width() / 5 + 1) * (image.height() / 5 + 1)));
    return v;
}

// P and the Pause key pause and resume; a click on the board resumes; a
// held key does nothing more; the board is dimmed under "PAUSE" meanwhile,
// and the arrows do nothing.
TEST_F(FenêtrePrincipale, LaPauseAuClavierEtAuClic) {
    ÉcrireFichier(dossier.Fichier("Level 1.txt"), Lignes(Carte({"H3333"})));
    auto fenêtre = Ouvrir();
    Jeu& jeu = fenêtre->LeJeu();
    Plateau& plateau = fenêtre->LePlateau();
    EXPECT_FALSE(jeu.EnPause());
    const Vue enJeu = Regarder(plateau);
    EXPECT_FALSE(enJeu.texteBlanc);

    Appuyer(fenêtre.get(), Qt::Key_P);
    ASSERT_TRUE(jeu.EnPause());
    EXPECT_FALSE(jeu.MinMouvement->Réelle().Tourne());
    const Vue enPause = Regarder(plateau);
    EXPECT_LT(enPause.gris, enJeu.gris * 3 / 4);
    EXPECT_TRUE(enPause.texteBlanc);
    Appuyer(fenêtre.get(), Qt::Key_Right);
    EXPECT_EQ(jeu.NbDeplacements, 0);
    Appuyer(fenêtre.get(), Qt::Key_P, true);
    EXPECT_TRUE(jeu.EnPause());
    Appuyer(fenêtre.get(), Qt::Key_Pause);
    EXPECT_FALSE(jeu.EnPause());
    EXPECT_TRUE(jeu.MinMouvement->Réelle().Tourne());
    EXPECT_EQ(Regarder(plateau).gris, enJeu.gris);
    Appuyer(fenêtre.get(), Qt::Key_Right);
    EXPECT_EQ(jeu.ColonneJoueur, 2);

    // Ctrl+P is not P.
    QKeyEvent ctrlP(QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier);
    QCoreApplication::sendEvent(fenêtre.get(), &ctrlP);
    EXPECT_FALSE(jeu.EnPause());
    // A click on a running board does nothing; on a paused one, it resumes.
    auto cliquer = [&] {
        const QPointF où(100, 100);
        QMouseEvent clic(QEvent::MouseButtonPress, où, plateau.mapToGlobal(où), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&plateau, &clic);
    };
    cliquer();
    EXPECT_FALSE(jeu.EnPause());
    Appuyer(fenêtre.get(), Qt::Key_Pause);
    EXPECT_TRUE(jeu.EnPause());
    cliquer();
    EXPECT_FALSE(jeu.EnPause());
}

// A level that can no longer be won says so at once in a dark red band over
// the board, with white text, the cell at fault framed in red; the game goes
// on under it, and Auto-Destruction takes it away with the lost board.
TEST_F(FenêtrePrincipale, LeNiveauPerduLeDitSurLePlateau) {
    // The ball pushed once too often, past Raine into the corner.
    ÉcrireFichier(dossier.Fichier("Level 1.txt"), Lignes(Carte({"H2722", "11151"})));
    auto fenêtre = Ouvrir();
    Jeu& jeu = fenêtre->LeJeu();
    Plateau& plateau = fenêtre->LePlateau();
    const QRect r = plateau.RectangleDuPlateau();
    // The bottom fifth of the board, where the band goes when the cell at
    // fault is in the top half: how red it is, and its white (text) pixels.
    auto regarderLaBande = [&] {
        const QImage vue = plateau.grab().toImage().convertToFormat(QImage::Format_RGB32);
        int rouges = 0, blancs = 0, n = 0;
        for (int y = r.bottom() - r.height() / 5 + 2; y < r.bottom(); y += 2)
            for (int x = r.left(); x < r.right(); x += 2, ++n) {
                const QColor p = vue.pixelColor(x, y);
                rouges += p.red() > p.blue() + 15;
                blancs += p.red() > 245 && p.green() > 245 && p.blue() > 245;
            }
        return std::make_pair(rouges * 100 / n, blancs);
    };
    EXPECT_FALSE(jeu.ImpasseDuNiveau());
    const auto avant = regarderLaBande();
    EXPECT_LT(avant.first, 10);
    EXPECT_EQ(avant.second, 0);

    // No world tick between the pushes, whatever the machine's load.
    jeu.MinMouvement->SetEnabled(false);
    for (int i = 0; i < 3; ++i) Appuyer(fenêtre.get(), Qt::Key_Right);
    jeu.MinMouvement->SetEnabled(true);
    ASSERT_TRUE(jeu.ImpasseDuNiveau());
    EXPECT_EQ(jeu.ImpasseDuNiveau()->Raison(), "Cette boule ne peut plus rejoindre Raine");
    EXPECT_TRUE(jeu.MinMouvement->Réelle().Enabled());
    EXPECT_FALSE(jeu.EnPause());
    const auto pendant = regarderLaBande();
    EXPECT_GT(pendant.first, 80);
    EXPECT_GT(pendant.second, 0);
    // The frame of cell (1, 5), on its top edge, is red.
    const QImage vue = plateau.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double côté = r.width() / 18.0;
    const QColor cadre =
        vue.pixelColor(static_cast<int>(r.left() + 4.5 * côté), static_cast<int>(r.top() + 2));
    EXPECT_GT(cadre.red(), 200) << cadre.name().toStdString();
    EXPECT_LT(cadre.green(), 100);

    QuandLaBoîteSOuvre<QMessageBox>([](QMessageBox* b) { CliquerSur(b, "&Oui"); });
    fenêtre->Action("MnuDestruct")->trigger();
    EXPECT_FALSE(jeu.ImpasseDuNiveau());
    EXPECT_EQ(regarderLaBande(), avant);
}

} // namespace
} // namespace tovik::test
