// The windows' tests run on a large screen, a laptop's and a small one, side by
// side on Qt's offscreen platform.
#include <QApplication>
#include <QDir>
#include <QSaveFile>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // A large screen, as a player's, on which the window may be made twice
    // its size; the pictures are read at what such a screen may need. Beside
    // it, a laptop's screen and a small one.
    const QString écran = QDir::temp().filePath("tovik-tests-fenetre-ecran.json");
    // Written whole then renamed: the other test processes read it meanwhile.
    if (QSaveFile f(écran); f.open(QIODevice::WriteOnly)) {
        f.write(R"({"screens": [{"name": "ecran", "x": 0, "y": 0, "width": 2560, "height": 1600,
                    "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
                   {"name": "portable", "x": 2560, "y": 0, "width": 1280, "height": 800,
                    "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
                   {"name": "petit", "x": 3840, "y": 0, "width": 1024, "height": 600,
                    "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        f.commit();
    }
    const QByteArray plateforme = qgetenv("QT_QPA_PLATFORM");
    if (plateforme.isEmpty() || plateforme == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + écran.toUtf8());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Cases that end the program run in a fresh process of their own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    return RUN_ALL_TESTS();
}
