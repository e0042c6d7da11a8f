#include "ui/form1.h"

#include "engine/textes.h"
#include "platform/qt/affichage.h"
#include "ui/fin.h"
#include "ui/instructions.h"
#include "ui/mise_en_page.h"

#include "engine/fichier_recueil.h"
#include "engine/menus.h"
#include "platform/erreurs.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QScreen>

#include <algorithm>
#include <cstdio>

#include <QKeyEvent>
#include <QMenuBar>

namespace tovik {

Form1::Form1(const DossiersJeu& dossiers, QWidget* parent)
    : QMainWindow(parent), plateforme_(dossiers.données, dossiers.registre),
      jeu_(plateforme_, *this), plateau_(new Plateau(jeu_)) {
    setWindowTitle(TitreJeu);
    setFocusPolicy(Qt::StrongFocus);
    // The board takes all the room below the menu bar, however large the
    // window is made.
    setCentralWidget(plateau_);
    CréerMenus();

    plateforme_.SetFenêtre(this);
    plateforme_.avantAttente = [this] { plateau_->PeindreMaintenant(); };
    // A display that goes away (a logout that ends the X server first) ends
    // the game from inside Qt: what was won since the last save is kept.
    QuandLAffichageSePerd([this] { jeu_.Fermer(1, false); });
}

Form1::~Form1() { QuandLAffichageSePerd({}); }

void Form1::DéfinirTitre(const std::string& titre) {
    setWindowTitle(QString::fromStdString(titre));
}

void Form1::DimensionnerFenêtre(int, int) {
    // Inside the frame, exactly the menu bar and the board at its natural
    // size, in place of the outer size the game asks for. A new game keeps
    // the size the player gave the window.
    if (isVisible()) return;
    const QSize plateau = Plateau::TailleNaturelle();
    resize(plateau.width(), menuBar()->sizeHint().height() + plateau.height());
}

void Form1::ActiverMenuNiveau(int i) {
    if (i >= 1 && i <= NbNiveaux) mnuLevel_[static_cast<std::size_t>(i)]->setEnabled(true);
}

// Another set of levels may follow (a pack, the game's twenty): each item is
// shown again until the set hides those it lacks.
void Form1::RéinitialiserMenuNiveau() {
    for (int i = 1; i <= NbNiveaux; ++i) {
        mnuLevel_[static_cast<std::size_t>(i)]->setEnabled(i == 1);
        mnuLevel_[static_cast<std::size_t>(i)]->setVisible(true);
    }
}

void Form1::MasquerMenuNiveau(int i) {
    if (i >= 1 && i <= NbNiveaux) mnuLevel_[static_cast<std::size_t>(i)]->setVisible(false);
}

void Form1::MarquerMenuNiveau(int i) {
    for (int n = 1; n <= NbNiveaux; ++n) mnuLevel_[static_cast<std::size_t>(n)]->setChecked(n == i);
}

// The board paints the pause and the lost level from the game itself.
void Form1::MontrerPause(bool, int) { plateau_->update(); }
void Form1::MontrerImpasse(bool, const std::string&, int, int) { plateau_->update(); }

void Form1::MontrerFin() {
    if (!fin_) {
        // Smaller where the screen has no room for it.
        fin_ = new Fin([this] { jeu_.Fermer(0, true); },
                       ÉchellePourLÉcran(Fin::TailleNaturelle(), this), this);
        CentrerSurLaFenêtre(*fin_, this);
    }
    fin_->show();
    fin_->raise();
}

void Form1::CréerMenus() {
    // The game's bar (engine/menus.h). Each item is named after its control,
    // so tests and tools can find it.
    for (const MenuDuJeu& m : MenusDuJeu()) {
        if (m.entrées.empty()) {
            QAction* a = menuBar()->addAction(QString::fromStdString(m.titre));
            a->setObjectName(QString::fromStdString(m.nom));
            connect(a, &QAction::triggered, this, [this, c = m.commande] { Exécuter(c); });
            continue;
        }
        QMenu* menu = menuBar()->addMenu(QString::fromStdString(m.titre));
        menu->menuAction()->setObjectName(QString::fromStdString(m.nom));
        for (const EntréeDeMenu& e : m.entrées) {
            if (e.titre.empty()) {
                menu->addSeparator()->setObjectName(QString::fromStdString(e.nom));
                continue;
            }
            QAction* a = menu->addAction(QString::fromStdString(e.titre));
            a->setObjectName(QString::fromStdString(e.nom));
            a->setEnabled(e.actif);
            // A check marks the level being played (MarquerMenuNiveau).
            a->setCheckable(e.cochable);
            connect(a, &QAction::triggered, this, [this, c = e.commande] { Exécuter(c); });
            if (const int i = NiveauDeLaCommande(e.commande))
                mnuLevel_[static_cast<std::size_t>(i)] = a;
        }
        // While a menu is open nothing moves on the board: the timers are
        // held, and go on from where they were once it closes.
        connect(menu, &QMenu::aboutToShow, this, [this] { plateforme_.RetenirMinuteries(); });
        connect(menu, &QMenu::aboutToHide, this, [this] { plateforme_.RelâcherMinuteries(); });
    }
}

void Form1::Exécuter(Commande c) {
    if (jeu_.Exécuter(c)) return;
    switch (c) {
    case Commande::OuvrirRecueil:
        MnuOuvrirRecueil_Click();
        break;
    case Commande::NiveauxDuJeu:
        ChangerDeNiveaux([this] { jeu_.JouerLesNiveauxDuJeu(); });
        break;
    case Commande::Instructions:
        MnuRules_Click();
        break;
    default: // what only the page has
        break;
    }
}

QAction* Form1::Action(const QString& nom) const {
    for (QAction* a : findChildren<QAction*>())
        if (a->objectName() == nom) return a;
    return nullptr;
}

void Form1::MnuRules_Click() {
    // The same window each time, as "Retour" left it; a new one once its
    // own close button has closed it.
    if (!instructions_) {
        instructions_ =
            new Instructions(ÉchellePourLÉcran(Instructions::TailleNaturelle(), this), this);
        instructions_->setAttribute(Qt::WA_DeleteOnClose);
        // Over the board at first; where the player puts it afterwards.
        CentrerSurLaFenêtre(*instructions_, this);
    }
    // Brought back to the front with the keyboard, so that Space or Return
    // presses "Retour" at once.
    instructions_->setWindowState(instructions_->windowState() & ~Qt::WindowMinimized);
    instructions_->show();
    instructions_->raise();
    instructions_->activateWindow();
}

void Form1::closeEvent(QCloseEvent* e) {
    // The close button ends the program without a question, whatever other
    // window is loaded; what the player has won is saved first.
    e->accept();
    jeu_.Fermer(0, true);
}

void Form1::Charger() {
    jeu_.Charger();
    Action("MnuNiveauxDuJeu")
        ->setEnabled(!jeu_.DossierNiveaux.empty() || !jeu_.RecueilJoué().empty());
    setFocus();
}

void Form1::ChangerDeNiveaux(const std::function<void()>& choisir) {
    jeu_.ChangerDeNiveaux(choisir);
    Action("MnuNiveauxDuJeu")
        ->setEnabled(!jeu_.DossierNiveaux.empty() || !jeu_.RecueilJoué().empty());
}

void Form1::MnuOuvrirRecueil_Click() {
    const QString dossier = jeu_.RecueilJoué().empty()
                                ? QDir::homePath()
                                : QFileInfo(QString::fromStdString(jeu_.RecueilJoué())).path();
    const QString chemin = QFileDialog::getOpenFileName(this, "Ouvrir un recueil", dossier,
                                                        "Recueils de niveaux de Tovik (*.tovik)");
    if (!chemin.isEmpty()) OuvrirRecueil(chemin);
}

bool Form1::OuvrirRecueil(const QString& chemin) {
    const std::string fichier = QFileInfo(chemin).absoluteFilePath().toStdString();
    FichierRecueil recueil;
    try {
        recueil = LireFichierRecueil(fichier);
    } catch (const ErreurFichierRecueil& e) {
        std::fprintf(stderr, "tovik : %s\n", e.what());
        plateforme_.BoîteMessage(e.what(), TitreJeu, Boutons::OK);
        return false;
    } catch (const ErreurFichier& e) {
        std::fprintf(stderr, "tovik : %s\n", e.what());
        plateforme_.BoîteMessage(e.MessageJoueur(), TitreJeu, Boutons::OK);
        return false;
    }
    ChangerDeNiveaux([&] { jeu_.JouerLeRecueil(recueil, fichier); });
    return true;
}

void Form1::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && isMinimized()) jeu_.MettreEnPause();
    if (e->type() != QEvent::ActivationChange) return;
    // Only a focus the window had can be lost: where no window manager ever
    // gives it the focus, the game runs. The game's own boxes hold the
    // timers themselves, and the game goes on once they are answered.
    if (!isActiveWindow() && active_ && !plateforme_.BoîteOuverte()) jeu_.MettreEnPause();
    active_ = isActiveWindow();
}

void Form1::keyPressEvent(QKeyEvent* e) {
    const bool sansModificateur =
        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if ((e->key() == Qt::Key_P && sansModificateur) || e->key() == Qt::Key_Pause) {
        jeu_.Form_KeyDown(e->key() == Qt::Key_P ? ToucheP : TouchePause, e->isAutoRepeat());
        return;
    }
    const int code = CodeTouche(e->key());
    if (code == 0) {
        QMainWindow::keyPressEvent(e);
        return;
    }
    jeu_.Form_KeyDown(code, e->isAutoRepeat());
}

} // namespace tovik
