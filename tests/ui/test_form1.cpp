// The main window on Qt's offscreen platform, on a copy of the game's files:
// its menus, keys, boxes and every way out of the program.
#include "platform/qt/affichage.h"
#include "tests/ui/fenetres.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <csignal>

namespace tovik::test {
namespace {

QColor Centre(const std::string& fichier) {
    QImage image(QString::fromStdString(fichier));
    EXPECT_FALSE(image.isNull()) << fichier;
    return image.scaled(50, 50, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixelColor(25, 25);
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
            fenêtre->MontrerFin();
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

} // namespace
} // namespace tovik::test
