// The real main window on Qt's offscreen platform, on a copy of the game's
// files.
#include "platform/qt/affichage.h"
#include "tests/banc.h"
#include "tests/police_imposee.h"
#include "ui/form1.h"
#include "ui/splash.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontInfo>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <optional>

namespace tovik::test {
namespace {

// Acts on the next modal box of type B once it is open.
template <class B> void QuandLaBoîteSOuvre(std::function<void(B*)> action) {
    auto* minuterie = new QTimer;
    QObject::connect(minuterie, &QTimer::timeout, [minuterie, action] {
        if (auto* boîte = qobject_cast<B*>(QApplication::activeModalWidget())) {
            minuterie->stop();
            minuterie->deleteLater();
            action(boîte);
        }
    });
    minuterie->start(5);
}

void RépondreÀLaSaisie(const QString& texte) {
    QuandLaBoîteSOuvre<QInputDialog>([texte](QInputDialog* boîte) {
        boîte->setTextValue(texte);
        boîte->accept();
    });
}

class FenêtrePrincipale : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::copy(DossierDuProgramme(), dossier.Chemin(),
                              std::filesystem::copy_options::recursive);
        std::filesystem::remove(dossier.Fichier("Utilisateur.txt"));
    }
    // Opens the window as the program does, the name prompt answered.
    std::unique_ptr<Form1> Ouvrir(const QString& nom = "Zoé") {
        RépondreÀLaSaisie(nom);
        auto fenêtre = std::make_unique<Form1>(dossier.Chemin().string());
        // A case that ends the program ends its own process at once, with
        // no destructor run: the folder goes first.
        fenêtre->LaPlateforme().avantFin = [chemin = dossier.Chemin()] {
            std::error_code ec;
            std::filesystem::remove_all(chemin, ec);
        };
        fenêtre->Charger();
        fenêtre->show();
        QCoreApplication::processEvents();
        return fenêtre;
    }
    DossierTemporaire dossier;
};

QColor Centre(const std::string& fichier) {
    QImage image(QString::fromStdString(fichier));
    EXPECT_FALSE(image.isNull()) << fichier;
    return image.scaled(50, 50, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixelColor(25, 25);
}

bool Proche(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 24 && std::abs(a.green() - b.green()) <= 24 &&
           std::abs(a.blue() - b.blue()) <= 24;
}

TEST_F(FenêtrePrincipale, OuvreLeNiveau1AuNomDuJoueur) {
    auto fenêtre = Ouvrir("Zoé");
    EXPECT_EQ(fenêtre->windowTitle(), QString("Tovik Owning Game ---> Zoé"));
    // Inside the frame, the menu bar and the board: no band below it.
    const int barre = fenêtre->menuBar()->height();
    EXPECT_GT(barre, 0);
    EXPECT_EQ(fenêtre->size(), QSize(900, barre + 600));
    EXPECT_EQ(fenêtre->LePlateau().mapTo(fenêtre.get(), QPoint(0, 0)), QPoint(0, barre));
    EXPECT_EQ(fenêtre->LePlateau().size(), QSize(900, 600));
    EXPECT_EQ(fenêtre->LePlateau().RectangleDuPlateau(), QRect(0, 0, 900, 600));

    // Every cell shows the picture the level gives it.
    const Jeu& jeu = fenêtre->LeJeu();
    const QImage vue = fenêtre->LePlateau().grab().toImage();
    const QColor métal = Centre(dossier.Fichier("metal2.JPG"));
    const QColor terre = Centre(dossier.Fichier("junk2.JPG"));
    const QColor joueur = Centre(dossier.Fichier("tovikCloseR.gif"));
    int vérifiées = 0;
    for (int r = 1; r <= 12; ++r) {
        for (int c = 1; c <= 18; ++c) {
            const QColor vu = vue.pixelColor((c - 1) * 50 + 25, (r - 1) * 50 + 25);
            const int code = jeu.Grille[r][c].Contenu;
            const QColor* attendu = code == CodeMetal   ? &métal
                                    : code == CodeTerre ? &terre
                                    : code == CodeVide  ? &CouleurFond
                                                        : nullptr;
            if (r == jeu.LigneJoueur && c == jeu.ColonneJoueur) attendu = &joueur;
            if (!attendu) continue;
            EXPECT_TRUE(Proche(vu, *attendu))
                << "case " << r << "," << c << " : " << vu.name().toStdString() << " au lieu de "
                << attendu->name().toStdString();
            ++vérifiées;
        }
    }
    EXPECT_GT(vérifiées, 100);
}

TEST_F(FenêtrePrincipale, LesFlèchesJouentLesAutresTouchesNon) {
    ÉcrireFichier(dossier.Fichier("Level 1.txt"), Lignes(Carte({"H22"})));
    auto fenêtre = Ouvrir();
    Jeu& jeu = fenêtre->LeJeu();
    for (int touche : {int(Qt::Key_A), int(Qt::Key_Shift), int(Qt::Key_Space), int(Qt::Key_Home)}) {
        QKeyEvent e(QEvent::KeyPress, touche, Qt::NoModifier);
        QCoreApplication::sendEvent(fenêtre.get(), &e);
    }
    EXPECT_EQ(jeu.NbDeplacements, 0);
    QKeyEvent droite(QEvent::KeyPress, Qt::Key_Right, Qt::ShiftModifier);
    QCoreApplication::sendEvent(fenêtre.get(), &droite);
    EXPECT_EQ(jeu.NbDeplacements, 1);
    EXPECT_EQ(jeu.ColonneJoueur, 2);
    EXPECT_EQ(jeu.Historique[1], "D");
}

// The keyboard's repeat of a held key reaches the game as a repeat: one of
// them waits while Tovik moves, the others are dropped.
TEST_F(FenêtrePrincipale, LaRépétitionDuClavierNEmpilePasLesDéplacements) {
    ÉcrireFichier(dossier.Fichier("Level 1.txt"), Lignes(Carte({"H2222222"})));
    auto fenêtre = Ouvrir();
    Jeu& jeu = fenêtre->LeJeu();
    // Queued in the window while the first move slides.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::postEvent(fenêtre.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Right,
                                                                 Qt::NoModifier, QString(), true));
    QKeyEvent droite(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QCoreApplication::sendEvent(fenêtre.get(), &droite);
    EXPECT_EQ(jeu.NbDeplacements, 2);
    EXPECT_EQ(jeu.ColonneJoueur, 3);
}

TEST_F(FenêtrePrincipale, LeMenuNiveauOffreLesNiveauxDuJoueur) {
    ÉcrireFichier(dossier.Fichier("Utilisateur.txt"), "\"Zoé\"\r\n\"4\"\r\n");
    auto fenêtre = Ouvrir("Zoé");
    for (int i = 1; i <= 20; ++i) {
        EXPECT_EQ(fenêtre->MnuLevel(i)->text(), QString("&Niveau %1").arg(i));
        EXPECT_EQ(fenêtre->MnuLevel(i)->isEnabled(), i <= 4) << i;
    }
    QStringList barre;
    for (QAction* a : fenêtre->menuBar()->actions()) barre << a->text();
    EXPECT_TRUE(barre.contains("&Niveau"));
    EXPECT_TRUE(barre.contains("&Fichier"));
    EXPECT_TRUE(barre.contains("&Auto-Destruction"));
}

// While a box waits for an answer, no game timer acts.
TEST_F(FenêtrePrincipale, AucunTicPendantUneBoîte) {
    auto fenêtre = Ouvrir();
    int tics = 0;
    auto minuterie = fenêtre->LaPlateforme().CréerMinuterie(5, [&] { ++tics; });
    minuterie->SetEnabled(true);
    int ticsAvant = -1;
    QuandLaBoîteSOuvre<QMessageBox>([&](QMessageBox* boîte) {
        ticsAvant = tics;
        QTimer::singleShot(100, boîte, [boîte] {
            for (QAbstractButton* bouton : boîte->buttons())
                if (bouton->text() == "&Non") bouton->click();
        });
    });
    EXPECT_EQ(fenêtre->LaPlateforme().BoîteMessage("Question ?", "FIN DE PARTIE", Boutons::OuiNon),
              Réponse::Non);
    EXPECT_GE(ticsAvant, 0);
    EXPECT_EQ(tics, ticsAvant);
    const int après = tics;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 50) QCoreApplication::processEvents();
    EXPECT_GT(tics, après); // and they tick again afterwards
}

QStringList Titres(const QList<QAction*>& actions) {
    QStringList t;
    for (QAction* a : actions) t << (a->isSeparator() ? "-" : a->text());
    return t;
}

TEST_F(FenêtrePrincipale, LaBarreDeMenus) {
    auto fenêtre = Ouvrir();
    const auto barre = fenêtre->menuBar()->actions();
    EXPECT_EQ(Titres(barre), (QStringList{"&Fichier", "&Niveau", "&Solution", "&Instructions",
                                          "&Auteur", "&Auto-Destruction", "&Musique"}));
    // The game's items, with the packs' between them.
    EXPECT_EQ(Titres(barre[0]->menu()->actions()),
              (QStringList{"&Nouvelle Partie", "Ouvrir un &recueil…", "Niveaux du &jeu", "-",
                           "&Quitter "}));
    EXPECT_EQ(Titres(barre[6]->menu()->actions()), (QStringList{"&Démarrer", "-", "&Arrêter"}));
    const auto solutions = barre[2]->menu()->actions();
    ASSERT_EQ(solutions.size(), 20);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(solutions[i]->text(), QString("&Solution %1").arg(i + 1));
        EXPECT_TRUE(solutions[i]->isEnabled());
    }
    for (QAction* a : barre) EXPECT_TRUE(a->isEnabled());
    for (int i = 1; i <= 20; ++i) EXPECT_EQ(fenêtre->MnuLevel(i)->isEnabled(), i == 1);
    for (const char* nom :
         {"MnuNew", "MnuQuit", "MnuRules", "MnuAuteur", "MnuDestruct", "MnuStart", "MnuStop"})
        EXPECT_NE(fenêtre->Action(nom), nullptr) << nom;

    // A solution item does nothing at all.
    Jeu& jeu = fenêtre->LeJeu();
    const auto avant = jeu.Grille;
    solutions[6]->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(std::memcmp(&avant, &jeu.Grille, sizeof avant) == 0);
    // Neither do the music commands, whatever their order, but play and stop.
    for (const char* nom : {"MnuStop", "MnuStop", "MnuStart", "MnuStart", "MnuStop"})
        fenêtre->Action(nom)->trigger();
    EXPECT_TRUE(std::memcmp(&avant, &jeu.Grille, sizeof avant) == 0);
}

TEST_F(FenêtrePrincipale, LAuteur) {
    auto fenêtre = Ouvrir();
    QString texte, titre;
    QuandLaBoîteSOuvre<QMessageBox>([&](QMessageBox* boîte) {
        texte = boîte->text();
        titre = boîte->windowTitle();
        boîte->accept();
    });
    fenêtre->Action("MnuAuteur")->trigger();
    EXPECT_EQ(titre, "Tovik Owning Game");
    EXPECT_TRUE(texte.contains("Mathis Verlaine")) << texte.toStdString();
    EXPECT_TRUE(texte.contains("groupe")) << texte.toStdString();
}

void CliquerSur(QMessageBox* boîte, const QString& texte) {
    for (QAbstractButton* bouton : boîte->buttons())
        if (bouton->text() == texte) bouton->click();
}

TEST_F(FenêtrePrincipale, QuitterNonEnregistreEtContinue) {
    auto fenêtre = Ouvrir("Zoé");
    QString question;
    QuandLaBoîteSOuvre<QMessageBox>([&](QMessageBox* boîte) {
        question = boîte->text();
        CliquerSur(boîte, "&Non");
    });
    fenêtre->Action("MnuQuit")->trigger();
    EXPECT_EQ(question, "Êtes vous bien sur de vouloir quitter?");
    EXPECT_EQ(LireFichierEntier(dossier.Fichier("Utilisateur.txt")), "\"Zoé\"\r\n\"1\"\r\n");
    EXPECT_TRUE(fenêtre->isVisible());
    EXPECT_TRUE(fenêtre->LeJeu().MinMouvement->Enabled());
}

// Ending the program ends this process: each case runs in a process of its
// own, which says on stderr whether the roster was on disk at the end.
class FinDuProgramme : public FenêtrePrincipale {
  protected:
    std::unique_ptr<Form1> OuvrirEtSurveiller() {
        auto fenêtre = Ouvrir("Zoé");
        const std::string registre = dossier.Fichier("Utilisateur.txt");
        fenêtre->LaPlateforme().avantFin = [registre, ménage = fenêtre->LaPlateforme().avantFin] {
            std::fprintf(stderr, "registre:%d\n", int(std::filesystem::exists(registre)));
            ménage();
        };
        return fenêtre;
    }
};

TEST_F(FinDuProgramme, QuitterOuiEnregistreEtTermine) {
    EXPECT_EXIT(
        {
            auto fenêtre = OuvrirEtSurveiller();
            QuandLaBoîteSOuvre<QMessageBox>([](QMessageBox* b) { CliquerSur(b, "&Oui"); });
            fenêtre->Action("MnuQuit")->trigger();
        },
        ::testing::ExitedWithCode(0), "registre:1");
}

// The close button asks nothing, whatever other window is loaded, but keeps
// what the player won.
TEST_F(FinDuProgramme, LaFermetureEnregistreEtTermine) {
    EXPECT_EXIT(
        {
            auto fenêtre = OuvrirEtSurveiller();
            fenêtre->Action("MnuRules")->trigger();
            fenêtre->LesInstructions()->hide(); // loaded but hidden
            fenêtre->close();
        },
        ::testing::ExitedWithCode(0), "registre:1");
}

TEST_F(FinDuProgramme, QuitterDeLaFinEnregistreEtTermine) {
    EXPECT_EXIT(
        {
            auto fenêtre = OuvrirEtSurveiller();
            fenêtre->LaPlateforme().MontrerFin();
            QWidget* fin = fenêtre->LaFin();
            if (fin && fin->isVisible() && fin->windowTitle() == QString(34, ' ') + "THE END")
                fin->findChild<QPushButton*>("CmdQuit")->click();
        },
        ::testing::ExitedWithCode(0), "registre:1");
}

// A logout (SIGHUP), kill (SIGTERM) or Ctrl+C (SIGINT) saves the roster and
// ends the game, even with a question open.
TEST_F(FinDuProgramme, UnSignalDuSystèmeEnregistreEtTermine) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        EXPECT_EXIT(
            {
                auto fenêtre = OuvrirEtSurveiller();
                QuandLaBoîteSOuvre<QMessageBox>([signal](QMessageBox*) { raise(signal); });
                fenêtre->LeJeu().MnuDestruct_Click();
            },
            ::testing::ExitedWithCode(128 + signal), "registre:1")
            << signal;
    }
}

// The display's connection breaks: Qt says so, then calls exit() from the
// middle of an event. The game saves first, and ends with Qt's status.
TEST_F(FinDuProgramme, UnAffichagePerduEnregistreEtTermine) {
    for (const bool parLeMessage : {true, false}) {
        EXPECT_EXIT(
            {
                SurveillerLAffichage("tovik", "le jeu");
                auto fenêtre = OuvrirEtSurveiller();
                if (parLeMessage)
                    qWarning("The X11 connection broke (error 1). Did the X11 server die?");
                std::exit(1);
            },
            ::testing::ExitedWithCode(1), "registre:1")
            << parLeMessage;
    }
}

// The game's own command line: what is wrong is said in French, and nothing
// opens.
TEST(OptionsDuJeu, CeQuiNeVaPasEstDitEnFrançais) {
    DossierTemporaire d;
    ÉcrireFichier(d.Fichier("fichier"), "");
    ÉcrireFichier(d.Fichier("Level 1.txt"), "");
    const std::string dossier = "'" + d.Chemin().string() + "'";
    const struct {
        std::string arguments, message;
    } cas[] = {
        {"--niveaux", "l'option --niveaux demande un dossier"},
        {"--niveaux '" + d.Fichier("absent") + "'",
         "« " + d.Fichier("absent") + " » est introuvable"},
        {"--niveaux '" + d.Fichier("fichier") + "'",
         "« " + d.Fichier("fichier") + " » n'est pas un dossier"},
        {"--vite", "option inconnue --vite"},
        {"--niveau 2", "l'option --niveau va avec --niveaux"},
        {"--niveaux " + dossier + " --niveau 21", "un numéro de niveau, de 1 à 20"},
        {"--niveaux " + dossier + " --niveau", "un numéro de niveau, de 1 à 20"},
    };
    for (const auto& c : cas) {
        const SortieCommande s =
            Exécuter("QT_QPA_PLATFORM=offscreen " TOVIK_JEU " " + c.arguments + " 2>&1");
        EXPECT_EQ(s.statut, 2) << c.arguments;
        EXPECT_NE(s.texte.find(c.message), std::string::npos) << s.texte;
    }
}

// A folder without the level asked, or without any, or with a level that
// cannot be read, and a pack file that cannot be played, are refused before
// the game opens, naming the level and what is wrong: said on stderr, then
// in a box that waits for the player (the real-window check closes it).
TEST(OptionsDuJeu, UnRecueilQuiNeSeJouePasEstRefuséAvantLeJeu) {
    DossierTemporaire vide, un, court, loin, fichiers;
    const std::string niveau = Lignes(Carte({"H", "5"}));
    ÉcrireFichier(un.Fichier("Level 1.txt"), niveau);
    ÉcrireFichier(court.Fichier("Level 1.txt"), niveau);
    ÉcrireFichier(court.Fichier("Level 3.txt"), niveau.substr(0, 10 * 20));
    ÉcrireFichier(loin.Fichier("Level 21.txt"), niveau);
    ÉcrireFichier(loin.Fichier("Level 99.txt"), niveau);
    std::string rangées;
    for (const auto& r : Carte({"H", "5"})) rangées += r + "\n";
    ÉcrireFichier(fichiers.Fichier("treize.tovik"),
                  "Recueil : Treize\n\nNiveau : Un\n" + rangées + "111111111111111111\n");
    const struct {
        std::string arguments, message;
    } cas[] = {
        {"--niveaux '" + vide.Chemin().string() + "'", "ne contient aucun niveau"},
        {"--niveaux '" + un.Chemin().string() + "' --niveau 4",
         "ne contient pas de niveau 4 (« Level 4.txt »)"},
        {"--niveaux '" + court.Chemin().string() + "'",
         "« Level 3.txt » : il s'arrête après 10 rangées ; il en faut douze"},
        {"--niveaux '" + loin.Chemin().string() + "'",
         "« Level 21.txt », « Level 99.txt » ne seront pas joués"},
        {"'" + fichiers.Fichier("treize.tovik") + "'",
         "ligne 16 : le niveau 1 « Un » a déjà ses douze rangées"},
        {"'" + fichiers.Fichier("absent.tovik") + "'", "absent.tovik » est introuvable"},
    };
    for (const auto& c : cas) {
        const SortieCommande s =
            Exécuter("QT_QPA_PLATFORM=offscreen timeout 3 " TOVIK_JEU " " + c.arguments + " 2>&1");
        EXPECT_EQ(s.statut, 124) << c.arguments << " : " << s.texte; // the box waits
        EXPECT_NE(s.texte.find(c.message), std::string::npos) << s.texte;
    }
}

// A pack opened from the menu while the game runs: one that cannot be played
// is refused in a box and the game goes on where it was; one that can is
// played from its first level, until "Niveaux du jeu" brings back the twenty.
TEST_F(FenêtrePrincipale, UnRecueilSOuvreDepuisLeMenu) {
    auto fenêtre = Ouvrir("Zoé");
    EXPECT_FALSE(fenêtre->Action("MnuNiveauxDuJeu")->isEnabled());
    std::string rangées;
    for (const auto& r : Carte({"H2", "52", "16"})) rangées += r + "\n";
    ÉcrireFichier(dossier.Fichier("bon.tovik"), "Recueil : Bon\n\nNiveau : Un\n" + rangées);
    ÉcrireFichier(dossier.Fichier("mauvais.tovik"), "Recueil : Mauvais\n\nNiveau : Un\n1H\n");
    QString message;
    QuandLaBoîteSOuvre<QMessageBox>([&](QMessageBox* boîte) {
        message = boîte->text();
        boîte->accept();
    });
    EXPECT_FALSE(fenêtre->OuvrirRecueil(QString::fromStdString(dossier.Fichier("mauvais.tovik"))));
    EXPECT_TRUE(message.contains("rangée 1 : 2 cases au lieu de dix-huit"))
        << message.toStdString();
    EXPECT_EQ(fenêtre->LeJeu().NiveauCourant, 1);
    EXPECT_TRUE(fenêtre->LeJeu().RecueilJoué().empty());

    EXPECT_TRUE(fenêtre->OuvrirRecueil(QString::fromStdString(dossier.Fichier("bon.tovik"))));
    EXPECT_EQ(fenêtre->LeJeu().Grille[3][2].Contenu, CodeRoche);
    EXPECT_FALSE(fenêtre->MnuLevel(2)->isVisible());
    EXPECT_TRUE(fenêtre->MnuLevel(1)->isChecked());
    EXPECT_EQ(fenêtre->windowTitle(), QString("Tovik Owning Game ---> Zoé"));
    ASSERT_TRUE(fenêtre->Action("MnuNiveauxDuJeu")->isEnabled());
    fenêtre->Action("MnuNiveauxDuJeu")->trigger();
    EXPECT_TRUE(fenêtre->MnuLevel(2)->isVisible());
    EXPECT_NE(fenêtre->LeJeu().Grille[3][2].Contenu, CodeRoche);
    EXPECT_FALSE(fenêtre->Action("MnuNiveauxDuJeu")->isEnabled());
}

void Appuyer(QWidget* cible, int touche, bool répétée = false) {
    ASSERT_NE(cible, nullptr);
    QKeyEvent e(QEvent::KeyPress, touche, Qt::NoModifier, QString(), répétée);
    QCoreApplication::sendEvent(cible, &e);
}

// Every question of the game: Escape and the frame's close button leave it
// open and unanswered, an arrow key leaves the focus on "&Oui", and it is
// answered by the keyboard as any box is.
struct CasQuestion {
    const char* nom;
    std::vector<std::string> niveau;
    void (*poser)(Form1&);
    const char* question;
    bool parNon; // answered "&Non" with Tab then Return, else "&Oui" with Return
    int colonneAprès;
};

class Questions : public FenêtrePrincipale, public ::testing::WithParamInterface<CasQuestion> {};

TEST_P(Questions, NeSeFermentQueParOuiOuNon) {
    const CasQuestion& cas = GetParam();
    ÉcrireFichier(dossier.Fichier("Level 1.txt"), Lignes(Carte(cas.niveau)));
    auto fenêtre = Ouvrir();
    // "&Non" at a death, or "&Oui" to quit, would end the program here.
    fenêtre->LaPlateforme().avantFin = [] {
        std::fprintf(stderr, "Le programme s'est terminé pendant la question.\n");
        std::_Exit(3);
    };
    bool posée = false;
    QString texte, focusAprèsLesFlèches;
    bool ouverteAprèsÉchap = false, ouverteAprèsFermeture = false;
    QuandLaBoîteSOuvre<QMessageBox>([&](QMessageBox* boîte) {
        posée = true;
        texte = boîte->text();
        Appuyer(boîte->focusWidget(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        ouverteAprèsÉchap = boîte->isVisible() && QApplication::activeModalWidget() == boîte;
        // As the window manager asks when the frame's close button is pressed.
        boîte->windowHandle()->close();
        QCoreApplication::processEvents();
        ouverteAprèsFermeture = boîte->isVisible() && QApplication::activeModalWidget() == boîte;
        for (int flèche : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up, Qt::Key_Right})
            Appuyer(boîte->focusWidget(), flèche, true);
        if (auto* b = qobject_cast<QAbstractButton*>(boîte->focusWidget()))
            focusAprèsLesFlèches = b->text();
        if (cas.parNon) Appuyer(boîte->focusWidget(), Qt::Key_Tab);
        Appuyer(boîte->focusWidget(), Qt::Key_Return);
    });
    cas.poser(*fenêtre);
    ASSERT_TRUE(posée);
    EXPECT_EQ(texte, QString::fromUtf8(cas.question));
    EXPECT_TRUE(ouverteAprèsÉchap);
    EXPECT_TRUE(ouverteAprèsFermeture);
    EXPECT_EQ(focusAprèsLesFlèches, "&Oui");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(fenêtre->isVisible());
    EXPECT_EQ(fenêtre->LeJeu().ColonneJoueur, cas.colonneAprès);
}

void Flèche(Form1& f, int touche) {
    QKeyEvent e(QEvent::KeyPress, touche, Qt::NoModifier);
    QCoreApplication::sendEvent(&f, &e);
}

INSTANTIATE_TEST_SUITE_P(
    FenêtrePrincipale, Questions,
    ::testing::Values(CasQuestion{"MortPiquée",
                                  {"H8"},
                                  [](Form1& f) { Flèche(f, Qt::Key_Right); },
                                  "Vous êtes ...MORT PIQUÉ!!!!! Désirez vous recomencez?",
                                  false,
                                  1},
                      CasQuestion{"MortMangée",
                                  {"H9"},
                                  [](Form1& f) { f.LeJeu().MinMechant_Timer(); },
                                  "Vous êtes ...MORT MANGÉ!!!!! Désirez vous recomencez?",
                                  false,
                                  1},
                      CasQuestion{"MortExplosée",
                                  {"0", "2", "H"},
                                  [](Form1& f) {
                                      // The bomb falls onto the player's head, then goes
                                      // off; the restarted level puts it back on top.
                                      for (int i = 0; i < 6; ++i) {
                                          f.LeJeu().MinMouvement_Timer();
                                          if (f.LeJeu().Grille[1][1].Contenu == CodeBombe) break;
                                      }
                                  },
                                  "Vous êtes mort!!!! voulez vous recommencer?",
                                  false,
                                  1},
                      CasQuestion{"AutoDestruction",
                                  {"H3"},
                                  [](Form1& f) {
                                      Flèche(f, Qt::Key_Right);
                                      f.Action("MnuDestruct")->trigger();
                                  },
                                  "Êtes vous bien sur de vouloir vous suicider?",
                                  true,
                                  2},
                      CasQuestion{"Quitter",
                                  {"H3"},
                                  [](Form1& f) {
                                      Flèche(f, Qt::Key_Right);
                                      f.Action("MnuQuit")->trigger();
                                  },
                                  "Êtes vous bien sur de vouloir quitter?",
                                  true,
                                  2}),
    [](const auto& info) { return NomDeCas(info.param.nom); });

// The name box shows its whole title and prompt, in the middle of the screen
// at the first start, in the middle of the main window at a new game.
TEST_F(FenêtrePrincipale, LaBoîteDuPrénomMontreSonTitreAuMilieu) {
    struct Vue {
        QString titre;
        int largeur = 0;
        bool inviteEntière = false;
        QPoint centre;
    };
    auto regarder = [](Vue& vue, const QString& prénom) {
        QuandLaBoîteSOuvre<QInputDialog>([&vue, prénom](QInputDialog* boîte) {
            vue.titre = boîte->windowTitle();
            vue.largeur = boîte->frameGeometry().width();
            vue.centre = boîte->frameGeometry().center();
            const auto* invite = boîte->findChild<QLabel*>();
            vue.inviteEntière = invite && invite->text() == "Quel est le prénom du joueur" &&
                                invite->width() >= invite->sizeHint().width();
            boîte->setTextValue(prénom);
            boîte->accept();
        });
    };
    Vue première, seconde;
    regarder(première, "Zoé");
    Form1 fenêtre(dossier.Chemin().string());
    fenêtre.Charger();
    EXPECT_EQ(première.titre, " PRÉNOM DU JOUEUR");
    EXPECT_TRUE(première.inviteEntière);
    // The title bar's font, with room for the frame's icon and buttons.
    QFont police = QApplication::font("QMdiSubWindowTitleBar");
    police.setBold(true);
    EXPECT_GE(première.largeur, QFontMetrics(police).horizontalAdvance(première.titre) + 100);
    const QPoint écran = fenêtre.screen()->availableGeometry().center();
    EXPECT_LE((première.centre - écran).manhattanLength(), 2)
        << première.centre.x() << "," << première.centre.y();

    fenêtre.show();
    fenêtre.move(150, 120);
    QCoreApplication::processEvents();
    regarder(seconde, "Yanis");
    fenêtre.Action("MnuNew")->trigger();
    EXPECT_EQ(fenêtre.windowTitle(), "Tovik Owning Game ---> Yanis");
    EXPECT_TRUE(seconde.inviteEntière);
    EXPECT_LE((seconde.centre - fenêtre.frameGeometry().center()).manhattanLength(), 2)
        << seconde.centre.x() << "," << seconde.centre.y();
}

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

// Shown again while it is open behind the main window, the instructions
// window takes the keyboard: Return presses "Retour" at once.
TEST_F(FenêtrePrincipale, LesInstructionsRevenantPrennentLeClavier) {
    auto fenêtre = Ouvrir();
    fenêtre->Action("MnuRules")->trigger();
    QWidget* instructions = fenêtre->LesInstructions();
    ASSERT_NE(instructions, nullptr);
    fenêtre->activateWindow();
    fenêtre->raise();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), fenêtre.get());
    ASSERT_TRUE(instructions->isVisible());

    fenêtre->Action("MnuRules")->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), instructions);
    QWidget* clavier = QApplication::focusWidget();
    ASSERT_NE(clavier, nullptr);
    EXPECT_EQ(clavier->objectName(), "CmdBack");
    Appuyer(clavier, Qt::Key_Return);
    EXPECT_FALSE(instructions->isVisible());
}

TEST_F(FenêtrePrincipale, LesInstructionsSeCachentEtReviennent) {
    auto fenêtre = Ouvrir();
    fenêtre->Action("MnuRules")->trigger();
    QWidget* instructions = fenêtre->LesInstructions();
    ASSERT_NE(instructions, nullptr);
    EXPECT_TRUE(instructions->isVisible());
    EXPECT_EQ(instructions->windowTitle(), "Instructions");
    EXPECT_EQ(instructions->size(), QSize(802, 721));
    instructions->move(40, 30);
    auto* retour = instructions->findChild<QPushButton*>("CmdBack");
    ASSERT_NE(retour, nullptr);
    EXPECT_EQ(retour->text(), "Retour");
    retour->click();
    EXPECT_FALSE(instructions->isVisible());
    EXPECT_TRUE(fenêtre->isVisible()); // the game goes on beside it
    fenêtre->Action("MnuRules")->trigger();
    EXPECT_EQ(fenêtre->LesInstructions(), instructions);
    EXPECT_TRUE(instructions->isVisible());
    EXPECT_EQ(instructions->pos(), QPoint(40, 30));
    // Every text of the pieces is there.
    QStringList textes;
    for (QLabel* l : instructions->findChildren<QLabel*>()) textes << l->text();
    for (const char* t : {": Terre", ": Brique", ": Metal", ": Roche", ": Clé", ": Serrure",
                          ": Bombe", "TOVIK THE OWNER:", ": OWNING BALL*", "*very very deadly!",
                          ": WAHT  TEH FROCK?\?!!!", "KABAL THE WUSS:", "SEKTOR THE WEAKLING:",
                          "ATTENTION, utiliser avec beaucoup de précaution"})
        EXPECT_TRUE(textes.contains(QString::fromUtf8(t))) << t;
    // The Sektor's double step: its picture is drawn, its text beside it, both
    // inside the window and clear of every other piece.
    auto* pas = instructions->findChild<QLabel*>("ImgSektorPas");
    auto* texte = instructions->findChild<QLabel*>("EtiSektorPas");
    ASSERT_NE(pas, nullptr);
    ASSERT_NE(texte, nullptr);
    EXPECT_FALSE(pas->pixmap().isNull());
    EXPECT_TRUE(texte->text().contains(QString::fromUtf8("un Sektor à deux cases")));
    for (QLabel* nouveau : {pas, texte}) {
        EXPECT_TRUE(instructions->rect().contains(nouveau->geometry()))
            << nouveau->objectName().toStdString();
        for (QLabel* autre : instructions->findChildren<QLabel*>()) {
            if (autre == pas || autre == texte) continue;
            EXPECT_FALSE(nouveau->geometry().intersects(autre->geometry()))
                << nouveau->objectName().toStdString() << " / "
                << autre->objectName().toStdString();
        }
    }
}

// The real picture decoder: a picture cut short is told to the player, and
// the program ends with a non-zero status.
TEST_F(FenêtrePrincipale, UneImageAbîméeArrêteLeJeuProprement) {
    const std::string image = dossier.Fichier("junk2.JPG");
    const std::string début = LireFichierEntier(image).substr(0, 40);
    ÉcrireFichier(image, début);
    EXPECT_EXIT(
        {
            QString message;
            QuandLaBoîteSOuvre<QMessageBox>([&message](QMessageBox* boîte) {
                std::fprintf(stderr, "%s\n", boîte->text().toUtf8().constData());
                boîte->accept();
            });
            Ouvrir();
        },
        ::testing::ExitedWithCode(1), "junk2.JPG");
}

// The level menu checks the level on the board, and only it; the caption
// stays the player's.
TEST_F(FenêtrePrincipale, LeMenuNiveauMarqueLeNiveauJoué) {
    ÉcrireFichier(dossier.Fichier("Level 1.txt"), Lignes(Carte({"H", "5"})));
    ÉcrireFichier(dossier.Fichier("Level 2.txt"), Lignes(Carte({"H2"})));
    auto fenêtre = Ouvrir("Zoé");
    auto marqués = [&] {
        std::vector<int> n;
        for (int i = 1; i <= 20; ++i)
            if (fenêtre->MnuLevel(i)->isChecked()) n.push_back(i);
        return n;
    };
    EXPECT_EQ(marqués(), std::vector<int>{1});
    fenêtre->LeJeu().MinMouvement_Timer(); // Tovik stands on Raine's cell: won
    ASSERT_EQ(fenêtre->LeJeu().NiveauCourant, 2);
    EXPECT_EQ(marqués(), std::vector<int>{2});
    fenêtre->MnuLevel(1)->trigger();
    EXPECT_EQ(marqués(), std::vector<int>{1});
    fenêtre->MnuLevel(1)->trigger(); // the level played again keeps its mark
    EXPECT_EQ(marqués(), std::vector<int>{1});
    fenêtre->MnuLevel(2)->trigger();
    EXPECT_EQ(marqués(), std::vector<int>{2});
    EXPECT_EQ(fenêtre->windowTitle(), "Tovik Owning Game ---> Zoé");
}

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

// The window pauses the game when it loses the focus it had, to its own
// instructions window as to any other; it never resumes by itself. Never
// given the focus, it runs; the game's own boxes do not pause it.
TEST_F(FenêtrePrincipale, LaPerteDuFocusMetEnPause) {
    auto fenêtre = Ouvrir();
    Jeu& jeu = fenêtre->LeJeu();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 300) QCoreApplication::processEvents();
    EXPECT_FALSE(jeu.EnPause());

    fenêtre->activateWindow();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), fenêtre.get());
    QuandLaBoîteSOuvre<QMessageBox>([](QMessageBox* boîte) { boîte->accept(); });
    fenêtre->Action("MnuAuteur")->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(jeu.EnPause());

    fenêtre->activateWindow();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), fenêtre.get());
    fenêtre->Action("MnuRules")->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), fenêtre->LesInstructions());
    EXPECT_TRUE(jeu.EnPause());
    // Escape is "Retour": the window hides, the game stays paused.
    Appuyer(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(fenêtre->LesInstructions()->isVisible());
    fenêtre->activateWindow();
    QCoreApplication::processEvents();
    EXPECT_TRUE(jeu.EnPause());
    Appuyer(fenêtre.get(), Qt::Key_P);
    EXPECT_FALSE(jeu.EnPause());
}

// While a menu is open, as while a box waits, no game timer acts: the
// timers are held, and go on once it closes.
TEST_F(FenêtrePrincipale, AucunTicPendantUnMenuOuvert) {
    auto fenêtre = Ouvrir();
    int tics = 0;
    auto minuterie = fenêtre->LaPlateforme().CréerMinuterie(5, [&] { ++tics; });
    minuterie->SetEnabled(true);
    QMenu* fichier = fenêtre->menuBar()->actions()[0]->menu();
    fichier->popup(fenêtre->mapToGlobal(QPoint(0, 0)));
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activePopupWidget(), fichier);
    EXPECT_TRUE(minuterie->Retenue());
    EXPECT_TRUE(fenêtre->LeJeu().MinMouvement->Retenue());
    const int avant = tics;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 60) QCoreApplication::processEvents();
    EXPECT_EQ(tics, avant);
    fichier->close();
    EXPECT_FALSE(minuterie->Retenue());
    EXPECT_FALSE(fenêtre->LeJeu().MinMouvement->Retenue());
    t.restart();
    while (t.elapsed() < 60) QCoreApplication::processEvents();
    EXPECT_GT(tics, avant);
}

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

    fenêtre->LaPlateforme().MontrerFin();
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

class Accueil : public FenêtrePrincipale {};

TEST_F(Accueil, LaCinquièmeSecondeChangeLImageEtMontreLesTextes) {
    bool ouvert = false;
    FrmSplash splash(QString::fromStdString(dossier.Chemin().string()), [&] { ouvert = true; });
    splash.show();
    EXPECT_EQ(splash.size(), QSize(653, 438));
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    const QImage papierPeint = splash.ImgWallpaper()->pixmap().toImage();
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
    for (const QPoint p : {QPoint(100, 100), montrée.rect().center(), QPoint(600, 400)})
        EXPECT_LT(std::abs(qGray(montrée.pixel(p)) - qGray(attendue.pixel(p))), 24) << p.x();
    EXPECT_FALSE(splash.Timer1().isActive());
    EXPECT_FALSE(ouvert);
}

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
    QCoreApplication::processEvents();
    EXPECT_EQ(ouvertures, 0);
    EXPECT_TRUE(splash.isVisible());
    QKeyEvent entrée(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QCoreApplication::sendEvent(&splash, &entrée);
    QKeyEvent espace(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QCoreApplication::sendEvent(&splash, &espace);
    QCoreApplication::processEvents();
    EXPECT_EQ(ouvertures, 1);
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(splash.Timer1().isActive());
}

} // namespace
} // namespace tovik::test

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
