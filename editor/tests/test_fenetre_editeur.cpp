// The editor's window on Qt's offscreen platform: a shipped level opened,
// painted over with the mouse and undone, tried with the keys on the virtual
// clock, saved unchanged; a small level solved and its solution replayed.
#include "editor/fenetre.h"
#include "tests/banc.h"
#include "ui/plateau.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace tovik::test {
namespace {

std::string Lire(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

struct Fenêtre {
    PlateformeVirtuelle plateforme{TOVIK_ASSETS};
    FrmEditeur fenêtre{plateforme};

    Fenêtre() {
        fenêtre.show();
        QCoreApplication::processEvents();
    }
    template <class W> W* Trouver(const char* nom) {
        auto* w = fenêtre.findChild<W*>(nom);
        EXPECT_NE(w, nullptr) << nom;
        return w;
    }
    QString Essai() { return Trouver<QLabel>("EtiEssai")->text(); }
    // The centre of a cell of the board, in the board's coordinates.
    QPointF Centre(int l, int c) {
        const QRect r = fenêtre.LePlateau().RectangleDuPlateau();
        return QPointF(r.left() + (c - 0.5) * r.width() / NbColonnes,
                       r.top() + (l - 0.5) * r.height() / NbLignes);
    }
    void Souris(QEvent::Type type, int l, int c, Qt::MouseButton bouton = Qt::LeftButton) {
        QWidget& p = fenêtre.LePlateau();
        const QPointF où = Centre(l, c);
        QMouseEvent e(type, où, p.mapToGlobal(où),
                      type == QEvent::MouseMove ? Qt::NoButton : bouton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : bouton, Qt::NoModifier);
        QApplication::sendEvent(&p, &e);
    }
    void Touche(int clé) {
        QKeyEvent e(QEvent::KeyPress, clé, Qt::NoModifier);
        QApplication::sendEvent(&fenêtre, &e);
    }
    // A timed script, as the solutions are written: "@N" N ms after the try
    // started, "+N" N ms later, G H D B the arrows pressed then.
    void JouerÀLHeure(const std::string& script, std::int64_t départ) {
        std::istringstream mots(script);
        std::int64_t quand = départ;
        for (std::string mot; mots >> mot;) {
            if (mot[0] == '@' || mot[0] == '+') {
                const std::int64_t n = std::stoll(mot.substr(1));
                quand = mot[0] == '@' ? départ + n : quand + n;
                plateforme.Avancer(std::max<std::int64_t>(0, quand - plateforme.Maintenant()));
            } else {
                Jouer(mot);
            }
        }
    }
    // Keys as arrows, '.' 250 ms of the virtual clock.
    void Jouer(const std::string& script) {
        for (char c : script) {
            switch (c) {
            case 'G':
                Touche(Qt::Key_Left);
                break;
            case 'H':
                Touche(Qt::Key_Up);
                break;
            case 'D':
                Touche(Qt::Key_Right);
                break;
            case 'B':
                Touche(Qt::Key_Down);
                break;
            case '.':
                plateforme.Avancer(250);
                break;
            default:
                break;
            }
        }
    }
};

TEST(FrmEditeur, OuvrePeintAnnuleEssaieEtEnregistre) {
    DossierTemporaire dossier;
    Fenêtre f;
    const std::string niveau = std::string(TOVIK_ASSETS) + "/Level 1.txt";
    ASSERT_TRUE(f.fenêtre.Ouvrir(QString::fromStdString(niveau)));
    EXPECT_EQ(f.fenêtre.LeDocument().LePlan(), Plan::Lire(niveau));
    EXPECT_EQ(f.fenêtre.LaScène().LeJeu().Grille[2][2].Contenu, CodeJoueur);

    // A drag with the rock from the palette paints three cells in one change;
    // the right button empties a cell.
    f.Trouver<QAbstractButton>("CmdGenre6")->click();
    EXPECT_EQ(f.fenêtre.GenreChoisi(), CodeRoche);
    f.Souris(QEvent::MouseButtonPress, 3, 3);
    f.Souris(QEvent::MouseMove, 3, 4);
    f.Souris(QEvent::MouseMove, 3, 5);
    f.Souris(QEvent::MouseButtonRelease, 3, 5);
    f.Souris(QEvent::MouseButtonPress, 4, 3, Qt::RightButton);
    f.Souris(QEvent::MouseButtonRelease, 4, 3, Qt::RightButton);
    const Plan& plan = f.fenêtre.LeDocument().LePlan();
    EXPECT_EQ(f.fenêtre.LeDocument().Historique().count(), 2);
    EXPECT_EQ(plan.Rangées()[2].substr(0, 6), "136663");
    EXPECT_EQ(plan.Case(4, 3), CodeVide);
    EXPECT_EQ(f.fenêtre.LaScène().LeJeu().Grille[3][4].Contenu, CodeRoche);
    EXPECT_TRUE(f.fenêtre.isWindowModified());
    f.Trouver<QAction>("MnuAnnuler")->trigger();
    f.Trouver<QAction>("MnuAnnuler")->trigger();
    EXPECT_EQ(f.fenêtre.LeDocument().LePlan(), Plan::Lire(niveau));
    EXPECT_EQ(f.fenêtre.LaScène().LeJeu().Grille[3][4].Contenu, CodeTerre);
    EXPECT_FALSE(f.fenêtre.isWindowModified());

    // Tried with the keys of its solution, at their times on the virtual clock.
    const std::int64_t départ = f.plateforme.Maintenant();
    f.Trouver<QPushButton>("CmdEssayer")->click();
    EXPECT_EQ(f.fenêtre.LaScène().LeMode(), Scène::Mode::Essai);
    EXPECT_FALSE(f.Trouver<QAbstractButton>("CmdGenre6")->isEnabled());
    f.JouerÀLHeure(Lire(std::string(TOVIK_ASSETS) + "/solutions/Level 1.txt"), départ);
    EXPECT_EQ(f.fenêtre.LaScène().LeMode(), Scène::Mode::Fini);
    EXPECT_TRUE(f.Essai().startsWith("Gagné")) << f.Essai().toStdString();
    f.Touche(Qt::Key_Escape); // not an arrow: the window's own shortcut, not the game
    f.Trouver<QPushButton>("CmdArreter")->click();
    EXPECT_EQ(f.fenêtre.LaScène().LeMode(), Scène::Mode::Dessin);
    EXPECT_EQ(f.fenêtre.LaScène().LeJeu().Grille[2][2].Contenu, CodeJoueur);

    // Saved unchanged: the same bytes.
    ASSERT_TRUE(f.fenêtre.Enregistrer(QString::fromStdString(dossier.Fichier("Level 1.txt"))));
    EXPECT_EQ(Lire(dossier.Fichier("Level 1.txt")), Lire(niveau));
}

TEST(FrmEditeur, UnMortEstDitDansLaFenêtre) {
    Fenêtre f;
    f.fenêtre.LeDocument().Peindre(2, 3, CodeKabal);
    f.fenêtre.LeDocument().Peindre(2, 2, CodeJoueur);
    f.Trouver<QPushButton>("CmdEssayer")->click();
    f.Jouer("D");
    EXPECT_TRUE(f.Essai().startsWith("Perdu")) << f.Essai().toStdString();
    // A click on the board gives the drawing back, and paints.
    f.Souris(QEvent::MouseButtonPress, 5, 5);
    f.Souris(QEvent::MouseButtonRelease, 5, 5);
    EXPECT_EQ(f.fenêtre.LaScène().LeMode(), Scène::Mode::Dessin);
    EXPECT_EQ(f.fenêtre.LeDocument().LePlan().Case(5, 5), f.fenêtre.GenreChoisi());
}

TEST(FrmEditeur, CeQueLeFichierDitEnTropEstSignaléJusquÀLEnregistrement) {
    DossierTemporaire dossier;
    std::string lf = Lignes(Carte({"1", "1H2721", "111511"}));
    for (std::size_t i; (i = lf.find("\r\n")) != std::string::npos;) lf.erase(i, 1);
    ÉcrireFichier(dossier.Fichier("lf.txt"), lf + "1x\n");
    Fenêtre f;
    ASSERT_TRUE(f.fenêtre.Ouvrir(QString::fromStdString(dossier.Fichier("lf.txt"))));
    const QStringList lignes = f.fenêtre.Avertissements();
    EXPECT_EQ(lignes.size(), 16) << lignes.join("\n").toStdString();
    EXPECT_EQ(lignes.value(0), "Fichier lu : 13 lignes au lieu de 12");
    EXPECT_EQ(lignes.value(1), "Fichier lu : la ligne 1 ne finit pas par CR LF");
    ASSERT_TRUE(f.fenêtre.Enregistrer(QString::fromStdString(dossier.Fichier("crlf.txt"))));
    EXPECT_EQ(f.fenêtre.Avertissements(), QStringList{"Rien à signaler."});
    EXPECT_EQ(Lire(dossier.Fichier("crlf.txt")), Lignes(Carte({"1", "1H2721", "111511"})));
}

// A FIFO in a level's place is refused at once, with its cause, as the game
// does; the level being drawn stays. Should the open ever wait on the FIFO
// again, a writer comes after 5 s so that the test fails instead of hanging.
TEST(FrmEditeur, UnFichierSpécialEstRefuséSansAttendre) {
    DossierTemporaire dossier;
    const std::string tube = dossier.Fichier("tube.txt");
    ASSERT_EQ(mkfifo(tube.c_str(), 0644), 0);
    std::atomic<bool> fini{false};
    std::thread secours([&] {
        for (int i = 0; i < 500 && !fini; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!fini) {
            const int fd = ::open(tube.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        }
    });
    Fenêtre f;
    f.fenêtre.LeDocument().Peindre(3, 3, CodeRoche);
    QString message;
    QTimer minuterie;
    QObject::connect(&minuterie, &QTimer::timeout, [&] {
        if (auto* boîte = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            message = boîte->text();
            boîte->accept();
        }
    });
    minuterie.start(5);
    QElapsedTimer chrono;
    chrono.start();
    EXPECT_FALSE(f.fenêtre.Ouvrir(QString::fromStdString(tube)));
    EXPECT_LT(chrono.elapsed(), 5000);
    fini = true;
    secours.join();
    EXPECT_TRUE(message.contains("tube.txt")) << message.toStdString();
    EXPECT_TRUE(message.contains("FIFO")) << message.toStdString();
    EXPECT_EQ(f.fenêtre.LeDocument().LePlan().Case(3, 3), CodeRoche);
}

TEST(FrmEditeur, RésoutUnPetitNiveauEtRejoueLaSolution) {
    DossierTemporaire dossier;
    ÉcrireFichier(dossier.Fichier("petit.txt"),
                  Lignes(Carte({"1", "1H2722221", "1222222221", "1111115111"})));
    Fenêtre f;
    ASSERT_TRUE(f.fenêtre.Ouvrir(QString::fromStdString(dossier.Fichier("petit.txt"))));
    f.Trouver<QPushButton>("CmdResoudre")->click();
    EXPECT_FALSE(f.Trouver<QPushButton>("CmdResoudre")->isEnabled());
    QElapsedTimer montre;
    montre.start();
    while (f.fenêtre.ScriptTrouvé().empty() && montre.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const std::string script = f.fenêtre.ScriptTrouvé();
    ASSERT_FALSE(script.empty()) << f.Trouver<QLabel>("EtiRecherche")->text().toStdString();
    EXPECT_TRUE(f.Trouver<QLabel>("EtiRecherche")->text().startsWith("Solution trouvée"));
    EXPECT_EQ(f.Trouver<QPlainTextEdit>("Script")->toPlainText().toStdString(), script);
    EXPECT_TRUE(f.Trouver<QPushButton>("CmdResoudre")->isEnabled());

    f.Trouver<QPushButton>("CmdRejouer")->click();
    EXPECT_EQ(f.fenêtre.LaScène().LeMode(), Scène::Mode::Rejeu);
    for (int pas = 0;
         pas <= PasDuMonde(script) && f.fenêtre.LaScène().LeMode() == Scène::Mode::Rejeu; ++pas)
        f.plateforme.Avancer(250);
    EXPECT_TRUE(f.Essai().startsWith("Gagné")) << f.Essai().toStdString();

    // A changed board cannot replay the old script.
    f.Trouver<QPushButton>("CmdArreter")->click();
    f.fenêtre.LeDocument().Peindre(9, 9, CodeRoche);
    EXPECT_FALSE(f.Trouver<QPushButton>("CmdRejouer")->isEnabled());
}

// Another level opened while a search runs: the search is stopped, and
// nothing of it is shown under the new level's name.
TEST(FrmEditeur, OuvrirUnAutreNiveauOublieLaRecherche) {
    DossierTemporaire dossier;
    ÉcrireFichier(dossier.Fichier("petit.txt"),
                  Lignes(Carte({"1", "1H2722221", "1222222221", "1111115111"})));
    Fenêtre f;
    ASSERT_TRUE(
        f.fenêtre.Ouvrir(QString::fromStdString(std::string(TOVIK_ASSETS) + "/Level 20.txt")));
    f.Trouver<QPushButton>("CmdResoudre")->click();
    ASSERT_FALSE(f.Trouver<QPushButton>("CmdResoudre")->isEnabled());
    ASSERT_TRUE(f.fenêtre.Ouvrir(QString::fromStdString(dossier.Fichier("petit.txt"))));
    EXPECT_TRUE(f.Trouver<QPushButton>("CmdResoudre")->isEnabled());
    QElapsedTimer montre;
    montre.start();
    while (montre.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(f.Trouver<QLabel>("EtiRecherche")->text(), "");
    EXPECT_TRUE(f.fenêtre.ScriptTrouvé().empty());
}

// A logout, kill or Ctrl+C during a search: the editor ends, and the
// search leaves nothing in the temporary folder.
TEST(FrmEditeur, UnSignalPendantUneRechercheNeLaisseRienDerrièreLui) {
    DossierTemporaire temporaire;
    const std::string ancien = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    setenv("TMPDIR", temporaire.Chemin().c_str(), 1);
    EXPECT_EXIT(
        {
            Fenêtre f;
            f.fenêtre.Ouvrir(QString::fromStdString(std::string(TOVIK_ASSETS) + "/Level 20.txt"));
            f.Trouver<QPushButton>("CmdResoudre")->click();
            QElapsedTimer montre;
            montre.start();
            while (montre.elapsed() < 1000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            std::fprintf(stderr, "avant:%d\n",
                         int(!std::filesystem::is_empty(temporaire.Chemin())));
            raise(SIGTERM);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1000);
        },
        ::testing::ExitedWithCode(128 + SIGTERM), "avant:1");
    if (ancien.empty())
        unsetenv("TMPDIR");
    else
        setenv("TMPDIR", ancien.c_str(), 1);
    EXPECT_TRUE(std::filesystem::is_empty(temporaire.Chemin()));
}

} // namespace
} // namespace tovik::test

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
