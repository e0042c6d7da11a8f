// The splash window that opens the game.
#include "tests/ui/fenetres.h"
#include "ui/splash.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

namespace tovik::test {
namespace {

class Accueil : public FenêtrePrincipale {};

// Timer1_Timer is called by hand, one call a second: NbSecondes reads 5 after the fifth call, so
// the test does not wait on the real timer.
TEST_F(Accueil, LaCinquièmeSecondeChangeLImageEtMontreLesTextes) {
    bool ouvert = false;
    FrmSplash splash(QString::fromStdString(dossier.Chemin().string()), [&] { ouvert = true; });
    splash.show();
    EXPECT_EQ(splash.size(), QSize(653, 438));
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    const QImage papierPeint = splash.ImgWallpaper()->pixmap().toImage();
    // After four calls the intro labels are still hidden and the wallpaper is the one shown at
    // start; only the fifth call changes both.
    for (int i = 0; i < 4; ++i) splash.Timer1_Timer();
    EXPECT_FALSE(splash.EtiIntro(0)->isVisible());
    EXPECT_EQ(splash.ImgWallpaper()->pixmap().toImage(), papierPeint);
    splash.Timer1_Timer();
    EXPECT_EQ(splash.NbSecondes(), 5);
    EXPECT_TRUE(splash.EtiIntro(0)->isVisible());
    EXPECT_TRUE(splash.EtiIntro(1)->isVisible());
    EXPECT_EQ(splash.EtiIntro(1)->text(),
              "Orvalis : Ils feront des tombes leur cathédrales et des cimetières leurs cités");
    // demonspic1.jpg, decoded at the size it is drawn.
    const QImage montrée = splash.ImgWallpaper()->pixmap().toImage();
    EXPECT_EQ(montrée.size(), splash.ImgWallpaper()->size());
    const QImage attendue =
        QImage(QString::fromStdString(dossier.Fichier("demonspic1.jpg")))
            .scaled(montrée.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Three sampled points compared by gray level, with a margin of 24, allow for small
    // differences in JPEG decoding and smooth scaling between the two images.
    for (const QPoint p : {QPoint(100, 100), montrée.rect().center(), QPoint(600, 400)})
        EXPECT_LT(std::abs(qGray(montrée.pixel(p)) - qGray(attendue.pixel(p))), 24) << p.x();
    // After the fifth second the timer is stopped, yet the callback has not run: the game is not
    // opened by time alone.
    EXPECT_FALSE(splash.Timer1().isActive());
    EXPECT_FALSE(ouvert);
}

// With demonspic1.jpg deleted, the fifth call still shows the texts and keeps the wallpaper it
// started with.
TEST_F(Accueil, SansDemonspicLesTextesViennentQuandMême) {
    std::filesystem::remove(dossier.Fichier("demonspic1.jpg"));
    FrmSplash splash(QString::fromStdString(dossier.Chemin().string()), [] {});
    splash.show();
    const QImage papierPeint = splash.ImgWallpaper()->pixmap().toImage();
    for (int i = 0; i < 5; ++i) splash.Timer1_Timer();
    EXPECT_TRUE(splash.EtiIntro(0)->isVisible());
    EXPECT_EQ(splash.ImgWallpaper()->pixmap().toImage(), papierPeint);
}

TEST_F(Accueil, UneToucheDeCaractèreOuvreLeJeuUneFlècheNon) {
    int ouvertures = 0;
    FrmSplash splash(QString::fromStdString(dossier.Chemin().string()), [&] { ++ouvertures; });
    splash.show();
    for (int touche : {int(Qt::Key_Left), int(Qt::Key_Up), int(Qt::Key_Shift), int(Qt::Key_F1)}) {
        QKeyEvent e(QEvent::KeyPress, touche, Qt::NoModifier);
        QCoreApplication::sendEvent(&splash, &e);
    }
    // Events are processed before counting, so anything the keys posted is handled first.
    QCoreApplication::processEvents();
    EXPECT_EQ(ouvertures, 0);
    EXPECT_TRUE(splash.isVisible());
    QKeyEvent entrée(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QCoreApplication::sendEvent(&splash, &entrée);
    // Space comes after the splash has already opened the game; the count staying at 1 shows a
    // second key does not open it twice.
    QKeyEvent espace(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QCoreApplication::sendEvent(&splash, &espace);
    QCoreApplication::processEvents();
    EXPECT_EQ(ouvertures, 1);
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(splash.Timer1().isActive());
}

} // namespace
} // namespace tovik::test
