#include "ui/form1.h"
#include "ui/splash.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {
const char* const Aide =
    "Usage : tovik [--niveaux DOSSIER]\n"
    "\n"
    "  --niveaux DOSSIER  joue les niveaux « Level 1.txt », « Level 2.txt »... de\n"
    "                     DOSSIER (par exemple ceux de tovik-editeur) au lieu des\n"
    "                     niveaux du jeu ; images, musique et joueurs restent ceux du jeu\n"
    "  --help             affiche cette aide\n";
} // namespace

int main(int argc, char** argv) {
    // The help needs no display.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(Aide, stdout);
            return 0;
        }
    QApplication app(argc, argv);
    // The desktop matches the window with its launcher and icon by this id.
    QGuiApplication::setDesktopFileName(TOVIK_ID_APPLICATION);
    QApplication::setWindowIcon(QIcon::fromTheme(TOVIK_ID_APPLICATION));
    // The game ends through its own paths (quit, a death, the ending, the
    // main window's close button), not when a window happens to be the last.
    app.setQuitOnLastWindowClosed(false);

    // Qt has taken its own options out of argv.
    std::string niveaux;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--niveaux") == 0) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "tovik : l'option --niveaux demande un dossier\n\n%s", Aide);
                return 2;
            }
            const QFileInfo dossier(QString::fromLocal8Bit(argv[++i]));
            if (!dossier.exists()) {
                std::fprintf(stderr, "tovik : le dossier « %s » est introuvable\n", argv[i]);
                return 2;
            }
            if (!dossier.isDir()) {
                std::fprintf(stderr, "tovik : « %s » n'est pas un dossier\n", argv[i]);
                return 2;
            }
            niveaux = dossier.absoluteFilePath().toStdString();
        } else {
            std::fprintf(stderr, "tovik : option inconnue %s\n\n%s", argv[i], Aide);
            return 2;
        }
    }

    std::unique_ptr<tovik::Form1> fenêtre;
    // The splash is gone for good once it has opened the game.
    auto* splash = new tovik::FrmSplash(QString::fromStdString(tovik::DossierDuProgramme()),
                                        [&fenêtre, &niveaux] {
                                            fenêtre = std::make_unique<tovik::Form1>();
                                            fenêtre->LeJeu().DossierNiveaux = niveaux;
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
