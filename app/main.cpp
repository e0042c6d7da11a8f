#include "platform/qt/traduction.h"
#include "ui/form1.h"
#include "ui/splash.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {
const char* const Aide =
    "Usage : tovik [--niveaux DOSSIER [--niveau N]]\n"
    "\n"
    "  --niveaux DOSSIER  joue les niveaux « Level 1.txt » à « Level 20.txt » de\n"
    "                     DOSSIER (par exemple ceux de tovik-editeur) au lieu des\n"
    "                     niveaux du jeu, ceux qu'il contient, dans l'ordre ; images et\n"
    "                     musique restent celles du jeu, la progression est gardée à part\n"
    "  --niveau N         avec --niveaux : commence au niveau N du dossier\n"
    "  --help             affiche cette aide\n";

int Refuser(const std::string& message) {
    std::fprintf(stderr, "tovik : %s\n", message.c_str());
    return 2;
}

std::string Entre(const char* chemin) { return std::string("« ") + chemin + " »"; }
} // namespace

int main(int argc, char** argv) {
    // The help needs no display.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(Aide, stdout);
            return 0;
        }
    QApplication app(argc, argv);
    tovik::ParlerFrançais(app);
    // The desktop matches the window with its launcher and icon by this id.
    QGuiApplication::setDesktopFileName(TOVIK_ID_APPLICATION);
    QApplication::setWindowIcon(QIcon::fromTheme(TOVIK_ID_APPLICATION));
    // The game ends through its own paths (quit, a death, the ending, the
    // main window's close button), not when a window happens to be the last.
    app.setQuitOnLastWindowClosed(false);

    // Qt has taken its own options out of argv.
    std::string niveaux;
    int départ = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--niveaux") == 0) {
            if (i + 1 >= argc)
                return Refuser(std::string("l'option --niveaux demande un dossier\n\n") + Aide);
            const QFileInfo dossier(QString::fromLocal8Bit(argv[++i]));
            if (!dossier.exists())
                return Refuser("le dossier " + Entre(argv[i]) + " est introuvable");
            if (!dossier.isDir()) return Refuser(Entre(argv[i]) + " n'est pas un dossier");
            niveaux = dossier.absoluteFilePath().toStdString();
        } else if (std::strcmp(argv[i], "--niveau") == 0) {
            const char* n = i + 1 < argc ? argv[++i] : "";
            char* fin = nullptr;
            const long valeur = std::strtol(n, &fin, 10);
            if (!*n || *fin || valeur < 1 || valeur > tovik::NbNiveaux)
                return Refuser("l'option --niveau demande un numéro de niveau, de 1 à 20");
            départ = static_cast<int>(valeur);
        } else {
            return Refuser(std::string("option inconnue ") + argv[i] + "\n\n" + Aide);
        }
    }
    if (départ && niveaux.empty()) return Refuser("l'option --niveau va avec --niveaux");
    if (!niveaux.empty()) {
        const tovik::Recueil recueil = tovik::Recueil::DuDossier(niveaux);
        std::string refus;
        if (recueil.Vide())
            refus = "Le dossier « " + niveaux +
                    " » ne contient aucun niveau : aucun fichier « Level 1.txt » à « Level "
                    "20.txt ».";
        else if (départ && !recueil.Présent(départ))
            refus = "Le dossier « " + niveaux + " » ne contient pas de niveau " +
                    std::to_string(départ) + " (« " + tovik::NomFichierNiveau(départ) + " »).";
        if (!refus.empty()) {
            // Said before any window of the game opens, in the terminal and
            // to a player who started it from a launcher.
            std::fprintf(stderr, "tovik : %s\n", refus.c_str());
            QMessageBox::critical(nullptr, tovik::TitreJeu, QString::fromStdString(refus));
            return 2;
        }
    }

    std::unique_ptr<tovik::Form1> fenêtre;
    // The splash is gone for good once it has opened the game.
    auto* splash = new tovik::FrmSplash(
        QString::fromStdString(tovik::DossierDuProgramme()), [&fenêtre, &niveaux, départ] {
            fenêtre = std::make_unique<tovik::Form1>();
            if (!niveaux.empty()) {
                tovik::Jeu& jeu = fenêtre->LeJeu();
                jeu.JouerLeDossier(niveaux);
                if (départ) jeu.NiveauDeDépart = static_cast<std::int16_t>(départ);
            }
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
