#include "../ui/form1.h"
#include "../ui/splash.h"

#include <QApplication>
#include <QIcon>

#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The desktop matches the window with its launcher and icon by this id.
    QGuiApplication::setDesktopFileName(TOVIK_ID_APPLICATION);
    QApplication::setWindowIcon(QIcon::fromTheme(TOVIK_ID_APPLICATION));
    // The game ends through its own paths (quit, a death, the ending, the
    // main window's close button), not when a window happens to be the last.
    app.setQuitOnLastWindowClosed(false);

    std::unique_ptr<tovik::Form1> fenêtre;
    // The splash is gone for good once it has opened the game.
    auto* splash =
        new tovik::FrmSplash(QString::fromStdString(tovik::DossierDuProgramme()), [&fenêtre] {
            fenêtre = std::make_unique<tovik::Form1>();
            fenêtre->Charger();
            fenêtre->show();
            fenêtre->activateWindow();
        });
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    splash->activateWindow();
    splash->setFocus();
    return app.exec();
}
