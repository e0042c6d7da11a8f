// The editor's window on Qt's offscreen platform: a shipped level opened,
// painted over with the mouse and undone, tried with the keys on the virtual
// clock, saved unchanged; a small level solved and its solution replayed.
#include "editor/fenetre.h"
#include "editor/panneau_recueil.h"
#include "tests/banc.h"
#include "tests/police_imposee.h"
#include "ui/plateau.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <optional>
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
        // The window's keys work in the active window only.
        fenêtre.activateWindow();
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
    EXPECT_EQ(f.fenêtre.LaPartieDEssai().LeJeu().Grille[2][2].Contenu, CodeJoueur);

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
    EXPECT_EQ(f.fenêtre.LaPartieDEssai().LeJeu().Grille[3][4].Contenu, CodeRoche);
    EXPECT_TRUE(f.fenêtre.isWindowModified());
    f.Trouver<QAction>("MnuAnnuler")->trigger();
    f.Trouver<QAction>("MnuAnnuler")->trigger();
    EXPECT_EQ(f.fenêtre.LeDocument().LePlan(), Plan::Lire(niveau));
    EXPECT_EQ(f.fenêtre.LaPartieDEssai().LeJeu().Grille[3][4].Contenu, CodeTerre);
    EXPECT_FALSE(f.fenêtre.isWindowModified());

    // Tried with the keys of its solution, at their times on the virtual clock.
    const std::int64_t départ = f.plateforme.Maintenant();
    f.Trouver<QPushButton>("CmdEssayer")->click();
    EXPECT_EQ(f.fenêtre.LaPartieDEssai().LeMode(), PartieDEssai::Mode::Essai);
    EXPECT_FALSE(f.Trouver<QAbstractButton>("CmdGenre6")->isEnabled());
    f.JouerÀLHeure(Lire(std::string(TOVIK_ASSETS) + "/solutions/Level 1.txt"), départ);
    EXPECT_EQ(f.fenêtre.LaPartieDEssai().LeMode(), PartieDEssai::Mode::Fini);
    EXPECT_TRUE(f.Essai().startsWith("Gagné")) << f.Essai().toStdString();
    f.Touche(Qt::Key_Escape); // not an arrow: the window's own shortcut, not the game
    f.Trouver<QPushButton>("CmdArreter")->click();
    EXPECT_EQ(f.fenêtre.LaPartieDEssai().LeMode(), PartieDEssai::Mode::Dessin);
    EXPECT_EQ(f.fenêtre.LaPartieDEssai().LeJeu().Grille[2][2].Contenu, CodeJoueur);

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
    // A click on the board gives the drawing back, and paints nothing.
    const Plan avant = f.fenêtre.LeDocument().LePlan();
    f.Souris(QEvent::MouseButtonPress, 5, 5);
    f.Souris(QEvent::MouseMove, 5, 6);
    f.Souris(QEvent::MouseButtonRelease, 5, 6);
    EXPECT_EQ(f.fenêtre.LaPartieDEssai().LeMode(), PartieDEssai::Mode::Dessin);
    EXPECT_EQ(f.fenêtre.LeDocument().LePlan(), avant);
    // The next one paints.
    f.Souris(QEvent::MouseButtonPress, 5, 5);
    f.Souris(QEvent::MouseButtonRelease, 5, 5);
    EXPECT_EQ(f.fenêtre.LeDocument().LePlan().Case(5, 5), f.fenêtre.GenreChoisi());
}

TEST(FrmEditeur, CeQueLeFichierDitEnTropEstSignaléJusquÀLEnregistrement) {
    DossierTemporaire dossier;
    std::string lf = Lignes(Carte({"1", "1H2721", "111511"}));
    for (std::size_t i; (i = lf.find("\r\n")) != std::string::npos;) lf.erase(i, 1);
    ÉcrireFichier(dossier.Fichier("lf.txt"), lf + "1x\n");
    Fenêtre f;
    ASSERT_TRUE(f.fenêtre.Ouvrir(QString::fromStdString(dossier.Fichier("lf.txt"))));
    // Twelve rows without CR, then a line of notes: named as notes, never as
    // a thirteenth row of unknown characters.
    const QString notes = "Notes après la rangée 12 : 1 ligne, que le jeu ne lit pas ; gardées "
                          "à l'enregistrement.";
    const QStringList lignes = f.fenêtre.Avertissements();
    EXPECT_EQ(lignes.size(), 13) << lignes.join("\n").toStdString();
    EXPECT_EQ(lignes.value(0), "Fichier lu : la ligne 1 ne finit pas par CR LF");
    EXPECT_EQ(lignes.value(12), notes);
    ASSERT_TRUE(f.fenêtre.Enregistrer(QString::fromStdString(dossier.Fichier("crlf.txt"))));
    EXPECT_EQ(f.fenêtre.Avertissements(), (QStringList{notes, "Rien à signaler."}));
    EXPECT_EQ(Lire(dossier.Fichier("crlf.txt")),
              Lignes(Carte({"1", "1H2721", "111511"})) + "1x\r\n");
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
    EXPECT_EQ(f.fenêtre.LaPartieDEssai().LeMode(), PartieDEssai::Mode::Rejeu);
    for (int pas = 0; pas <= PasDuMonde(script) &&
                      f.fenêtre.LaPartieDEssai().LeMode() == PartieDEssai::Mode::Rejeu;
         ++pas)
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

// ---- The drawing tools with the mouse and the keys ----

TEST(FrmEditeur, LesOutilsÀLaSourisEtAuClavier) {
    Fenêtre f;
    const Plan& plan = f.fenêtre.LeDocument().LePlan();
    // A kind's key is its level-file character; a tool's key is its letter.
    QTest::keyClick(&f.fenêtre, Qt::Key_6);
    EXPECT_EQ(f.fenêtre.GenreChoisi(), CodeRoche);
    QTest::keyClick(&f.fenêtre, Qt::Key_S);
    EXPECT_EQ(f.fenêtre.GenreChoisi(), CodeSerrure);
    QTest::keyClick(&f.fenêtre, Qt::Key_1);
    EXPECT_EQ(f.fenêtre.GenreChoisi(), CodeMetal);

    // A fast drag seen only at its two ends paints the whole row between.
    f.Souris(QEvent::MouseButtonPress, 3, 2);
    f.Souris(QEvent::MouseMove, 3, 17);
    f.Souris(QEvent::MouseButtonRelease, 3, 17);
    EXPECT_EQ(plan.Rangées()[2], std::string(18, '1'));

    // A rectangle follows the mouse: only its last shape stays, one change.
    QTest::keyClick(&f.fenêtre, Qt::Key_R);
    EXPECT_EQ(f.fenêtre.LesOutils().Choisi(), OutilsDeDessin::Outil::Rectangle);
    QTest::keyClick(&f.fenêtre, Qt::Key_4);
    const int changements = f.fenêtre.LeDocument().Historique().count();
    f.Souris(QEvent::MouseButtonPress, 5, 2);
    f.Souris(QEvent::MouseMove, 11, 9);
    f.Souris(QEvent::MouseMove, 7, 5);
    f.Souris(QEvent::MouseButtonRelease, 7, 5);
    EXPECT_EQ(plan.Rangées()[4].substr(0, 7), "1444422");
    EXPECT_EQ(plan.Rangées()[5].substr(0, 7), "1422422");
    EXPECT_EQ(plan.Rangées()[6].substr(0, 7), "1444422");
    EXPECT_EQ(plan.Rangées()[8].substr(0, 10), "1222222222");
    EXPECT_EQ(f.fenêtre.LeDocument().Historique().count(), changements + 1);

    // A fill inside it, with the right button: empty stays empty.
    QTest::keyClick(&f.fenêtre, Qt::Key_F);
    QTest::keyClick(&f.fenêtre, Qt::Key_3);
    f.Souris(QEvent::MouseButtonPress, 6, 3);
    f.Souris(QEvent::MouseButtonRelease, 6, 3);
    EXPECT_EQ(plan.Rangées()[5].substr(0, 7), "1433422");

    // Selected, copied, pasted at another corner, the paste undone.
    QTest::keyClick(&f.fenêtre, Qt::Key_E);
    f.Souris(QEvent::MouseButtonPress, 5, 2);
    f.Souris(QEvent::MouseMove, 7, 5);
    f.Souris(QEvent::MouseButtonRelease, 7, 5);
    ASSERT_TRUE(f.fenêtre.LesOutils().LaSélection().has_value());
    QTest::keyClick(&f.fenêtre, Qt::Key_C, Qt::ControlModifier);
    f.Souris(QEvent::MouseButtonPress, 8, 10);
    f.Souris(QEvent::MouseButtonRelease, 8, 10);
    const Plan avantCollage = plan;
    QTest::keyClick(&f.fenêtre, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(plan.Rangées()[8].substr(9, 4), "4334");
    EXPECT_EQ(f.fenêtre.LesOutils().LaSélection(), (Zone{{8, 10}, {10, 13}}));
    QTest::keyClick(&f.fenêtre, Qt::Key_Delete);
    EXPECT_EQ(plan.Rangées()[8].substr(9, 4), "2222");
    QTest::keyClick(&f.fenêtre, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&f.fenêtre, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(plan, avantCollage);
}

// The kind and the tool chosen are painted in a colour of their own, which
// no other button shows.
TEST(FrmEditeur, LeChoixSeVoitNettement) {
    Fenêtre f;
    auto jaune = [](QWidget* w) {
        const QImage i = w->grab().toImage();
        int n = 0;
        for (int y = 0; y < i.height(); ++y)
            for (int x = 0; x < i.width(); ++x) {
                const QColor c = i.pixelColor(x, y);
                n += c.red() > 230 && c.green() > 190 && c.green() < 230 && c.blue() < 110;
            }
        return double(n) / (i.width() * i.height());
    };
    for (const char* nom : {"CmdGenre3", "CmdOutilCrayon"}) {
        auto* choisi = f.Trouver<QAbstractButton>(nom);
        EXPECT_TRUE(choisi->isChecked()) << nom;
        EXPECT_GT(jaune(choisi), 0.3) << nom;
    }
    for (const char* nom : {"CmdGenre6", "CmdOutilRectangle"})
        EXPECT_LT(jaune(f.Trouver<QAbstractButton>(nom)), 0.01) << nom;
}

TEST(FrmEditeur, EssayerDIciSansChangerLeNiveau) {
    Fenêtre f;
    f.fenêtre.LeDocument().Peindre(2, 2, CodeJoueur);
    const Plan dessiné = f.fenêtre.LeDocument().LePlan();
    f.Trouver<QAction>("MnuEssayerDIci")->trigger();
    f.Souris(QEvent::MouseButtonPress, 6, 8);
    f.Souris(QEvent::MouseButtonRelease, 6, 8);
    EXPECT_EQ(f.fenêtre.LaPartieDEssai().LeMode(), PartieDEssai::Mode::Essai);
    EXPECT_EQ(f.fenêtre.LaPartieDEssai().LeJeu().Grille[6][8].Contenu, CodeJoueur);
    EXPECT_EQ(f.fenêtre.LaPartieDEssai().LeJeu().Grille[2][2].Contenu, CodeVide);
    EXPECT_EQ(f.fenêtre.LeDocument().LePlan(), dessiné);
    f.Trouver<QPushButton>("CmdArreter")->click();
    EXPECT_EQ(f.fenêtre.LaPartieDEssai().LeJeu().Grille[2][2].Contenu, CodeJoueur);
    EXPECT_EQ(f.fenêtre.LaPartieDEssai().LeJeu().Grille[6][8].Contenu, CodeVide);
    EXPECT_EQ(f.fenêtre.LeDocument().LePlan(), dessiné);
}

TEST(FrmEditeur, UnEssaiSansTovikLeDit) {
    Fenêtre f;
    f.Trouver<QPushButton>("CmdEssayer")->click();
    EXPECT_EQ(f.fenêtre.LaPartieDEssai().LeMode(), PartieDEssai::Mode::Dessin);
    EXPECT_TRUE(f.Essai().contains("pas de Tovik")) << f.Essai().toStdString();
}

// ---- The panels ----

// Undo and Redo keep their width, whatever they undo; the tooltip names it.
TEST(FrmEditeur, AnnulerEtRétablirGardentLeurLargeur) {
    Fenêtre f;
    auto* barre = f.Trouver<QToolBar>("BarreOutils");
    QWidget* annuler = barre->widgetForAction(f.Trouver<QAction>("MnuAnnuler"));
    QWidget* essayer = barre->widgetForAction(f.Trouver<QAction>("MnuEssayer"));
    ASSERT_TRUE(annuler && essayer);
    const int largeur = annuler->sizeHint().width(), où = essayer->x();
    QTest::keyClick(&f.fenêtre, Qt::Key_9);
    f.Souris(QEvent::MouseButtonPress, 4, 4);
    f.Souris(QEvent::MouseButtonRelease, 4, 4);
    QCoreApplication::processEvents();
    EXPECT_EQ(annuler->sizeHint().width(), largeur);
    EXPECT_EQ(essayer->x(), où);
    EXPECT_EQ(f.Trouver<QAction>("MnuAnnuler")->toolTip(), "Annuler : Crayon : Sektor (9)");
    EXPECT_EQ(f.Trouver<QAction>("MnuAnnuler")->text(), "&Annuler");
}

TEST(FrmEditeur, UnAvertissementCliquéEncadreSesCases) {
    Fenêtre f;
    Document& d = f.fenêtre.LeDocument();
    d.CommencerTrait("deux");
    d.Peindre(2, 2, CodeJoueur);
    d.FinirTrait();
    // A second Tovik is a drawing the painter refuses: the level is read so.
    DossierTemporaire dossier;
    ÉcrireFichier(dossier.Fichier("deux.txt"), Lignes(Carte({"1", "1H222H1", "1222761"})));
    ASSERT_TRUE(f.fenêtre.Ouvrir(QString::fromStdString(dossier.Fichier("deux.txt"))));
    auto* liste = f.Trouver<QListWidget>("Avertissements");
    QListWidgetItem* deux = nullptr;
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->text().contains("Tovik")) deux = liste->item(i);
    ASSERT_NE(deux, nullptr);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(deux).center());
    EXPECT_EQ(f.fenêtre.LesOutils().CasesMarquées(), (std::vector<Cellule>{{2, 2}, {2, 6}}));
    // Changing the board takes the frames away.
    d.Peindre(5, 5, CodeTerre);
    EXPECT_TRUE(f.fenêtre.LesOutils().CasesMarquées().empty());
}

// The longest text of the search, at the window's size on a 1024 x 768
// screen, is shown whole (scrolled if need be), never cut.
TEST(FrmEditeur, LesTextesDeLaRechercheSontEntiers) {
    Fenêtre f;
    f.fenêtre.resize(1024, 700);
    ASSERT_TRUE(
        f.fenêtre.Ouvrir(QString::fromStdString(std::string(TOVIK_ASSETS) + "/Level 20.txt")));
    f.Trouver<QSpinBox>("Limite")->setValue(1000);
    f.Trouver<QPushButton>("CmdResoudre")->click();
    QElapsedTimer montre;
    montre.start();
    while (f.fenêtre.LaRecherche().EnCours() || f.Trouver<QPushButton>("CmdAnnuler")->isEnabled())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The label, its box and the scrolling area each lay out in turn.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    auto* étiquette = f.Trouver<QLabel>("EtiRecherche");
    ASSERT_TRUE(étiquette->text().startsWith("Aucune solution")) << étiquette->text().toStdString();
    EXPECT_GE(étiquette->height(), étiquette->heightForWidth(étiquette->width()));
    EXPECT_LE(étiquette->width(),
              f.Trouver<QScrollArea>("DefilementRecherche")->viewport()->width());
}

// A result is marked out of date and cleared once the level changes; while
// a search runs, the level cannot be changed.
TEST(FrmEditeur, UnRésultatPérimeEtUneRechercheGardeLeNiveau) {
    DossierTemporaire dossier;
    ÉcrireFichier(dossier.Fichier("petit.txt"),
                  Lignes(Carte({"1", "1H2722221", "1222222221", "1111115111"})));
    Fenêtre f;
    ASSERT_TRUE(f.fenêtre.Ouvrir(QString::fromStdString(dossier.Fichier("petit.txt"))));
    f.Trouver<QPushButton>("CmdResoudre")->click();
    QElapsedTimer montre;
    montre.start();
    while (f.fenêtre.ScriptTrouvé().empty() && montre.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_FALSE(f.fenêtre.ScriptTrouvé().empty());
    f.Souris(QEvent::MouseButtonPress, 5, 5);
    f.Souris(QEvent::MouseButtonRelease, 5, 5);
    EXPECT_TRUE(f.Trouver<QLabel>("EtiRecherche")->text().startsWith("Le niveau a changé"));
    EXPECT_TRUE(f.Trouver<QPlainTextEdit>("Script")->toPlainText().isEmpty());
    EXPECT_FALSE(f.Trouver<QPushButton>("CmdRejouer")->isEnabled());
    // Undone, the level is the one searched again, but the result is gone.
    f.Trouver<QAction>("MnuAnnuler")->trigger();
    EXPECT_TRUE(f.fenêtre.ScriptTrouvé().empty());

    ASSERT_TRUE(
        f.fenêtre.Ouvrir(QString::fromStdString(std::string(TOVIK_ASSETS) + "/Level 20.txt")));
    const Plan avant = f.fenêtre.LeDocument().LePlan();
    f.Trouver<QPushButton>("CmdResoudre")->click();
    ASSERT_TRUE(f.fenêtre.LaRecherche().EnCours());
    f.Souris(QEvent::MouseButtonPress, 5, 5);
    f.Souris(QEvent::MouseMove, 5, 9);
    f.Souris(QEvent::MouseButtonRelease, 5, 9);
    f.Trouver<QAction>("MnuColler")->trigger();
    EXPECT_EQ(f.fenêtre.LeDocument().LePlan(), avant);
    EXPECT_FALSE(f.Trouver<QAction>("MnuAnnuler")->isEnabled());
    EXPECT_TRUE(f.fenêtre.statusBar()->currentMessage().contains("recherche est en cours"));
    EXPECT_TRUE(f.fenêtre.LaRecherche().EnCours());
    f.Trouver<QPushButton>("CmdAnnuler")->click();
    f.fenêtre.LaRecherche().Attendre();
}

TEST(FrmEditeur, AltEOuvreLÉdition) {
    Fenêtre f;
    QTest::keyClick(&f.fenêtre, Qt::Key_E, Qt::AltModifier);
    QCoreApplication::processEvents();
    auto* édition = f.Trouver<QMenu>("MenuEdition");
    EXPECT_TRUE(édition->isVisible());
    édition->close();
    // Every menu of the bar has its access key.
    for (QAction* a : f.fenêtre.menuBar()->actions())
        EXPECT_TRUE(a->text().contains('&')) << a->text().toStdString();
}

// The system fonts a Debian desktop may give the editor, at their usual size
// and with the text scaled to 125 %: a 1024 x 768 screen, less a 60 px panel,
// shows the whole window and the board at 24 px a cell whichever it is.
struct CasPolice {
    const char* famille;
    double points;
};

void PrintTo(const CasPolice& cas, std::ostream* os) { *os << cas.famille << " " << cas.points; }

class PolicesDuSystème : public ::testing::TestWithParam<CasPolice> {
  protected:
    void SetUp() override {
        police_.emplace(GetParam().famille, GetParam().points);
        ASSERT_TRUE(police_->Installée()) << police_->Trouvée().toStdString();
    }
    void TearDown() override { police_.reset(); }

  private:
    std::optional<PoliceImposée> police_;
};

TEST_P(PolicesDuSystème, LaFenêtreTientDans1024Sur768) {
    Fenêtre f;
    const QSize min = f.fenêtre.minimumSizeHint();
    EXPECT_LE(min.width(), 1024);
    EXPECT_LE(min.height(), 768 - 60);
    f.fenêtre.resize(1024, 768 - 60);
    QCoreApplication::processEvents();
    EXPECT_LE(f.fenêtre.width(), 1024);
    EXPECT_LE(f.fenêtre.height(), 768 - 60);
    EXPECT_GE(f.fenêtre.LePlateau().RectangleDuPlateau().width(), NbColonnes * 24);
    EXPECT_GE(f.fenêtre.LePlateau().RectangleDuPlateau().height(), NbLignes * 24);
}

INSTANTIATE_TEST_SUITE_P(
    FrmEditeur, PolicesDuSystème,
    ::testing::Values(CasPolice{"DejaVu Sans", 10}, CasPolice{"DejaVu Sans", 12.5},
                      CasPolice{"Liberation Sans", 10}, CasPolice{"Liberation Sans", 12.5},
                      CasPolice{"Nimbus Sans", 10}, CasPolice{"Nimbus Sans", 12.5}),
    [](const auto& info) {
        std::string nom;
        for (char c : std::string(info.param.famille))
            if (c != ' ') nom += c;
        return nom + (info.param.points > 10 ? "125" : "100");
    });

// The status bar names the cell under the mouse as it now is, a click's
// paint included; "Enregistrer sous" has its usual key on any desktop.
TEST(FrmEditeur, LaBarreDÉtatSuitLaCasePeinte) {
    Fenêtre f;
    // The mouse passes over a cell, no button held.
    QMouseEvent passe(QEvent::MouseMove, f.Centre(5, 5),
                      f.fenêtre.LePlateau().mapToGlobal(f.Centre(5, 5)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&f.fenêtre.LePlateau(), &passe);
    const QString avant = f.fenêtre.statusBar()->currentMessage();
    EXPECT_TRUE(avant.startsWith("Ligne 5, colonne 5 : ")) << avant.toStdString();
    EXPECT_FALSE(avant.contains("Rocher")) << avant.toStdString();
    f.Trouver<QToolButton>("CmdGenre6")->click();
    f.Souris(QEvent::MouseButtonPress, 5, 5);
    f.Souris(QEvent::MouseButtonRelease, 5, 5);
    EXPECT_EQ(f.fenêtre.LeDocument().LePlan().Case(5, 5), CodeRoche);
    EXPECT_TRUE(f.fenêtre.statusBar()->currentMessage().contains("Rocher"))
        << f.fenêtre.statusBar()->currentMessage().toStdString();
    EXPECT_EQ(f.Trouver<QAction>("MnuEnregistrerSous")->shortcut(),
              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
}

// ---- The pack ----

std::string Niveau(char marque) {
    return Lignes(Carte({"1", std::string("1H") + marque + "2751", "1222221", "1111111"}));
}

// A pack opened, its levels moved, added, copied, deleted, played: the open
// level follows its file, and the game is started on the pack, at the level
// open, without a shell.
TEST(FrmEditeur, UnRecueilDeBoutEnBout) {
    DossierTemporaire dossier;
    ÉcrireFichier(dossier.Fichier("Level 1.txt"), Niveau('3'));
    ÉcrireFichier(dossier.Fichier("Level 3.txt"), Niveau('4'));
    ÉcrireFichier(dossier.Fichier("notes.txt"), "pas un niveau");
    Fenêtre f;
    ASSERT_TRUE(f.fenêtre.OuvrirRecueil(QString::fromStdString(dossier.Chemin().string())));
    auto* liste = f.Trouver<QListWidget>("ListeRecueil");
    ASSERT_EQ(liste->count(), 2);
    EXPECT_EQ(liste->item(1)->text(), "Niveau 3");
    EXPECT_FALSE(liste->item(0)->icon().isNull());
    EXPECT_EQ(f.fenêtre.LeDocument().Chemin().toStdString(), dossier.Fichier("Level 1.txt"));
    EXPECT_EQ(liste->currentRow(), 0);

    // Moved down: the open level is now number 3, and saves there.
    f.Trouver<QPushButton>("CmdDescendreNiveau")->click();
    EXPECT_EQ(f.fenêtre.LeDocument().Chemin().toStdString(), dossier.Fichier("Level 3.txt"));
    EXPECT_EQ(LireFichierEntier(dossier.Fichier("Level 1.txt")), Niveau('4'));
    EXPECT_EQ(liste->currentRow(), 1);
    f.fenêtre.LeDocument().Peindre(3, 3, CodeRoche);
    f.Trouver<QAction>("MnuEnregistrer")->trigger();
    EXPECT_EQ(Plan::Lire(dossier.Fichier("Level 3.txt")).Case(3, 3), CodeRoche);
    EXPECT_EQ(LireFichierEntier(dossier.Fichier("Level 1.txt")), Niveau('4'));

    // Clicking a level opens it.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                      liste->visualItemRect(liste->item(0)).center());
    EXPECT_EQ(f.fenêtre.LeDocument().Chemin().toStdString(), dossier.Fichier("Level 1.txt"));

    // Added after the last, and opened.
    f.Trouver<QPushButton>("CmdAjouterNiveau")->click();
    EXPECT_EQ(f.fenêtre.LeDocument().Chemin().toStdString(), dossier.Fichier("Level 4.txt"));
    EXPECT_EQ(liste->count(), 3);
    EXPECT_EQ(LireFichierEntier(dossier.Fichier("Level 4.txt")), Plan::Encadré().Texte());

    // Played from here: the game beside the editor, on the pack, at level 4.
    QString programme;
    QStringList arguments;
    f.fenêtre.LeRecueil().lanceur = [&](const QString& p, const QStringList& a) {
        programme = p;
        arguments = a;
        return true;
    };
    f.Trouver<QPushButton>("CmdJouerRecueil")->click();
    EXPECT_EQ(programme, QCoreApplication::applicationDirPath() + "/tovik");
    EXPECT_EQ(arguments,
              (QStringList{"--niveaux", QString::fromStdString(dossier.Chemin().string()),
                           "--niveau", "4"}));

    // Deleted after a question, answered No then Yes; the next level opens.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                      liste->visualItemRect(liste->item(1)).center());
    ASSERT_EQ(f.fenêtre.LeDocument().Chemin().toStdString(), dossier.Fichier("Level 3.txt"));
    QString question;
    bool oui = false;
    QTimer réponse;
    QObject::connect(&réponse, &QTimer::timeout, [&] {
        if (auto* boîte = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            question = boîte->text();
            for (QAbstractButton* b : boîte->buttons())
                if (b->text() == (oui ? "&Supprimer" : "&Annuler")) b->click();
        }
    });
    réponse.start(5);
    f.Trouver<QPushButton>("CmdSupprimerNiveau")->click();
    EXPECT_TRUE(question.contains("Level 3.txt")) << question.toStdString();
    EXPECT_TRUE(std::filesystem::exists(dossier.Fichier("Level 3.txt")));
    oui = true;
    f.Trouver<QPushButton>("CmdSupprimerNiveau")->click();
    EXPECT_FALSE(std::filesystem::exists(dossier.Fichier("Level 3.txt")));
    EXPECT_EQ(f.fenêtre.LeDocument().Chemin().toStdString(), dossier.Fichier("Level 4.txt"));
    EXPECT_EQ(liste->count(), 2);
    EXPECT_TRUE(std::filesystem::exists(dossier.Fichier("notes.txt")));
}

// The game's own levels open as a pack that cannot be changed: its buttons
// are off, Ctrl+S asks for a copy elsewhere, and no save lands in its folder.
TEST(FrmEditeur, LesNiveauxDuJeuNeSeModifientPas) {
    DossierTemporaire jeu, ailleurs;
    std::filesystem::copy(TOVIK_ASSETS, jeu.Chemin(), std::filesystem::copy_options::recursive);
    const std::string original = Lire(jeu.Fichier("Level 2.txt"));
    PlateformeVirtuelle plateforme{jeu.Chemin().string()};
    FrmEditeur fenêtre{plateforme};
    fenêtre.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(fenêtre.Ouvrir(QString::fromStdString(jeu.Fichier("Level 2.txt"))));
    auto* panneau = fenêtre.findChild<PanneauRecueil*>("PanneauRecueil");
    ASSERT_NE(panneau, nullptr);
    EXPECT_TRUE(panneau->LectureSeule());
    EXPECT_TRUE(fenêtre.findChild<QLabel*>("EtiRecueil")->text().contains("lecture seule"));
    for (QAction* a :
         {panneau->ActionAjouter(), panneau->ActionDupliquer(), panneau->ActionSupprimer(),
          panneau->ActionMonter(), panneau->ActionDescendre()})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    fenêtre.LeDocument().Peindre(3, 3, CodeRoche);

    // Saved: the dialog opens away from the game's folder; a name in that
    // folder is refused, another is the copy.
    QString proposé, refus;
    std::string choix = jeu.Fichier("Level 21.txt");
    QTimer réponse;
    QObject::connect(&réponse, &QTimer::timeout, [&] {
        QWidget* modale = QApplication::activeModalWidget();
        if (auto* d = qobject_cast<QFileDialog*>(modale)) {
            proposé = d->directory().absolutePath();
            d->selectFile(QString::fromStdString(choix));
            QMetaObject::invokeMethod(d, "accept");
        } else if (auto* b = qobject_cast<QMessageBox*>(modale)) {
            if (b->objectName() == "BoîteNiveauDuJeu") {
                for (QAbstractButton* x : b->buttons())
                    if (x->text() == "Enregistrer ce &niveau sous…") x->click();
                return;
            }
            refus = b->text();
            b->accept();
        }
    });
    réponse.start(5);
    fenêtre.findChild<QAction*>("MnuEnregistrer")->trigger();
    EXPECT_NE(proposé.toStdString(), jeu.Chemin().string());
    EXPECT_TRUE(refus.contains("Les niveaux du jeu ne se modifient pas")) << refus.toStdString();
    EXPECT_FALSE(std::filesystem::exists(jeu.Fichier("Level 21.txt")));
    choix = ailleurs.Fichier("ma copie.txt");
    fenêtre.findChild<QAction*>("MnuEnregistrer")->trigger();
    EXPECT_EQ(Plan::Lire(ailleurs.Fichier("ma copie.txt")).Case(3, 3), CodeRoche);
    EXPECT_EQ(Lire(jeu.Fichier("Level 2.txt")), original);
}

// "Enregistrer sous" offers the pack's next level, and adds ".txt" to a
// name typed without it.
TEST(FrmEditeur, EnregistrerSousProposeLeNiveauSuivantEtAjouteTxt) {
    DossierTemporaire dossier;
    ÉcrireFichier(dossier.Fichier("Level 1.txt"), Niveau('3'));
    ÉcrireFichier(dossier.Fichier("Level 2.txt"), Niveau('4'));
    Fenêtre f;
    ASSERT_TRUE(f.fenêtre.OuvrirRecueil(QString::fromStdString(dossier.Chemin().string())));
    QString proposé;
    QString nom = "";
    QTimer réponse;
    QObject::connect(&réponse, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            proposé = d->selectedFiles().value(0);
            if (!nom.isEmpty()) d->selectFile(nom);
            QMetaObject::invokeMethod(d, "accept");
        }
    });
    réponse.start(5);
    f.Trouver<QAction>("MnuEnregistrerSous")->trigger();
    EXPECT_EQ(proposé.toStdString(), dossier.Fichier("Level 3.txt"));
    EXPECT_TRUE(std::filesystem::exists(dossier.Fichier("Level 3.txt")));
    EXPECT_EQ(f.Trouver<QListWidget>("ListeRecueil")->count(), 3);
    nom = "mon niveau";
    f.Trouver<QAction>("MnuEnregistrerSous")->trigger();
    EXPECT_TRUE(std::filesystem::exists(dossier.Fichier("mon niveau.txt")));
    EXPECT_EQ(f.fenêtre.LeDocument().Chemin().toStdString(), dossier.Fichier("mon niveau.txt"));
    EXPECT_EQ(FrmEditeur::AvecExtension("/a/b.TXT"), "/a/b.TXT");
    EXPECT_EQ(FrmEditeur::AvecExtension("/a/niveau.v2"), "/a/niveau.v2.txt");
}

// A file opened by mistake (a big file whose start reads as a level) is
// never written over: Ctrl+S says why and offers "Enregistrer sous", which
// keeps the drawing in a file of its own.
TEST(FrmEditeur, NÉcraseJamaisUnFichierLuEnPartie) {
    DossierTemporaire dossier;
    const std::string grand = dossier.Fichier("film.txt"), copie = dossier.Fichier("copie.txt");
    const std::string contenu = Lignes(Carte({"1H2721", "111511"})) + std::string(200000, 'x');
    ÉcrireFichier(grand, contenu);
    Fenêtre f;
    ASSERT_TRUE(f.fenêtre.Ouvrir(QString::fromStdString(grand)));
    f.fenêtre.LeDocument().Peindre(3, 3, CodeRoche);
    for (const bool sous : {false, true}) {
        QString refus;
        QTimer réponse;
        QObject::connect(&réponse, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (auto* boîte = qobject_cast<QMessageBox*>(w);
                boîte && boîte->objectName() == "BoîteRefus") {
                refus = boîte->text();
                for (QAbstractButton* b : boîte->buttons())
                    if (b->text() == (sous ? "Enregistrer &sous…" : "&Annuler")) b->click();
            } else if (auto* d = qobject_cast<QFileDialog*>(w)) {
                d->selectFile(QString::fromStdString(copie));
                QMetaObject::invokeMethod(d, "accept");
            }
        });
        réponse.start(5);
        f.Trouver<QAction>("MnuEnregistrer")->trigger();
        réponse.stop();
        EXPECT_TRUE(refus.contains("film.txt")) << refus.toStdString();
        EXPECT_TRUE(refus.contains("plus de 64 Ko")) << refus.toStdString();
        EXPECT_EQ(LireFichierEntier(grand), contenu);
        EXPECT_EQ(f.fenêtre.LeDocument().Modifié(), !sous);
    }
    EXPECT_EQ(LireFichierEntier(copie), f.fenêtre.LeDocument().LePlan().Texte());
    EXPECT_EQ(f.fenêtre.LeDocument().Chemin().toStdString(), copie);
}

// A name the system holds in bytes that are not UTF-8 reaches the editor
// changed; it is said so, not called missing.
TEST(FrmEditeur, UnNomQuiNEstPasUtf8LeDit) {
    DossierTemporaire dossier;
    ÉcrireFichier(dossier.Fichier("niv\xE9.txt"), Lignes(Carte({"H"})));
    Fenêtre f;
    QString message;
    QTimer réponse;
    QObject::connect(&réponse, &QTimer::timeout, [&] {
        if (auto* boîte = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            message = boîte->text();
            boîte->accept();
        }
    });
    réponse.start(5);
    // What a file dialog gives for that name.
    const QString nom = QString::fromStdString(dossier.Chemin().string()) + "/niv\uFFFD.txt";
    EXPECT_FALSE(f.fenêtre.Ouvrir(nom));
    EXPECT_TRUE(message.contains("n'est pas du texte UTF-8")) << message.toStdString();
    EXPECT_FALSE(message.contains("introuvable")) << message.toStdString();
}

// ---- Packs: the highlighted level, repairs, notes, pack files, the check ----

// Answers the boxes and dialogs a command opens, as they come.
struct Répondeur {
    QTimer minuterie;
    std::function<void(QWidget*)> répondre;
    explicit Répondeur(std::function<void(QWidget*)> r) : répondre(std::move(r)) {
        QObject::connect(&minuterie, &QTimer::timeout, [this] {
            if (QWidget* w = QApplication::activeModalWidget()) répondre(w);
        });
        minuterie.start(5);
    }
};

bool Cliquer(QWidget* w, const QString& texte) {
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (b->text() == texte && b->isVisible()) {
            b->click();
            return true;
        }
    return false;
}

void CliquerLigne(QListWidget* liste, int ligne) {
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                      liste->visualItemRect(liste->item(ligne)).center());
}

std::string DixRangées() {
    std::vector<std::string> r = Carte({"1H2751"});
    r.resize(10);
    return Lignes(r);
}

// After a click on an unreadable level, the buttons act on it: "Supprimer"
// names it, "Texte…" shows its file and saves it back only once it reads as
// a level. After "Nouveau", no level is highlighted and none is offered.
TEST(FrmEditeur, LesBoutonsAgissentSurLeNiveauEnSurbrillance) {
    DossierTemporaire dossier;
    ÉcrireFichier(dossier.Fichier("Level 1.txt"), Niveau('3'));
    ÉcrireFichier(dossier.Fichier("Level 2.txt"), DixRangées());
    ÉcrireFichier(dossier.Fichier("Level 3.txt"), Niveau('4'));
    Fenêtre f;
    PanneauRecueil& panneau = f.fenêtre.LeRecueil();
    ASSERT_TRUE(f.fenêtre.OuvrirRecueil(QString::fromStdString(dossier.Chemin().string())));
    auto* liste = f.Trouver<QListWidget>("ListeRecueil");
    EXPECT_TRUE(liste->item(1)->text().contains("illisible"));
    CliquerLigne(liste, 1);
    EXPECT_EQ(f.fenêtre.LeDocument().Chemin().toStdString(), dossier.Fichier("Level 1.txt"));
    EXPECT_EQ(panneau.NuméroChoisi(), 2);
    EXPECT_TRUE(f.Trouver<QLabel>("EtiNiveauChoisi")->text().contains("ne se lit pas"));
    EXPECT_TRUE(panneau.ActionSupprimer()->isEnabled());
    EXPECT_FALSE(panneau.ActionDupliquer()->isEnabled());

    QString question;
    {
        Répondeur r([&](QWidget* w) {
            if (auto* b = qobject_cast<QMessageBox*>(w)) {
                question = b->text();
                Cliquer(b, "&Annuler");
            }
        });
        f.Trouver<QPushButton>("CmdSupprimerNiveau")->click();
    }
    EXPECT_TRUE(question.contains("niveau 2") && question.contains("Level 2.txt"))
        << question.toStdString();
    EXPECT_TRUE(std::filesystem::exists(dossier.Fichier("Level 2.txt")));

    // Repaired as text: eleven rows are refused with the reader's word, twelve saved.
    QString montré, faute;
    int essais = 0;
    {
        Répondeur r([&](QWidget* w) {
            auto* texte = w->findChild<QPlainTextEdit*>("TexteARéparer");
            if (!texte) return;
            if (essais == 0) montré = texte->toPlainText();
            std::vector<std::string> rangées = Carte({"1H2751", "1", "15"});
            if (essais == 0) rangées.resize(11);
            std::string sansCr;
            for (char c : Lignes(rangées))
                if (c != '\r') sansCr += c;
            texte->setPlainText(QString::fromStdString(sansCr));
            ++essais;
            Cliquer(w, "&Enregistrer");
            if (essais == 1) faute = w->findChild<QLabel*>("EtiFauteDuTexte")->text();
        });
        f.Trouver<QPushButton>("CmdReparerNiveau")->click();
    }
    EXPECT_EQ(montré.toStdString().substr(0, 18), Carte({"1H2751"})[0]);
    EXPECT_TRUE(faute.startsWith("Pas enregistré")) << faute.toStdString();
    EXPECT_EQ(essais, 2);
    EXPECT_EQ(LireFichierEntier(dossier.Fichier("Level 2.txt")),
              Lignes(Carte({"1H2751", "1", "15"})));
    EXPECT_EQ(f.fenêtre.LeDocument().Chemin().toStdString(), dossier.Fichier("Level 2.txt"));
    EXPECT_FALSE(liste->item(1)->text().contains("illisible"));

    // A new level: nothing highlighted, nothing to delete.
    f.Trouver<QAction>("MnuNouveau")->trigger();
    EXPECT_EQ(panneau.NuméroChoisi(), 0);
    EXPECT_FALSE(panneau.ActionSupprimer()->isEnabled());
    EXPECT_FALSE(panneau.ActionMonter()->isEnabled());

    // An unreadable level removed: only its file goes.
    ÉcrireFichier(dossier.Fichier("Level 3.txt"), DixRangées());
    panneau.Actualiser();
    CliquerLigne(liste, 2);
    EXPECT_EQ(panneau.NuméroChoisi(), 3);
    {
        Répondeur r([&](QWidget* w) {
            if (auto* b = qobject_cast<QMessageBox*>(w)) Cliquer(b, "&Supprimer");
        });
        f.Trouver<QPushButton>("CmdSupprimerNiveau")->click();
    }
    EXPECT_FALSE(std::filesystem::exists(dossier.Fichier("Level 3.txt")));
    EXPECT_TRUE(std::filesystem::exists(dossier.Fichier("Level 1.txt")));
    EXPECT_TRUE(std::filesystem::exists(dossier.Fichier("Level 2.txt")));
    EXPECT_EQ(liste->count(), 2);
}

// Every pack command on the game's own folder, called as the buttons call
// them even when they are off: the twenty levels and every file beside them
// stay byte for byte as they ship.
TEST(FrmEditeur, LesNiveauxDuJeuRestentOctetPourOctet) {
    DossierTemporaire jeu, ailleurs;
    std::filesystem::copy(TOVIK_ASSETS, jeu.Chemin(), std::filesystem::copy_options::recursive);
    auto instantané = [&jeu] {
        std::map<std::string, std::string> r;
        for (const auto& e : std::filesystem::recursive_directory_iterator(jeu.Chemin()))
            if (e.is_regular_file()) r[e.path().string()] = LireFichierEntier(e.path().string());
        return r;
    };
    const auto avant = instantané();
    PlateformeVirtuelle plateforme{jeu.Chemin().string()};
    FrmEditeur fenêtre{plateforme};
    fenêtre.show();
    QCoreApplication::processEvents();
    PanneauRecueil& p = fenêtre.LeRecueil();
    ASSERT_TRUE(fenêtre.Ouvrir(QString::fromStdString(jeu.Fichier("Level 2.txt"))));
    ASSERT_TRUE(p.LectureSeule());
    // Whatever is asked: yes, saved, this name.
    Répondeur r([&](QWidget* w) {
        if (auto* t = w->findChild<QPlainTextEdit*>("TexteARéparer")) {
            t->setPlainText(QString::fromStdString(Lignes(Carte({"1H2751"}))));
            Cliquer(w, "&Enregistrer");
        } else if (auto* d = qobject_cast<QFileDialog*>(w)) {
            d->selectFile(QString::fromStdString(jeu.Fichier("Level 21.txt")));
            QMetaObject::invokeMethod(d, "accept");
        } else if (auto* b = qobject_cast<QMessageBox*>(w)) {
            if (!Cliquer(b, "&Supprimer") && !Cliquer(b, "Enregistrer ce &niveau sous…"))
                b->accept();
        } else if (auto* d = qobject_cast<QDialog*>(w)) {
            d->reject();
        }
    });
    p.choisirFichier = [&jeu](const QString&) {
        return QString::fromStdString(jeu.Fichier("copie.tovik"));
    };
    p.choisirDossier = [&jeu](const QString&) {
        return QString::fromStdString(jeu.Chemin().string());
    };
    const std::vector<std::pair<const char*, std::function<void()>>> commandes = {
        {"Ajouter", [&] { p.Ajouter(); }},
        {"Dupliquer", [&] { p.Dupliquer(); }},
        {"Monter", [&] { p.Monter(); }},
        {"Descendre", [&] { p.Descendre(); }},
        {"Supprimer", [&] { p.Supprimer(); }},
        {"Texte", [&] { p.Réparer(); }},
        {"EnDossier", [&] { p.EnregistrerEnDossier(); }},
        {"EnFichier", [&] { p.EnregistrerEnFichier(); }},
        {"Titre",
         [&] {
             auto* t = fenêtre.findChild<QLineEdit*>("EditTitreRecueil");
             t->setText("Autre");
             emit t->editingFinished();
         }},
        {"Nom",
         [&] {
             auto* t = fenêtre.findChild<QLineEdit*>("EditNomNiveau");
             t->setText("Autre");
             emit t->editingFinished();
         }},
        {"Enregistrer",
         [&] {
             fenêtre.LeDocument().Peindre(3, 3, CodeRoche);
             fenêtre.findChild<QAction*>("MnuEnregistrer")->trigger();
         }},
        {"EnregistrerSous", [&] { fenêtre.findChild<QAction*>("MnuEnregistrerSous")->trigger(); }},
    };
    for (const auto& [nom, commande] : commandes) {
        p.Choisir(2);
        ASSERT_EQ(p.NuméroChoisi(), 2) << nom;
        commande();
        EXPECT_TRUE(instantané() == avant) << nom;
        EXPECT_TRUE(p.LectureSeule()) << nom;
    }
}

// Notes after row 12 are named as notes, never unknown characters, and a
// save keeps them.
TEST(FrmEditeur, LesNotesAprèsLaDouzièmeRangéeSontGardées) {
    DossierTemporaire dossier;
    const std::string chemin = dossier.Fichier("notes.txt");
    ÉcrireFichier(chemin, Niveau('3') + "À faire : une clé\r\nxyz?\r\n");
    Fenêtre f;
    ASSERT_TRUE(f.fenêtre.Ouvrir(QString::fromStdString(chemin)));
    const QStringList lignes = f.fenêtre.Avertissements();
    EXPECT_TRUE(lignes.filter("Notes après la rangée 12 : 2 lignes").size() == 1)
        << lignes.join("|").toStdString();
    EXPECT_TRUE(lignes.filter("inconnu").isEmpty()) << lignes.join("|").toStdString();
    EXPECT_TRUE(lignes.filter("au lieu de 12").isEmpty()) << lignes.join("|").toStdString();
    f.fenêtre.LeDocument().Peindre(3, 3, CodeRoche);
    f.Trouver<QAction>("MnuEnregistrer")->trigger();
    const std::string écrit = LireFichierEntier(chemin);
    EXPECT_EQ(écrit, f.fenêtre.LeDocument().LePlan().Texte() + "À faire : une clé\r\nxyz?\r\n");
    EXPECT_FALSE(f.fenêtre.LeDocument().Modifié());
}

// A pack file opened, its level saved into it, its title given, its levels
// reordered, then saved as a folder and as a file again: the same levels.
TEST(FrmEditeur, UnFichierDeRecueilDeBoutEnBout) {
    DossierTemporaire dossier, copie;
    const std::string chemin = dossier.Fichier("essais.tovik");
    FichierRecueil contenu;
    contenu.titre = "Essais";
    for (char m : {'3', '4'}) {
        std::vector<std::string> rangées;
        std::istringstream lignes(Niveau(m));
        for (std::string l; std::getline(lignes, l);) rangées.push_back(l.substr(0, 18));
        contenu.niveaux.push_back({std::string("N") + m, rangées, {{"Note", "à voir"}}});
    }
    FichierRecueilÉdité::Créer(chemin, contenu);
    Fenêtre f;
    PanneauRecueil& p = f.fenêtre.LeRecueil();
    ASSERT_TRUE(f.fenêtre.Ouvrir(QString::fromStdString(chemin)));
    EXPECT_EQ(f.fenêtre.LeDocument().NuméroDansLeFichier(), 1);
    EXPECT_EQ(f.Trouver<QLineEdit>("EditTitreRecueil")->text(), "Essais");
    EXPECT_EQ(f.Trouver<QListWidget>("ListeRecueil")->item(1)->text(), "2. N4");
    EXPECT_TRUE(f.fenêtre.windowTitle().contains("niveau 1 du recueil « Essais »"));

    f.fenêtre.LeDocument().Peindre(3, 3, CodeRoche);
    f.Trouver<QAction>("MnuEnregistrer")->trigger();
    EXPECT_FALSE(f.fenêtre.LeDocument().Modifié());
    FichierRecueil lu = LireFichierRecueil(chemin);
    EXPECT_EQ(lu.niveaux[0].rangées[2][2], '6');
    EXPECT_EQ(lu.niveaux[0].Champ("Note"), "à voir");
    EXPECT_EQ(lu.niveaux[1].rangées, contenu.niveaux[1].rangées);

    auto* titre = f.Trouver<QLineEdit>("EditTitreRecueil");
    titre->setText("Les grottes");
    emit titre->editingFinished();
    auto* auteur = f.Trouver<QLineEdit>("EditAuteurRecueil");
    auteur->setText("Zoé");
    emit auteur->editingFinished();
    EXPECT_EQ(LireFichierRecueil(chemin).titre, "Les grottes");
    EXPECT_EQ(LireFichierRecueil(chemin).auteur, "Zoé");

    // Level 1 highlighted and moved down: the open level follows it.
    f.Trouver<QPushButton>("CmdDescendreNiveau")->click();
    EXPECT_EQ(f.fenêtre.LeDocument().NuméroDansLeFichier(), 2);
    EXPECT_EQ(LireFichierRecueil(chemin).niveaux[1].nom, "N3");

    p.choisirDossier = [&copie](const QString&) {
        return QString::fromStdString(copie.Chemin().string());
    };
    ASSERT_TRUE(p.EnregistrerEnDossier());
    EXPECT_EQ(f.fenêtre.LeDocument().Chemin().toStdString(), copie.Fichier("Level 2.txt"));
    EXPECT_EQ(LireFichierEntier(copie.Fichier("Level 1.txt")), Niveau('4') + "à voir\r\n");
    EXPECT_EQ(Plan::Lire(copie.Fichier("Level 2.txt")).Case(3, 3), CodeRoche);

    const std::string retour = dossier.Fichier("retour.tovik");
    p.choisirFichier = [&retour](const QString&) { return QString::fromStdString(retour); };
    ASSERT_TRUE(p.EnregistrerEnFichier());
    const FichierRecueil relu = LireFichierRecueil(retour);
    ASSERT_EQ(relu.niveaux.size(), 2u);
    EXPECT_EQ(relu.niveaux[0].rangées, LireFichierRecueil(chemin).niveaux[0].rangées);
    EXPECT_EQ(relu.niveaux[1].rangées, LireFichierRecueil(chemin).niveaux[1].rangées);
    EXPECT_EQ(f.fenêtre.LeDocument().NuméroDansLeFichier(), 2);
    EXPECT_EQ(f.fenêtre.LeDocument().Chemin().toStdString(), retour);

    // The level before the open one deleted: the open one, the file's last,
    // takes its number.
    const Plan ouvert = f.fenêtre.LeDocument().LePlan();
    p.Choisir(1);
    {
        Répondeur r([](QWidget* w) {
            if (auto* b = qobject_cast<QMessageBox*>(w)) Cliquer(b, "&Supprimer");
        });
        f.Trouver<QPushButton>("CmdSupprimerNiveau")->click();
    }
    ASSERT_EQ(LireFichierRecueil(retour).niveaux.size(), 1u);
    EXPECT_EQ(f.fenêtre.LeDocument().NuméroDansLeFichier(), 1);
    EXPECT_EQ(p.NuméroCourant(), 1);
    EXPECT_EQ(f.fenêtre.LeDocument().LePlan(), ouvert);
    EXPECT_EQ(LireFichierRecueil(retour).niveaux[0].rangées, ouvert.Rangées());
}

// One of the game's levels changed, then "Copier le recueil": a pack file of
// the designer's own with the twenty levels, the change in its place.
TEST(FrmEditeur, UnNiveauDuJeuChangéSeCopieAvecSonRecueil) {
    DossierTemporaire jeu, ailleurs;
    std::filesystem::copy(TOVIK_ASSETS, jeu.Chemin(), std::filesystem::copy_options::recursive);
    PlateformeVirtuelle plateforme{jeu.Chemin().string()};
    FrmEditeur fenêtre{plateforme};
    fenêtre.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(fenêtre.Ouvrir(QString::fromStdString(jeu.Fichier("Level 2.txt"))));
    fenêtre.LeDocument().Peindre(3, 3, CodeRoche);
    const std::string copie = ailleurs.Fichier("mes niveaux.tovik");
    fenêtre.LeRecueil().choisirFichier = [&copie](const QString& proposé) {
        EXPECT_TRUE(proposé.endsWith(".tovik")) << proposé.toStdString();
        return QString::fromStdString(copie);
    };
    Répondeur r([](QWidget* w) {
        if (auto* b = qobject_cast<QMessageBox*>(w)) Cliquer(b, "&Copier le recueil…");
    });
    fenêtre.findChild<QAction*>("MnuEnregistrer")->trigger();
    const FichierRecueil lu = LireFichierRecueil(copie);
    ASSERT_EQ(lu.niveaux.size(), 20u);
    EXPECT_EQ(lu.niveaux[1].rangées[2][2], '6');
    EXPECT_EQ(lu.niveaux[2].rangées, Plan::Lire(jeu.Fichier("Level 3.txt")).Rangées());
    EXPECT_FALSE(lu.titre.empty());
    EXPECT_FALSE(fenêtre.LeDocument().Modifié());
    EXPECT_EQ(fenêtre.LeDocument().NuméroDansLeFichier(), 2);
    EXPECT_FALSE(fenêtre.LeRecueil().LectureSeule());
    EXPECT_NE(Plan::Lire(jeu.Fichier("Level 2.txt")).Case(3, 3), CodeRoche);
}

// "Vérifier le recueil" on a tiny pack file: the winnable level proved, its
// solution kept in the file and replayable, the other told; a check of a
// level too big to finish is cancelled and keeps nothing.
TEST(FrmEditeur, VérifierLeRecueil) {
    DossierTemporaire dossier;
    const std::string chemin = dossier.Fichier("petit.tovik");
    FichierRecueil contenu;
    contenu.niveaux = {{"gagnable", Carte({"1", "1H2722221", "1222222221", "1111115111"}), {}},
                       {"perdu", Carte({"1", "1H2222221", "1222222271", "1111115111"}), {}}};
    FichierRecueilÉdité::Créer(chemin, contenu);
    Fenêtre f;
    PanneauRecueil& p = f.fenêtre.LeRecueil();
    ASSERT_TRUE(f.fenêtre.OuvrirRecueil(QString::fromStdString(chemin)));
    f.Trouver<QPushButton>("CmdVerifierRecueil")->click();
    EXPECT_TRUE(f.Trouver<QProgressBar>("ProgresVerification")->isVisible());
    EXPECT_TRUE(f.Trouver<QPushButton>("CmdAnnulerVerification")->isVisible());
    p.FinirLaVérification();
    EXPECT_FALSE(f.Trouver<QProgressBar>("ProgresVerification")->isVisible());
    ASSERT_NE(p.Verdict(1), nullptr);
    EXPECT_EQ(p.Verdict(1)->issue, VerdictDeNiveau::Issue::Prouvé);
    ASSERT_NE(p.Verdict(2), nullptr);
    EXPECT_EQ(p.Verdict(2)->issue, VerdictDeNiveau::Issue::SansSolution);
    const QString dit = f.Trouver<QLabel>("EtiVerification")->text();
    EXPECT_TRUE(dit.contains("1 niveau(x) sur 2") && dit.contains("Niveau 2 : aucune solution"))
        << dit.toStdString();
    const FichierRecueil lu = LireFichierRecueil(chemin);
    EXPECT_EQ(lu.niveaux[0].Champ("Solution"), p.Verdict(1)->script);
    EXPECT_EQ(lu.niveaux[1].Champ("Solution"), "");
    // The open level's solution is there to replay, now and when it opens again.
    EXPECT_TRUE(f.Trouver<QPushButton>("CmdRejouer")->isEnabled());
    ASSERT_TRUE(f.fenêtre.OuvrirNiveau(2));
    EXPECT_FALSE(f.Trouver<QPushButton>("CmdRejouer")->isEnabled());
    ASSERT_TRUE(f.fenêtre.OuvrirNiveau(1));
    EXPECT_TRUE(f.Trouver<QPushButton>("CmdRejouer")->isEnabled());
    EXPECT_EQ(f.fenêtre.ScriptTrouvé(), lu.niveaux[0].Champ("Solution"));
    // Checked again: proved by its kept solution.
    f.Trouver<QPushButton>("CmdVerifierRecueil")->click();
    p.FinirLaVérification();
    EXPECT_EQ(p.Verdict(1)->issue, VerdictDeNiveau::Issue::DéjàProuvé);

    // Cancelled on a level too big to search here.
    const std::string grand = dossier.Fichier("grand.tovik");
    FichierRecueil gros;
    gros.niveaux = {
        {"vingt", Plan::Lire(std::string(TOVIK_ASSETS) + "/Level 20.txt").Rangées(), {}}};
    FichierRecueilÉdité::Créer(grand, gros);
    ASSERT_TRUE(f.fenêtre.OuvrirRecueil(QString::fromStdString(grand)));
    f.Trouver<QPushButton>("CmdVerifierRecueil")->click();
    EXPECT_TRUE(p.VérificationEnCours());
    EXPECT_FALSE(p.ActionSupprimer()->isEnabled());
    f.Trouver<QPushButton>("CmdAnnulerVerification")->click();
    p.FinirLaVérification();
    EXPECT_TRUE(f.Trouver<QLabel>("EtiVerification")->text().contains("annulée"));
    EXPECT_EQ(p.Verdict(1), nullptr);
    EXPECT_EQ(LireFichierRecueil(grand).niveaux[0].Champ("Solution"), "");
}

// Ctrl+Shift+S, typed, opens "Enregistrer sous" on whatever platform runs
// the tests (offscreen, or an X server without a desktop).
TEST(FrmEditeur, CtrlMajSOuvreEnregistrerSous) {
    Fenêtre f;
    bool ouvert = false;
    Répondeur r([&](QWidget* w) {
        if (auto* d = qobject_cast<QFileDialog*>(w);
            d && d->objectName() == "DialogueEnregistrer") {
            ouvert = true;
            d->reject();
        }
    });
    // A window's keys work once it is active, which an X server says later.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.fenêtre));
    QTest::keyClick(&f.fenêtre.LePlateau(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(ouvert);
}

} // namespace
} // namespace tovik::test

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
