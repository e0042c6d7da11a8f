/*
 * Runs the level editor's main window around one Document, a trial game (essai_), the board
 * widget, the drawing tools, the pack panel and a solution search. The tools and the pack panel
 * reach the window only through the function members the constructor gives them. Every change of
 * the board calls SurChangement through document_.surChangement. SurChangement stops a trial,
 * shows the plan, refills the warnings list, drops a search result that no longer matches the
 * board and sets the title, then calls MettreÀJour. MettreÀJour enables each control from the
 * trial's mode and whether a search runs. Opening and saving route a level either to its own file
 * or into its pack, and while a search runs Refus keeps the board from changing.
 */
#include "editor/fenetre.h"

#include "editor/apercu.h"
#include "editor/fenetre_commun.h"

#include "platform/erreurs.h"
#include "platform/lecture_fichier.h"
#include "platform/qt/plateforme_qt.h"
#include "ui/plateau.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <iterator>

namespace tovik {

using namespace editeur;

// essai_ is built in the initializer list because the board is made from its game. CréerPanneau
// runs before CréerActions: CréerActions calls bulles(), which calls MettreÀJour, and MettreÀJour
// uses cmdEssayer_ and cmdArrêter_ without a null check. The final SurChangement fills the
// warnings and the title once for the starting board.
FrmEditeur::FrmEditeur(Plateforme& dessous, QWidget* parent)
    : QMainWindow(parent), essai_(std::make_unique<PartieDEssai>(dessous)) {
    setWindowTitle(QString("%1[*]").arg(TitreÉditeur));
    plateau_ = new Plateau(essai_->LeJeu());
    plateau_->setMouseTracking(true);
    plateau_->setCursor(Qt::CrossCursor);
    // The board has the keys first: the kinds' and tools' keys reach the
    // window instead of a text field.
    plateau_->setFocusPolicy(Qt::StrongFocus);
    // Only the Qt platform has this hook: it paints the board at once each time the platform is
    // about to wait. With any other platform, no hook is set.
    if (auto* qt = dynamic_cast<PlateformeQt*>(&dessous))
        qt->avantAttente = [this] { plateau_->PeindreMaintenant(); };

    // The tools never see the window itself. Each lambda hands them one piece of its state: the
    // chosen kind, the current refusal, whether a click belongs to the trial, a start for "try
    // from here", the status bar, and a way to ask for MettreÀJour.
    outils_ = new OutilsDeDessin(document_, *plateau_, this);
    outils_->genre = [this] { return genre_; };
    outils_->refus = [this] { return Refus(); };
    outils_->priseParLaFenêtre = [this] { return PriseParLaFenêtre(); };
    outils_->essayerDIci = [this](Cellule c) { EssayerDepuis(c.ligne, c.colonne); };
    outils_->message = [this](const QString& m) {
        // An empty message clears the status bar rather than showing a blank line.
        if (m.isEmpty())
            statusBar()->clearMessage();
        else
            statusBar()->showMessage(m);
    };
    outils_->étatChangé = [this] { MettreÀJour(); };

    // dossierDuJeu is the program's folder. Enregistrer, MnuEnregistrer_Click and
    // MnuEnregistrerSous_Click compare a path's folder with it to recognise the game's own levels.
    recueil_ = new PanneauRecueil(document_, essai_->LeJeu());
    recueil_->dossierDuJeu = Q(dessous.DossierProgramme());
    recueil_->setFixedWidth(170);
    // Before switching levels, the panel asks the window whether unsaved changes may go. It then
    // has the window open level n, through its own file or its pack.
    recueil_->abandonner = [this] { return AbandonnerLesChangements(); };
    recueil_->ouvrir = [this](int n) { return OuvrirNiveau(n); };
    recueil_->solutionTrouvée = [this](const std::string& script) { MontrerSolution(script); };
    recueil_->nouveau = [this] { MnuNouveau_Click(); };
    recueil_->cheminChangé = [this] { SurChangement(); };

    // The pack panel sits on the left, and the side panel on the right. The middle column stacks
    // the tools' bar, the palette and the board.
    auto* centre = new QWidget(this);
    auto* rangée = new QHBoxLayout(centre);
    rangée->addWidget(recueil_);
    auto* milieu = new QVBoxLayout;
    QWidget* barre = outils_->CréerBarre();
    barre->setStyleSheet(QString(StyleChoisi).arg("QToolButton"));
    milieu->addWidget(barre);
    milieu->addWidget(CréerPalette());
    // The board takes the room the window gives it.
    milieu->addWidget(plateau_, 1);
    rangée->addLayout(milieu, 1);
    rangée->addWidget(CréerPanneau());
    setCentralWidget(centre);
    CréerActions();
    statusBar()->showMessage("Clic gauche : peindre avec l'outil choisi ; clic droit : vider.");

    // The document calls this after every stroke, undo, redo, new level or opened level.
    document_.surChangement = [this] {
        SurChangement();
        // A cell just painted is named with what it now holds.
        outils_->NommerLaCaseSurvolée();
    };
    // The "[*]" in the title shows while the history is not at its clean (saved) index.
    connect(&document_.Historique(), &QUndoStack::cleanChanged, this,
            [this](bool propre) { setWindowModified(!propre); });
    essai_->surFin = [this](PartieDEssai::Issue issue, const std::string& texte) {
        SurFinDEssai(issue, texte);
    };
    // The search runs beside the window: every 100 ms, SuivreRecherche looks at how far it has
    // got.
    suivi_.setInterval(100);
    connect(&suivi_, &QTimer::timeout, this, [this] { SuivreRecherche(); });
    // The arrow keys belong to the tried level, whatever widget has the focus.
    qApp->installEventFilter(this);
    plateau_->setFocus();
    SurChangement();
}

FrmEditeur::~FrmEditeur() {
    // The filter goes first, so no event reaches a window whose members are being destroyed.
    qApp->removeEventFilter(this);
    // The history empties itself when it goes, after the window's members:
    // the window hears nothing more of it.
    document_.Historique().disconnect(this);
    document_.surChangement = nullptr;
    // The search is cancelled and waited for before the members it writes to go away.
    recherche_.Annuler();
    recherche_.Attendre();
    // The board paints the scene's game: it goes first.
    delete plateau_;
    plateau_ = nullptr;
}

void FrmEditeur::CréerActions() {
    // Each action is owned by the window. A sequence that is empty on this desktop is left unset
    // rather than set to nothing.
    auto action = [this](const char* nom, const QString& texte, QKeySequence touche,
                         auto&& commande) {
        auto* a = new QAction(texte, this);
        a->setObjectName(nom);
        if (!touche.isEmpty()) a->setShortcut(touche);
        connect(a, &QAction::triggered, this, commande);
        return a;
    };
    mnuNouveau_ =
        action("MnuNouveau", "&Nouveau", QKeySequence::New, [this] { MnuNouveau_Click(); });
    mnuOuvrir_ = action("MnuOuvrir", "&Ouvrir…", QKeySequence::Open, [this] { MnuOuvrir_Click(); });
    mnuEnregistrer_ = action("MnuEnregistrer", "&Enregistrer", QKeySequence::Save,
                             [this] { MnuEnregistrer_Click(); });
    mnuEnregistrerSous_ = action("MnuEnregistrerSous", "Enregistrer &sous…", QKeySequence::SaveAs,
                                 [this] { MnuEnregistrerSous_Click(); });
    // A desktop without a theme gives "save as" no key: the usual one.
    if (mnuEnregistrerSous_->shortcut().isEmpty())
        mnuEnregistrerSous_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    auto* quitter = action("MnuQuitter", "&Quitter", QKeySequence::Quit, [this] { close(); });

    // Fixed texts, so that the toolbar never moves; the change they undo or
    // redo is named in their tooltip.
    QUndoStack& h = document_.Historique();
    // Undo and redo follow the same rule as any edit: nothing moves while a search runs. Refus()
    // is empty when an edit is allowed.
    mnuAnnuler_ = action("MnuAnnuler", "&Annuler", QKeySequence::Undo, [this] {
        if (Refus().isEmpty()) document_.Historique().undo();
    });
    mnuRétablir_ = action("MnuRetablir", "&Rétablir", QKeySequence::Redo, [this] {
        if (Refus().isEmpty()) document_.Historique().redo();
    });
    // Ctrl+Y redoes as well, beside the platform's own redo key.
    mnuRétablir_->setShortcuts({QKeySequence::Redo, QKeySequence("Ctrl+Y")});
    // The tooltips name the change that undo or redo would act on, for example "Annuler : <name of
    // the last stroke>". Any move of the history also calls MettreÀJour, so the actions' enabled
    // states follow it.
    auto bulles = [this] {
        const QUndoStack& h = document_.Historique();
        mnuAnnuler_->setToolTip(h.canUndo() ? QString("Annuler : %1").arg(h.undoText())
                                            : QString("Rien à annuler"));
        mnuRétablir_->setToolTip(h.canRedo() ? QString("Rétablir : %1").arg(h.redoText())
                                             : QString("Rien à rétablir"));
        MettreÀJour();
    };
    connect(&h, &QUndoStack::indexChanged, this, bulles);
    connect(&h, &QUndoStack::cleanChanged, this, bulles);
    // This runs once here so the tooltips are right before the history first moves. At this point
    // mnuEssayer_ and the later actions are still null, which MettreÀJour checks for.
    bulles();

    // F5 tries the level, Escape stops, F6 searches for a solution, and Ctrl+Shift+O opens a pack
    // folder.
    mnuEssayer_ =
        action("MnuEssayer", "&Essayer", QKeySequence(Qt::Key_F5), [this] { CmdEssayer_Click(); });
    mnuArrêter_ = action("MnuArreter", "&Arrêter", QKeySequence(Qt::Key_Escape),
                         [this] { CmdArrêter_Click(); });
    mnuRésoudre_ = action("MnuResoudre", "&Chercher une solution", QKeySequence(Qt::Key_F6),
                          [this] { CmdRésoudre_Click(); });
    mnuOuvrirRecueil_ = action("MnuOuvrirRecueil", "Ouvrir un &recueil…",
                               QKeySequence("Ctrl+Shift+O"), [this] { MnuOuvrirRecueil_Click(); });

    QMenu* fichier = menuBar()->addMenu("&Fichier");
    fichier->addActions(
        {mnuNouveau_, mnuOuvrir_, mnuOuvrirRecueil_, mnuEnregistrer_, mnuEnregistrerSous_});
    fichier->addSeparator();
    fichier->addAction(quitter);
    mnuÉdition_ = menuBar()->addMenu("&Édition");
    mnuÉdition_->setObjectName("MenuEdition");
    mnuÉdition_->addActions({mnuAnnuler_, mnuRétablir_});
    mnuÉdition_->addSeparator();
    mnuÉdition_->addActions({outils_->ActionCopier(), outils_->ActionCouper(),
                             outils_->ActionColler(), outils_->ActionEffacer()});
    // The access key of "Édition" is É, which a keyboard types without Alt:
    // Alt+E opens it too.
    auto* altE = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_E), this);
    connect(altE, &QShortcut::activated, this,
            [this] { menuBar()->setActiveAction(mnuÉdition_->menuAction()); });
    QMenu* dessin = menuBar()->addMenu("&Outils");
    dessin->addActions(outils_->ActionsDesOutils());
    QMenu* niveau = menuBar()->addMenu("&Niveau");
    niveau->addActions({mnuEssayer_, outils_->ActionEssayerDIci(), mnuArrêter_, mnuRésoudre_});
    QMenu* recueil = menuBar()->addMenu("&Recueil");
    recueil->addActions({recueil_->ActionAjouter(), recueil_->ActionDupliquer(),
                         recueil_->ActionSupprimer(), recueil_->ActionMonter(),
                         recueil_->ActionDescendre(), recueil_->ActionRéparer()});
    recueil->addSeparator();
    recueil->addActions(
        {recueil_->ActionVérifier(), recueil_->ActionEnFichier(), recueil_->ActionEnDossier()});
    recueil->addSeparator();
    recueil->addAction(recueil_->ActionJouer());
    // The play action is added to the window too, besides its menu.
    addAction(recueil_->ActionJouer());

    // The toolbar shows text only and cannot be dragged. Its buttons are the same actions as the
    // menus, so they are enabled and disabled together.
    QToolBar* barre = addToolBar("Outils");
    barre->setObjectName("BarreOutils");
    barre->setMovable(false);
    barre->setToolButtonStyle(Qt::ToolButtonTextOnly);
    barre->addActions({mnuNouveau_, mnuOuvrir_, mnuEnregistrer_});
    barre->addSeparator();
    barre->addActions({mnuAnnuler_, mnuRétablir_});
    barre->addSeparator();
    barre->addActions({mnuEssayer_, mnuArrêter_, mnuRésoudre_});
}

// The right-hand panel holds the warnings list, the trial box and the search box, in a column 300
// pixels wide.
QWidget* FrmEditeur::CréerPanneau() {
    auto* panneau = new QWidget;
    panneau->setFixedWidth(300);
    auto* colonne = new QVBoxLayout(panneau);
    colonne->setContentsMargins(0, 0, 0, 0);

    auto* avert = new QGroupBox("Avertissements");
    auto* la = new QVBoxLayout(avert);
    avertissements_ = new QListWidget;
    avertissements_->setObjectName("Avertissements");
    avertissements_->setWordWrap(true);
    // The list takes no focus, so a click on it leaves the keys with the board.
    avertissements_->setFocusPolicy(Qt::NoFocus);
    avertissements_->setSelectionMode(QAbstractItemView::SingleSelection);
    avertissements_->setMinimumHeight(90);
    avertissements_->setToolTip("Un clic sur un avertissement encadre ses cases sur le plateau.");
    connect(avertissements_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // Only the checker's items carry an index into constats_. The bound check keeps any other
        // value from reading outside the vector.
        const int i = item->data(Qt::UserRole).toInt();
        if (i < 0 || i >= static_cast<int>(constats_.size())) return;
        const auto cases =
            CasesDuConstat(document_.LePlan(), constats_[static_cast<std::size_t>(i)]);
        outils_->Marquer(cases);
        if (cases.empty())
            statusBar()->showMessage("Cet avertissement ne porte sur aucune case en particulier.",
                                     5000);
    });
    la->addWidget(avertissements_);
    colonne->addWidget(avert, 1);

    auto* essai = new QGroupBox("Essai");
    auto* le = new QVBoxLayout(essai);
    auto* boutons = new QHBoxLayout;
    cmdEssayer_ = new QPushButton("Essayer (F5)");
    cmdEssayer_->setObjectName("CmdEssayer");
    cmdArrêter_ = new QPushButton("Arrêter (Échap)");
    cmdArrêter_->setObjectName("CmdArreter");
    // The buttons take no focus either, so the board keeps the tools' keys after a click.
    for (auto* b : {cmdEssayer_, cmdArrêter_}) {
        b->setFocusPolicy(Qt::NoFocus);
        boutons->addWidget(b);
    }
    connect(cmdEssayer_, &QPushButton::clicked, this, [this] { CmdEssayer_Click(); });
    connect(cmdArrêter_, &QPushButton::clicked, this, [this] { CmdArrêter_Click(); });
    le->addLayout(boutons);
    etiEssai_ = new QLabel;
    etiEssai_->setObjectName("EtiEssai");
    etiEssai_->setWordWrap(true);
    etiEssai_->setMinimumHeight(54);
    etiEssai_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    le->addWidget(etiEssai_);
    colonne->addWidget(essai);

    colonne->addWidget(CréerRecherche(), 1);

    // A large system font makes the panel taller than a small screen: it
    // scrolls then, and the board keeps its room.
    auto* défilement = new QScrollArea;
    défilement->setObjectName("DefilementPanneau");
    défilement->setWidget(panneau);
    défilement->setWidgetResizable(true);
    défilement->setFrameShape(QFrame::NoFrame);
    défilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area's width is the panel's 300 pixels plus the width of a scroll bar, so a
    // vertical bar never covers the panel.
    défilement->setFixedWidth(panneau->width() +
                              défilement->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    return défilement;
}

// This turns a point on the board into (ligne, colonne) through the tools' own mapping.
std::pair<int, int> FrmEditeur::CaseEn(const QPoint& p) const {
    const Cellule c = outils_->CaseEn(p);
    return {c.ligne, c.colonne};
}

bool FrmEditeur::eventFilter(QObject* objet, QEvent* e) {
    // Mouse events are handed to the tools, but the function still returns false, so the board
    // itself receives them too.
    if (objet == plateau_) {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
        case QEvent::Leave:
            outils_->Souris(e);
            break;
        default:
            break;
        }
        return false;
    }
    // Keys are taken only in Mode::Essai, not during a replay. A key is taken only if CodeTouche
    // maps it to a nonzero code and its widget lies in this window. Taken keys go to the game and
    // are eaten there, so a focused field or button never acts on them, while a dialog of another
    // window keeps its keys.
    if (e->type() == QEvent::KeyPress && essai_->LeMode() == PartieDEssai::Mode::Essai) {
        auto* w = qobject_cast<QWidget*>(objet);
        const auto* touche = static_cast<QKeyEvent*>(e);
        const int code = CodeTouche(touche->key());
        if (code != 0 && w && w->window() == this) {
            essai_->Touche(code, touche->isAutoRepeat());
            return true;
        }
    }
    return false;
}

// This tells the tools whether a click on the board belongs to the window rather than to drawing.
// A click during a trial or replay belongs to the window. After the trial has ended, the click
// stops it and paints nothing. Only in drawing mode does the click reach the tools.
bool FrmEditeur::PriseParLaFenêtre() {
    switch (essai_->LeMode()) {
    case PartieDEssai::Mode::Essai:
    case PartieDEssai::Mode::Rejeu:
        return true;
    case PartieDEssai::Mode::Fini:
        // This click gives the drawing back, and paints nothing.
        CmdArrêter_Click();
        return true;
    case PartieDEssai::Mode::Dessin:
        return false;
    }
    return false;
}

// While a search runs, the level it searches stays as drawn: an edit would
// leave its result about another level.
QString FrmEditeur::Refus() const {
    if (recherche_.EnCours())
        return "Une recherche est en cours : le niveau ne change pas tant qu'elle dure "
               "(« Annuler » l'arrête).";
    // An empty string means the edit may go ahead; callers test isEmpty().
    return {};
}

void FrmEditeur::SurChangement() {
    // A trial plays a copy of an older board, so any change ends it before the new plan is shown.
    if (essai_->LeMode() != PartieDEssai::Mode::Dessin) essai_->Arrêter();
    essai_->Montrer(document_.LePlan());
    avertissements_->clear();
    // Defects found when the file was read come first, in grey. They carry no index, so clicking
    // them marks nothing.
    for (const QString& d : défautsDuFichier_) {
        auto* item = new QListWidgetItem("Fichier lu : " + d);
        item->setForeground(QColor(0x60, 0x60, 0x60));
        avertissements_->addItem(item);
    }
    // What follows the twelve rows is the designer's, not the board's.
    if (const auto n = document_.Notes().size(); n > 0) {
        // Plural by count: with n = 1 the item reads "1 ligne", and with n = 3 it reads "3
        // lignes".
        auto* item = new QListWidgetItem(
            QString("Notes après la rangée 12 : %1 ligne%2, que le jeu ne lit pas ; gardées à "
                    "l'enregistrement.")
                .arg(n)
                .arg(n > 1 ? "s" : ""));
        item->setForeground(QColor(0x30, 0x50, 0x90));
        // The tooltip holds the document's text past the length of the plan's own text, which is
        // the notes as they will be saved.
        item->setToolTip(Q(document_.Texte().substr(document_.LePlan().Texte().size())));
        avertissements_->addItem(item);
    }
    constats_ = document_.Avertissements();
    const auto& constats = constats_;
    for (std::size_t i = 0; i < constats.size(); ++i) {
        const Constat& c = constats[i];
        auto* item = new QListWidgetItem(Q(TexteFrançais(c)));
        // Items the checker calls Avertissement() are amber; any other finding is red. The index
        // stored under UserRole lets a click find the finding again in constats_.
        item->setForeground(c.Avertissement() ? QColor(0x9a, 0x6a, 0x00)
                                              : QColor(0xb0, 0x20, 0x20));
        item->setData(Qt::UserRole, static_cast<int>(i));
        avertissements_->addItem(item);
    }
    // The cells a warning pointed at may have changed.
    if (outils_ && !outils_->CasesMarquées().empty()) outils_->Marquer({});
    avisEssai_.clear();
    // A result found on another drawing says nothing of this one.
    if (!planCherché_.empty() && !recherche_.EnCours() &&
        planCherché_ != document_.LePlan().Texte()) {
        planCherché_.clear();
        scriptTrouvé_.clear();
        script_->clear();
        progrès_->setValue(0);
        etiRecherche_->setText("Le niveau a changé depuis la dernière recherche : son résultat "
                               "ne vaut plus et il est effacé. « Chercher » (F6) cherche sur le "
                               "niveau tel qu'il est.");
    }
    // Notes alone still count as nothing to report: only file defects and the checker's findings
    // count.
    if (constats.empty() && défautsDuFichier_.isEmpty()) {
        auto* item = new QListWidgetItem("Rien à signaler.");
        item->setForeground(QColor(0x20, 0x80, 0x30));
        avertissements_->addItem(item);
    }
    // The title names the file, or "nouveau niveau" when there is none. A level of a pack is named
    // by its number and the pack's title instead.
    QString nom =
        document_.Chemin().isEmpty() ? "nouveau niveau" : QFileInfo(document_.Chemin()).fileName();
    if (recueil_ && recueil_->NuméroCourant() != 0)
        nom = QString("niveau %1 du recueil « %2 »")
                  .arg(recueil_->NuméroCourant())
                  .arg(Q(recueil_->LeRecueil()->Titre()));
    setWindowTitle(QString("%1 : %2[*]").arg(TitreÉditeur, nom));
    setWindowModified(document_.Modifié());
    MettreÀJour();
}

void FrmEditeur::MettreÀJour() {
    // Essai and Rejeu count as playing. Fini does not count: its board still shows, but Arrêter
    // stays enabled for any mode other than Dessin.
    const PartieDEssai::Mode mode = essai_->LeMode();
    const bool joue = mode == PartieDEssai::Mode::Essai || mode == PartieDEssai::Mode::Rejeu;
    const bool cherche = recherche_.EnCours();
    for (QAction* a : {mnuNouveau_, mnuOuvrir_, mnuEnregistrer_, mnuEnregistrerSous_})
        if (a) a->setEnabled(!joue);
    if (mnuAnnuler_) mnuAnnuler_->setEnabled(!joue && !cherche && document_.Historique().canUndo());
    if (mnuRétablir_)
        mnuRétablir_->setEnabled(!joue && !cherche && document_.Historique().canRedo());
    if (mnuOuvrirRecueil_) mnuOuvrirRecueil_->setEnabled(!joue);
    if (outils_) outils_->MettreÀJour(!joue, !cherche);
    if (recueil_) recueil_->setEnabled(!joue);
    if (palette_)
        for (QAbstractButton* b : palette_->buttons()) b->setEnabled(!joue);
    for (QAction* a : touches_) a->setEnabled(!joue);
    cmdEssayer_->setEnabled(!joue);
    cmdArrêter_->setEnabled(mode != PartieDEssai::Mode::Dessin);
    if (mnuEssayer_) mnuEssayer_->setEnabled(!joue);
    if (mnuArrêter_) mnuArrêter_->setEnabled(mode != PartieDEssai::Mode::Dessin);
    cmdRésoudre_->setEnabled(!cherche);
    if (mnuRésoudre_) mnuRésoudre_->setEnabled(!cherche);
    cmdAnnuler_->setEnabled(cherche);
    // Replay is offered only for a script found on exactly the board now drawn, and never during a
    // trial.
    cmdRejouer_->setEnabled(!scriptTrouvé_.empty() && !joue &&
                            planCherché_ == document_.LePlan().Texte());
    limite_->setEnabled(!cherche);
    exacte_->setEnabled(!cherche);
    // The label is rewritten only in drawing mode. In the other modes it keeps the text set by
    // EssayerDepuis, CmdRejouer_Click or SurFinDEssai.
    if (mode == PartieDEssai::Mode::Dessin)
        etiEssai_->setText(!avisEssai_.isEmpty()
                               ? avisEssai_
                               : QString("Essayez le niveau tel qu'il est dessiné : les flèches "
                                         "déplacent Tovik, le monde et les ennemis avancent "
                                         "toutes les 250 ms."));
}

void FrmEditeur::CmdEssayer_Click() {
    // The stroke under way is finished first, so the board the trial plays is the one on the
    // history.
    document_.FinirTrait();
    bool tovik = false;
    // Every cell is scanned, rows 1 to NbLignes and columns 1 to NbColonnes, for the player's
    // code.
    for (int l = 1; l <= NbLignes; ++l)
        for (int c = 1; c <= NbColonnes; ++c)
            tovik = tovik || document_.LePlan().Case(l, c) == CodeJoueur;
    if (!tovik) {
        // The game would start a level Tovik is not in: nothing to play.
        if (essai_->LeMode() != PartieDEssai::Mode::Dessin) essai_->Arrêter();
        avisEssai_ = "Ce niveau n'a pas de Tovik : l'essai ne commence pas. Placez-le (touche H), "
                     "ou choisissez « Essayer d'ici » (Maj+F5) puis cliquez la case où il part.";
        statusBar()->showMessage("Pas de Tovik : rien à essayer.", 5000);
        MettreÀJour();
        return;
    }
    // (0, 0) names no cell. The label of EssayerDepuis then reads as a plain trial, not one from a
    // chosen cell.
    EssayerDepuis(0, 0);
}

void FrmEditeur::EssayerDepuis(int ligne, int colonne) {
    document_.FinirTrait();
    // A start from a chosen cell needs no Tovik on the board, so the earlier notice is dropped.
    avisEssai_.clear();
    essai_->Essayer(ligne, colonne);
    etiEssai_->setText(
        ligne > 0 ? QString("Essai depuis la ligne %1, colonne %2 : jouez avec les flèches. "
                            "« Arrêter » rend le plan dessiné, qui n'a pas changé.")
                        .arg(ligne)
                        .arg(colonne)
                  : QString("Essai en cours : jouez avec les flèches. « Arrêter » rend le plan "
                            "dessiné."));
    MettreÀJour();
    // Focus returns to the board, where the arrow keys reach the trial through eventFilter.
    plateau_->setFocus();
}

void FrmEditeur::CmdArrêter_Click() {
    essai_->Arrêter();
    MettreÀJour();
}

void FrmEditeur::CmdRejouer_Click() {
    // Without a found script, there is nothing to replay.
    if (scriptTrouvé_.empty()) return;
    essai_->Rejouer(scriptTrouvé_);
    etiEssai_->setText("La solution trouvée est rejouée au rythme du jeu.");
    MettreÀJour();
}

void FrmEditeur::SurFinDEssai(PartieDEssai::Issue issue, const std::string& texte) {
    QString s;
    switch (issue) {
    case PartieDEssai::Issue::Gagné:
        s = QString("Gagné ! Toutes les boules sont sur Raine et Tovik se tient au-dessus, "
                    "après %1 déplacements.")
                .arg(essai_->LeJeu().NbDeplacements);
        break;
    case PartieDEssai::Issue::Mort: {
        // The game's sentence, without its question: the editor asks none.
        std::string phrase = texte;
        // The game's death text may end with a question. When the text ends with '?' and holds a
        // '!', everything after the last '!' is cut. For example, "Tovik est tombé ! Recommencer
        // ?" becomes "Tovik est tombé !".
        const auto cri = phrase.rfind('!');
        if (!phrase.empty() && phrase.back() == '?' && cri != std::string::npos)
            phrase.erase(cri + 1);
        s = QString("Perdu : %1").arg(Q(phrase));
        break;
    }
    case PartieDEssai::Issue::FinDuScript:
        s = "Le script est joué jusqu'au bout sans gagner.";
        break;
    case PartieDEssai::Issue::Erreur:
        s = QString("Le jeu s'est arrêté : %1").arg(Q(texte));
        break;
    }
    etiEssai_->setText(s + "\n« Arrêter » (Échap) ou un clic sur le plateau rend le plan dessiné.");
    MettreÀJour();
}

// This returns the text of every row in the list, including the file's defects, the notes row and
// "Rien à signaler."
QStringList FrmEditeur::Avertissements() const {
    QStringList r;
    for (int i = 0; i < avertissements_->count(); ++i) r << avertissements_->item(i)->text();
    return r;
}

bool FrmEditeur::Ouvrir(const QString& chemin) {
    // A pack file opens as the pack, at its first level.
    if (EstUnFichierDeRecueil(chemin.toStdString()) && !QFileInfo(chemin).isDir())
        return OuvrirRecueil(chemin);
    QStringList défauts;
    try {
        // Read with the game's checks, which refuse a FIFO, a device or a
        // folder before anything waits on it. The board is what the game
        // reads; the file may say more, which a save in the game's format
        // will not keep.
        const std::string octets =
            LireFichierOrdinaire(chemin.toStdString(), {TailleMaxNiveau, AuDelà::Couper});
        for (const Constat& c : VérifierFichier(octets)) {
            // The lines after row 12 are notes, which the game never reads:
            // not rows of unknown characters.
            if (c.ligne > NbLignes) continue;
            // A line count above NbLignes means notes follow the rows, which is not a defect. A
            // count below it still is.
            if (c.règle == Constat::Règle::NombreDeLignes && c.valeur > NbLignes) continue;
            // This relies on the order of Constat::Règle: only the rules up to CaractèreInconnu
            // are listed as file defects.
            if (c.règle <= Constat::Règle::CaractèreInconnu) défauts << Q(TexteFrançais(c));
        }
        document_.Lire(chemin);
    } catch (const ErreurFichier& e) {
        // A name the system holds in bytes that are not UTF-8 reaches the
        // editor with replacement characters, and so is not found.
        const bool nomPerdu = e.Quoi() == ErreurFichier::Genre::Introuvable &&
                              chemin.contains(QChar::ReplacementCharacter);
        QMessageBox::warning(
            this, TitreÉditeur,
            QString("Ce niveau ne peut pas être ouvert.\n\n%1")
                .arg(nomPerdu ? QString("Le nom « %1 » n'est pas du texte UTF-8 : l'éditeur ne "
                                        "peut pas l'ouvrir. Donnez-lui un nom en UTF-8.")
                                    .arg(chemin)
                              : Q(e.MessageJoueur())));
        return false;
    }
    // The defects replace the old ones only after a successful read. A failed open leaves the
    // window as it was.
    défautsDuFichier_ = défauts;
    OublierLaRecherche();
    // SuivreLeRecueil runs before SurChangement, so the title sees the pack panel's current level.
    SuivreLeRecueil();
    SurChangement();
    MontrerSolutionGardée();
    return true;
}

bool FrmEditeur::OuvrirNiveau(int n) {
    // n must be a level of the open pack. For a pack kept as a folder, the level has a file of its
    // own and opens like any level file.
    RecueilÉdité* r = recueil_->LeRecueil();
    if (!r || !r->Contient(n)) return false;
    if (!r->EstUnFichier()) return Ouvrir(recueil_->CheminDuNiveau(n));
    try {
        // For a pack file, the level's text comes out of the pack. It has no file defects of its
        // own to list.
        document_.LireDuRecueil(r->TexteDuNiveau(n), recueil_->CheminDuNiveau(n), n);
    } catch (const ErreurFichier& e) {
        QMessageBox::warning(
            this, TitreÉditeur,
            QString("Ce niveau ne peut pas être ouvert.\n\n%1").arg(Q(e.MessageJoueur())));
        return false;
    }
    défautsDuFichier_.clear();
    OublierLaRecherche();
    recueil_->Actualiser();
    SurChangement();
    MontrerSolutionGardée();
    return true;
}

// A solution kept with the pack can be replayed as soon as its level opens.
void FrmEditeur::MontrerSolutionGardée() {
    const RecueilÉdité* r = recueil_->LeRecueil();
    const int n = recueil_->NuméroCourant();
    // n == 0 means no level of a pack is current.
    if (!r || n == 0) return;
    const std::string script = r->Solution(n);
    if (!script.empty()) MontrerSolution(script);
}

void FrmEditeur::MontrerSolution(const std::string& script) {
    // A kept solution is shown only for an unchanged board and when no search is running. The
    // board then is the level as it stands in the pack.
    if (recherche_.EnCours() || document_.Modifié()) return;
    scriptTrouvé_ = script;
    // planCherché_ is the board's text. SurChangement drops the script as soon as the board
    // differs from it.
    planCherché_ = document_.LePlan().Texte();
    script_->setPlainText(Q(script));
    etiRecherche_->setText(QString("Solution gardée avec le recueil (« Vérifier le recueil ») : "
                                   "%1 pas. « Rejouer la solution » la montre.")
                               .arg(script.size()));
    MettreÀJour();
}

// A level file of the game's name belongs to the pack of its folder.
void FrmEditeur::SuivreLeRecueil() {
    const QFileInfo f(document_.Chemin());
    const RecueilÉdité* ouvert = recueil_->LeRecueil();
    // A level file whose name carries a pack number opens its folder as the pack. That happens
    // only when no pack is open, when the open one is a pack file, or when it is another folder.
    // In every other case the panel is just refreshed.
    if (!document_.Chemin().isEmpty() && document_.NuméroDansLeFichier() == 0 &&
        DossierRecueil::NuméroDuNom(f.fileName().toStdString()) != 0 &&
        (!ouvert || ouvert->EstUnFichier() || QDir(Q(ouvert->Lieu())) != f.absoluteDir()))
        recueil_->OuvrirDossier(f.absolutePath(), false);
    else
        recueil_->Actualiser();
}

bool FrmEditeur::OuvrirRecueil(const QString& chemin) {
    // Nothing is redrawn when the panel refuses the pack.
    if (!recueil_->OuvrirRecueil(chemin)) return false;
    SurChangement();
    return true;
}

void FrmEditeur::MnuOuvrirRecueil_Click() {
    if (!AbandonnerLesChangements()) return;
    // The folder dialog starts at the open pack's place, else at the home folder.
    const QString départ =
        recueil_->LeRecueil() ? Q(recueil_->LeRecueil()->Lieu()) : QDir::homePath();
    const QString dossier =
        QFileDialog::getExistingDirectory(this, "Ouvrir un recueil de niveaux", départ);
    if (!dossier.isEmpty()) OuvrirRecueil(dossier);
}

// For example, "mon niveau" becomes "mon niveau.txt", "NIVEAU.TXT" is kept as it is, and an empty
// path stays empty.
QString FrmEditeur::AvecExtension(const QString& chemin) {
    if (chemin.isEmpty() || chemin.endsWith(".txt", Qt::CaseInsensitive)) return chemin;
    return chemin + ".txt";
}

bool FrmEditeur::Enregistrer(const QString& chemin) {
    // The twenty levels of the game stay as they ship: a change goes to a
    // copy of the designer's own.
    if (document_.NuméroDansLeFichier() != 0 && chemin == document_.Chemin()) {
        // A level of a pack file is saved back into the pack, when the path is that pack file.
        if (!recueil_->EnregistrerLeNiveau(document_.Texte())) return false;
        défautsDuFichier_.clear();
        SurChangement();
        statusBar()->showMessage("Enregistré dans le recueil.", 5000);
        return true;
    }
    // A single level is never written under a pack extension, since Ouvrir would then open it as a
    // pack.
    if (EstUnFichierDeRecueil(chemin.toStdString())) {
        QMessageBox::warning(this, TitreÉditeur,
                             "Un niveau seul ne s'enregistre pas sous un nom en .tovik : c'est "
                             "l'extension des recueils. « Recueil > Enregistrer le recueil en "
                             "fichier… » en fait un.");
        return false;
    }
    // Nothing is written into the game's own folder.
    if (EstLeMêmeDossier(QFileInfo(chemin).absolutePath(), recueil_->dossierDuJeu)) {
        QMessageBox::warning(this, TitreÉditeur,
                             "Les niveaux du jeu ne se modifient pas.\n\nEnregistrez ce niveau "
                             "sous un autre nom, dans un dossier à vous : il pourra devenir le "
                             "premier d'un recueil.");
        return false;
    }
    try {
        // The warnings never stop a save; only errors of the file do. RefusDeRemplacer is caught
        // before ErreurFichier because it derives from it, and the general handler would otherwise
        // take it.
        document_.Enregistrer(chemin);
        défautsDuFichier_.clear();
        SuivreLeRecueil();
    } catch (const RefusDeRemplacer& e) {
        // The file stays whole; the drawing can still be kept elsewhere.
        QMessageBox boîte(QMessageBox::Warning, TitreÉditeur,
                          QString("Le niveau n'est pas enregistré.\n\n%1\n\nEnregistrez-le sous "
                                  "un autre nom.")
                              .arg(Q(e.MessageJoueur())),
                          QMessageBox::NoButton, this);
        boîte.setObjectName("BoîteRefus");
        auto* sous = boîte.addButton("Enregistrer &sous…", QMessageBox::AcceptRole);
        boîte.addButton("&Annuler", QMessageBox::RejectRole);
        boîte.setDefaultButton(sous);
        boîte.exec();
        // The result is true only when the user picks "save as" and that save succeeds.
        return boîte.clickedButton() == sous && MnuEnregistrerSous_Click();
    } catch (const ErreurFichier& e) {
        QMessageBox::warning(
            this, TitreÉditeur,
            QString("Le niveau n'est pas enregistré.\n\n%1").arg(Q(e.MessageJoueur())));
        return false;
    }
    SurChangement();
    // The count is the checker's findings on the saved board, and the file defects have just been
    // cleared.
    const auto n = document_.Avertissements().size();
    statusBar()->showMessage(n == 0 ? QString("Enregistré.")
                                    : QString("Enregistré, avec %1 avertissement(s).").arg(n),
                             5000);
    return true;
}

bool FrmEditeur::AbandonnerLesChangements() {
    // The result is true when nothing changed, when the save succeeds, or when the user chooses
    // not to save. Annuler, or a failed save, gives false and keeps the level.
    if (!document_.Modifié()) return true;
    QMessageBox boîte(QMessageBox::Question, TitreÉditeur,
                      "Le niveau a été modifié. Enregistrer les modifications ?",
                      QMessageBox::NoButton, this);
    auto* oui = boîte.addButton("&Enregistrer", QMessageBox::AcceptRole);
    auto* non = boîte.addButton("&Ne pas enregistrer", QMessageBox::DestructiveRole);
    boîte.addButton("&Annuler", QMessageBox::RejectRole);
    boîte.setDefaultButton(oui);
    boîte.exec();
    if (boîte.clickedButton() == oui) return MnuEnregistrer_Click();
    return boîte.clickedButton() == non;
}

void FrmEditeur::MnuNouveau_Click() {
    if (!AbandonnerLesChangements()) return;
    défautsDuFichier_.clear();
    OublierLaRecherche();
    // The search result is forgotten before the new board arrives, so SurChangement finds no stale
    // result.
    document_.Nouveau();
    // No level of the pack is open, nor highlighted for its buttons.
    recueil_->Choisir(0);
    SurChangement();
}

void FrmEditeur::MnuOuvrir_Click() {
    if (!AbandonnerLesChangements()) return;
    // A new level's dialog starts in the program's folder; any other starts in its own file's
    // folder.
    const QString dossier = document_.Chemin().isEmpty()
                                ? Q(essai_->LeJeu().P.DossierProgramme())
                                : QFileInfo(document_.Chemin()).absolutePath();
    const QString chemin = QFileDialog::getOpenFileName(
        this, "Ouvrir un niveau ou un recueil", dossier,
        "Niveaux et recueils (*.txt *.tovik);;Niveaux (*.txt);;Recueils (*.tovik);;Tous les "
        "fichiers (*)");
    if (!chemin.isEmpty()) Ouvrir(chemin);
}

bool FrmEditeur::MnuEnregistrer_Click() {
    // The level is a file of the game's own folder and not part of a pack file. Saving it means
    // making a copy.
    if (!document_.Chemin().isEmpty() && document_.NuméroDansLeFichier() == 0 &&
        EstLeMêmeDossier(QFileInfo(document_.Chemin()).absolutePath(), recueil_->dossierDuJeu)) {
        // One of the game's own levels: the change goes to a copy, the whole
        // pack's or this level's.
        QMessageBox boîte(QMessageBox::Question, TitreÉditeur,
                          "Ce niveau est l'un des niveaux du jeu, qui ne se modifient pas.\n\n"
                          "« Copier le recueil » en fait un recueil à vous, un fichier .tovik "
                          "où ce niveau garde vos changements ; « Enregistrer ce niveau sous » "
                          "le garde seul.",
                          QMessageBox::NoButton, this);
        boîte.setObjectName("BoîteNiveauDuJeu");
        auto* copie = boîte.addButton("&Copier le recueil…", QMessageBox::AcceptRole);
        auto* seul = boîte.addButton("Enregistrer ce &niveau sous…", QMessageBox::ActionRole);
        boîte.addButton("&Annuler", QMessageBox::RejectRole);
        boîte.setDefaultButton(copie);
        boîte.exec();
        if (boîte.clickedButton() == copie) {
            // The copy is made only when the pack panel is read-only and one of its levels is
            // current. Otherwise nothing happens and the result is false.
            if (!recueil_->LectureSeule() || recueil_->NuméroCourant() == 0) return false;
            const bool fait = recueil_->EnregistrerEnFichier(document_.Texte());
            if (fait) SurChangement();
            return fait;
        }
        return boîte.clickedButton() == seul && MnuEnregistrerSous_Click();
    }
    // A level without a file asks for one.
    if (document_.Chemin().isEmpty()) return MnuEnregistrerSous_Click();
    return Enregistrer(document_.Chemin());
}

bool FrmEditeur::MnuEnregistrerSous_Click() {
    // In a pack, a new name is its next level; elsewhere the level's own.
    QString départ = recueil_->NomProposé();
    // For a level of a pack file with no name proposed by the panel, the name is "niveau N.txt" in
    // the pack file's folder. For example, level 3 of a pack file in /x gives /x/niveau 3.txt.
    if (départ.isEmpty() && document_.NuméroDansLeFichier() != 0)
        départ = QFileInfo(document_.Chemin())
                     .absoluteDir()
                     .filePath(QString("niveau %1.txt").arg(document_.NuméroDansLeFichier()));
    // A new level, or one of the game's, is proposed in the home folder under the game's name for
    // level 1. Any other level keeps its own path.
    if (départ.isEmpty())
        départ = document_.Chemin().isEmpty() ||
                         EstLeMêmeDossier(QFileInfo(document_.Chemin()).absolutePath(),
                                          recueil_->dossierDuJeu)
                     ? QDir::home().filePath(QString::fromStdString(NomFichierNiveau(1)))
                     : document_.Chemin();
    QFileDialog dialogue(this, "Enregistrer le niveau", QFileInfo(départ).absolutePath(),
                         "Niveaux (*.txt);;Tous les fichiers (*)");
    dialogue.setObjectName("DialogueEnregistrer");
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setFileMode(QFileDialog::AnyFile);
    // "mon niveau" is saved as "mon niveau.txt", which the open dialog shows.
    dialogue.setDefaultSuffix("txt");
    dialogue.selectFile(QFileInfo(départ).fileName());
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return false;
    // The default suffix is added only to a name without one. AvecExtension still turns
    // "niveau.v2" into "niveau.v2.txt".
    return Enregistrer(AvecExtension(dialogue.selectedFiles().constFirst()));
}

void FrmEditeur::closeEvent(QCloseEvent* e) {
    // Closing asks like any level switch. When the user cancels, the event is ignored and the
    // window stays open.
    if (AbandonnerLesChangements()) {
        essai_->Arrêter();
        e->accept();
    } else {
        e->ignore();
    }
}

} // namespace tovik
