#include "engine/fichier_recueil.h"
#include "engine/recueil.h"
#include "platform/erreurs.h"
#include "platform/lecture_fichier.h"
#include "platform/qt/affichage.h"
#include "platform/qt/traduction.h"
#include "ui/form1.h"
#include "ui/splash.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {
const char* const Aide =
    "Usage : tovik [RECUEIL.tovik | --niveaux DOSSIER [--niveau N]]\n"
    "\n"
    "  RECUEIL.tovik      joue les niveaux d'un recueil (un fichier de tovik-editeur)\n"
    "                     au lieu des niveaux du jeu ; images et musique restent celles\n"
    "                     du jeu, la progression est gardée à part, au nom du recueil\n"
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

std::string Entre(const std::string& chemin) { return "« " + tovik::TexteLisible(chemin) + " »"; }
} // namespace

int main(int argc, char** argv) {
    // The help needs no display.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(Aide, stdout);
            return 0;
        }
    tovik::SurveillerLAffichage("tovik", "le jeu");
    QApplication app(argc, argv);
    tovik::ParlerFrançais(app);
    // The desktop matches the window with its launcher and icon by this id.
    QGuiApplication::setDesktopFileName(TOVIK_ID_APPLICATION);
    QApplication::setWindowIcon(QIcon::fromTheme(TOVIK_ID_APPLICATION));
    // The game ends through its own paths (quit, a death, the ending, the
    // main window's close button), not when a window happens to be the last.
    app.setQuitOnLastWindowClosed(false);

    // Qt has taken its own options out of argv.
    std::string niveaux, fichierRecueil;
    int départ = 0;
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] != '-' && fichierRecueil.empty()) {
            // The file's name byte for byte, as for a folder of levels.
            fichierRecueil = std::filesystem::absolute(argv[i]).lexically_normal().string();
        } else if (std::strcmp(argv[i], "--niveaux") == 0) {
            if (i + 1 >= argc)
                return Refuser(std::string("l'option --niveaux demande un dossier\n\n") + Aide);
            // The folder's name as the system gives it, byte for byte: a name
            // that is not UTF-8 is a folder all the same.
            const std::string dossier = argv[++i];
            struct stat st {};
            if (::stat(dossier.c_str(), &st) != 0) {
                const int erreur = errno;
                if (erreur == ENOENT)
                    return Refuser("le dossier " + Entre(argv[i]) + " est introuvable");
                return Refuser("le dossier " + Entre(argv[i]) +
                               " ne peut pas être ouvert : " + tovik::CauseSystème(erreur, false));
            }
            if (!S_ISDIR(st.st_mode)) return Refuser(Entre(argv[i]) + " n'est pas un dossier");
            if (::access(dossier.c_str(), R_OK | X_OK) != 0)
                return Refuser("le dossier " + Entre(argv[i]) +
                               " ne peut pas être lu : vous n'avez pas le droit de l'ouvrir");
            niveaux = std::filesystem::absolute(dossier).lexically_normal().string();
            if (niveaux.size() > 1 && niveaux.back() == '/') niveaux.pop_back();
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
    if (!fichierRecueil.empty() && !niveaux.empty())
        return Refuser("un recueil ou un dossier de niveaux, pas les deux");
    // Said before any window of the game opens, in the terminal and to a
    // player who started it from a launcher or a file manager.
    auto refuser = [](const std::string& refus) {
        std::fprintf(stderr, "tovik : %s\n", refus.c_str());
        QMessageBox::critical(nullptr, tovik::TitreJeu, QString::fromStdString(refus));
        return 2;
    };
    tovik::FichierRecueil recueil;
    if (!fichierRecueil.empty()) {
        try {
            recueil = tovik::LireFichierRecueil(fichierRecueil);
        } catch (const tovik::ErreurFichierRecueil& e) {
            return refuser(e.what());
        } catch (const tovik::ErreurFichier& e) {
            return refuser(e.MessageJoueur());
        }
    }
    if (!niveaux.empty()) {
        // Every level is read now: none of them can close the game later.
        if (const std::string problèmes = tovik::ProblèmesDuDossier(niveaux); !problèmes.empty())
            return refuser(problèmes);
        // Levels numbered past twenty are named, as the game never plays them.
        std::string auDelà;
        for (const auto& n : tovik::NiveauxAuDelàDeVingt(niveaux))
            auDelà += (auDelà.empty() ? "« " : ", « ") + n + " »";
        if (!auDelà.empty())
            auDelà = "Le jeu a vingt niveaux au plus : " + auDelà + " ne seront pas joués.";
        const tovik::Recueil présents = tovik::Recueil::DuDossier(niveaux);
        std::string refus;
        if (présents.Vide())
            refus = "Le dossier " + Entre(niveaux) +
                    " ne contient aucun niveau : aucun fichier « Level 1.txt » à « Level "
                    "20.txt ».";
        else if (départ && !présents.Présent(départ))
            refus = "Le dossier " + Entre(niveaux) + " ne contient pas de niveau " +
                    std::to_string(départ) + " (« " + tovik::NomFichierNiveau(départ) + " »).";
        if (!refus.empty()) return refuser(auDelà.empty() ? refus : refus + "\n\n" + auDelà);
        if (!auDelà.empty()) std::fprintf(stderr, "tovik : %s\n", auDelà.c_str());
    }

    std::unique_ptr<tovik::Form1> fenêtre;
    // The splash is gone for good once it has opened the game.
    auto* splash =
        new tovik::FrmSplash(QString::fromStdString(tovik::DossierDuProgramme()),
                             [&fenêtre, &niveaux, départ, &recueil, &fichierRecueil] {
                                 fenêtre = std::make_unique<tovik::Form1>();
                                 if (!fichierRecueil.empty())
                                     fenêtre->LeJeu().JouerLeRecueil(recueil, fichierRecueil);
                                 if (!niveaux.empty()) {
                                     tovik::Jeu& jeu = fenêtre->LeJeu();
                                     jeu.JouerLeDossier(niveaux);
                                     if (départ)
                                         jeu.NiveauDeDépart = static_cast<std::int16_t>(départ);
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
