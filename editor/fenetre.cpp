#include "editor/fenetre.h"

#include "platform/erreurs.h"
#include "platform/fichier_texte.h"
#include "platform/qt/plateforme_qt.h"
#include "ui/form1.h"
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
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <iterator>

namespace tovik {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QString Nombre(long n) { return QLocale(QLocale::French).toString(static_cast<qlonglong>(n)); }

// The picture of a cell kind in the palette: the game's own, or the board's
// colour for an empty cell.
QIcon IcôneDuGenre(const Jeu& j, std::int16_t code) {
    const RefDessin dessins[] = {j.PicBomb,   j.PicMetal, nullptr,   j.PicJunk,   j.PicBrique,
                                 j.PicRaine,  j.PicRock,  j.PicBall, j.PicKabalL, j.PicSektorL,
                                 j.PicCloseR, j.PicKey,   j.PicLock};
    QPixmap image(40, 40);
    image.fill(CouleurFond);
    if (const auto* d = dynamic_cast<const DessinQt*>(dessins[code].get())) {
        QPainter p(&image);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(image.rect(), d->Pixmap());
    }
    return QIcon(image);
}

QString NomDuGenre(std::int16_t code) {
    const GenreDeCase& g = GenresDeCases()[static_cast<std::size_t>(code)];
    return QString("%1 (%2)").arg(QString::fromUtf8(g.nom)).arg(QChar(g.caractère));
}

} // namespace

FrmEditeur::FrmEditeur(Plateforme& dessous, QWidget* parent)
    : QMainWindow(parent), scène_(std::make_unique<Scène>(dessous)) {
    setWindowTitle(QString("%1[*]").arg(TitreÉditeur));
    plateau_ = new Plateau(scène_->LeJeu());
    plateau_->setMouseTracking(true);
    plateau_->setCursor(Qt::CrossCursor);
    if (auto* qt = dynamic_cast<PlateformeQt*>(&dessous))
        qt->avantPause = [this] { plateau_->PeindreMaintenant(); };

    auto* centre = new QWidget(this);
    auto* rangée = new QHBoxLayout(centre);
    auto* gauche = new QVBoxLayout;
    gauche->addWidget(CréerPalette());
    // The board takes the room the window gives it.
    gauche->addWidget(plateau_, 1);
    rangée->addLayout(gauche, 1);
    rangée->addWidget(CréerPanneau());
    setCentralWidget(centre);
    CréerActions();
    statusBar()->showMessage("Clic gauche : peindre ; clic droit : vider la case.");

    document_.surChangement = [this] { SurChangement(); };
    connect(&document_.Historique(), &QUndoStack::cleanChanged, this,
            [this](bool propre) { setWindowModified(!propre); });
    scène_->surFin = [this](Scène::Issue issue, const std::string& texte) {
        SurFinDEssai(issue, texte);
    };
    suivi_.setInterval(100);
    connect(&suivi_, &QTimer::timeout, this, [this] { SuivreRecherche(); });
    // The arrow keys belong to the tried level, whatever widget has the focus.
    qApp->installEventFilter(this);
    SurChangement();
}

FrmEditeur::~FrmEditeur() {
    qApp->removeEventFilter(this);
    recherche_.Annuler();
    recherche_.Attendre();
    // The board paints the scene's game: it goes first.
    delete plateau_;
    plateau_ = nullptr;
}

void FrmEditeur::CréerActions() {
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
    auto* quitter = action("MnuQuitter", "&Quitter", QKeySequence::Quit, [this] { close(); });

    mnuAnnuler_ = document_.Historique().createUndoAction(this, "&Annuler");
    mnuAnnuler_->setObjectName("MnuAnnuler");
    mnuAnnuler_->setShortcut(QKeySequence::Undo);
    mnuRétablir_ = document_.Historique().createRedoAction(this, "&Rétablir");
    mnuRétablir_->setObjectName("MnuRetablir");
    mnuRétablir_->setShortcuts({QKeySequence::Redo, QKeySequence("Ctrl+Y")});

    mnuEssayer_ =
        action("MnuEssayer", "&Essayer", QKeySequence(Qt::Key_F5), [this] { CmdEssayer_Click(); });
    mnuArrêter_ = action("MnuArreter", "&Arrêter", QKeySequence(Qt::Key_Escape),
                         [this] { CmdArrêter_Click(); });
    mnuRésoudre_ = action("MnuResoudre", "&Chercher une solution", QKeySequence(Qt::Key_F6),
                          [this] { CmdRésoudre_Click(); });

    QMenu* fichier = menuBar()->addMenu("&Fichier");
    fichier->addActions({mnuNouveau_, mnuOuvrir_, mnuEnregistrer_, mnuEnregistrerSous_});
    fichier->addSeparator();
    fichier->addAction(quitter);
    QMenu* édition = menuBar()->addMenu("É&dition");
    édition->addActions({mnuAnnuler_, mnuRétablir_});
    QMenu* niveau = menuBar()->addMenu("&Niveau");
    niveau->addActions({mnuEssayer_, mnuArrêter_, mnuRésoudre_});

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

QWidget* FrmEditeur::CréerPalette() {
    auto* boîte = new QGroupBox("Cases : choisissez, puis cliquez ou glissez sur le plateau");
    boîte->setObjectName("Palette");
    auto* grille = new QGridLayout(boîte);
    grille->setSpacing(4);
    palette_ = new QButtonGroup(boîte);
    palette_->setExclusive(true);
    const int parRangée = 7;
    for (const GenreDeCase& g : GenresDeCases()) {
        auto* b = new QToolButton;
        b->setObjectName(QString("CmdGenre%1").arg(QChar(g.caractère)));
        b->setText(NomDuGenre(g.code));
        b->setIcon(IcôneDuGenre(scène_->LeJeu(), g.code));
        b->setIconSize(QSize(28, 28));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setCheckable(true);
        b->setAutoRaise(false);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setToolTip(QString("Peindre : %1 ; « %2 » dans le fichier du niveau")
                          .arg(QString::fromUtf8(g.nom))
                          .arg(QChar(g.caractère)));
        palette_->addButton(b, g.code);
        grille->addWidget(b, g.code / parRangée, g.code % parRangée);
    }
    connect(palette_, &QButtonGroup::idClicked, this,
            [this](int id) { genre_ = static_cast<std::int16_t>(id); });
    palette_->button(genre_)->setChecked(true);
    return boîte;
}

QWidget* FrmEditeur::CréerPanneau() {
    auto* panneau = new QWidget;
    panneau->setFixedWidth(340);
    auto* colonne = new QVBoxLayout(panneau);
    colonne->setContentsMargins(0, 0, 0, 0);

    auto* avert = new QGroupBox("Avertissements");
    auto* la = new QVBoxLayout(avert);
    avertissements_ = new QListWidget;
    avertissements_->setObjectName("Avertissements");
    avertissements_->setWordWrap(true);
    avertissements_->setFocusPolicy(Qt::NoFocus);
    avertissements_->setSelectionMode(QAbstractItemView::NoSelection);
    avertissements_->setMinimumHeight(120);
    la->addWidget(avertissements_);
    colonne->addWidget(avert, 1);

    auto* essai = new QGroupBox("Essai");
    auto* le = new QVBoxLayout(essai);
    auto* boutons = new QHBoxLayout;
    cmdEssayer_ = new QPushButton("Essayer (F5)");
    cmdEssayer_->setObjectName("CmdEssayer");
    cmdArrêter_ = new QPushButton("Arrêter (Échap)");
    cmdArrêter_->setObjectName("CmdArreter");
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

    auto* sol = new QGroupBox("Solution");
    auto* ls = new QVBoxLayout(sol);
    auto* lim = new QHBoxLayout;
    lim->addWidget(new QLabel("Limite :"));
    limite_ = new QSpinBox;
    limite_->setObjectName("Limite");
    // Each board kept costs 300 to 500 bytes: ten million stay within a few
    // gigabytes.
    limite_->setRange(1000, 10'000'000);
    limite_->setSingleStep(100'000);
    limite_->setValue(300'000);
    limite_->setLocale(QLocale(QLocale::French));
    limite_->setGroupSeparatorShown(true);
    limite_->setSuffix(" plateaux");
    limite_->setToolTip("Le nombre de plateaux que la recherche garde en mémoire "
                        "(300 à 500 octets chacun) avant de renoncer.");
    lim->addWidget(limite_, 1);
    ls->addLayout(lim);
    exacte_ = new QCheckBox("Distinguer la terre creusée (plus lent)");
    exacte_->setObjectName("Exacte");
    ls->addWidget(exacte_);
    auto* br = new QHBoxLayout;
    cmdRésoudre_ = new QPushButton("Chercher (F6)");
    cmdRésoudre_->setObjectName("CmdResoudre");
    cmdAnnuler_ = new QPushButton("Annuler");
    cmdAnnuler_->setObjectName("CmdAnnuler");
    for (auto* b : {cmdRésoudre_, cmdAnnuler_}) {
        b->setFocusPolicy(Qt::NoFocus);
        br->addWidget(b);
    }
    connect(cmdRésoudre_, &QPushButton::clicked, this, [this] { CmdRésoudre_Click(); });
    connect(cmdAnnuler_, &QPushButton::clicked, this, [this] { recherche_.Annuler(); });
    ls->addLayout(br);
    progrès_ = new QProgressBar;
    progrès_->setObjectName("Progres");
    progrès_->setRange(0, 1000);
    progrès_->setValue(0);
    progrès_->setTextVisible(false);
    ls->addWidget(progrès_);
    etiRecherche_ = new QLabel;
    etiRecherche_->setObjectName("EtiRecherche");
    etiRecherche_->setWordWrap(true);
    etiRecherche_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    etiRecherche_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ls->addWidget(etiRecherche_);
    script_ = new QPlainTextEdit;
    script_->setObjectName("Script");
    script_->setReadOnly(true);
    script_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    script_->setMaximumHeight(70);
    script_->setWordWrapMode(QTextOption::WrapAnywhere);
    script_->setPlaceholderText("Le script trouvé : G H D B les flèches, « . » un pas de 250 ms.");
    ls->addWidget(script_);
    cmdRejouer_ = new QPushButton("Rejouer la solution");
    cmdRejouer_->setObjectName("CmdRejouer");
    cmdRejouer_->setFocusPolicy(Qt::NoFocus);
    connect(cmdRejouer_, &QPushButton::clicked, this, [this] { CmdRejouer_Click(); });
    ls->addWidget(cmdRejouer_);
    colonne->addWidget(sol);
    return panneau;
}

void FrmEditeur::ChoisirGenre(std::int16_t code) {
    if (code < CodeBombe || code > CodeSerrure) return;
    genre_ = code;
    palette_->button(code)->setChecked(true);
}

std::pair<int, int> FrmEditeur::CaseEn(const QPoint& p) const {
    if (!plateau_) return {0, 0};
    // The board is drawn in its proportions, centred in the widget.
    const QRect r = plateau_->RectangleDuPlateau();
    if (r.width() <= 0 || r.height() <= 0 || !r.contains(p)) return {0, 0};
    const int l = (p.y() - r.top()) * NbLignes / r.height() + 1;
    const int c = (p.x() - r.left()) * NbColonnes / r.width() + 1;
    if (!Plan::Dedans(l, c)) return {0, 0};
    return {l, c};
}

bool FrmEditeur::eventFilter(QObject* objet, QEvent* e) {
    if (objet == plateau_) {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
        case QEvent::Leave:
            SourisSurPlateau(e);
            break;
        default:
            break;
        }
        return false;
    }
    if (e->type() == QEvent::KeyPress && scène_->LeMode() == Scène::Mode::Essai) {
        auto* w = qobject_cast<QWidget*>(objet);
        const auto* touche = static_cast<QKeyEvent*>(e);
        const int code = CodeTouche(touche->key());
        if (code != 0 && w && w->window() == this) {
            scène_->Touche(code, touche->isAutoRepeat());
            return true;
        }
    }
    return false;
}

void FrmEditeur::SourisSurPlateau(QEvent* e) {
    if (e->type() == QEvent::Leave) {
        statusBar()->clearMessage();
        return;
    }
    auto* souris = static_cast<QMouseEvent*>(e);
    const auto [l, c] = CaseEn(souris->position().toPoint());
    if (l > 0) {
        statusBar()->showMessage(QString("Ligne %1, colonne %2 : %3")
                                     .arg(l)
                                     .arg(c)
                                     .arg(NomDuGenre(document_.LePlan().Case(l, c))));
    }
    if (e->type() == QEvent::MouseButtonRelease) {
        if (peint_) document_.FinirTrait();
        peint_ = false;
        return;
    }
    if (e->type() == QEvent::MouseButtonPress) {
        const Scène::Mode mode = scène_->LeMode();
        if (mode == Scène::Mode::Essai || mode == Scène::Mode::Rejeu) return;
        if (mode == Scène::Mode::Fini) CmdArrêter_Click();
        if (souris->button() != Qt::LeftButton && souris->button() != Qt::RightButton) return;
        genreDuTrait_ = souris->button() == Qt::RightButton ? std::int16_t{CodeVide} : genre_;
        peint_ = true;
        document_.CommencerTrait(QString("Peindre : %1").arg(NomDuGenre(genreDuTrait_)));
    }
    if (peint_ && l > 0) document_.Peindre(l, c, genreDuTrait_);
}

void FrmEditeur::SurChangement() {
    if (scène_->LeMode() != Scène::Mode::Dessin) scène_->Arrêter();
    scène_->Montrer(document_.LePlan());
    avertissements_->clear();
    for (const QString& d : défautsDuFichier_) {
        auto* item = new QListWidgetItem("Fichier lu : " + d);
        item->setForeground(QColor(0x60, 0x60, 0x60));
        avertissements_->addItem(item);
    }
    const auto constats = document_.Avertissements();
    for (const Constat& c : constats) {
        auto* item = new QListWidgetItem(Q(TexteFrançais(c)));
        item->setForeground(c.Avertissement() ? QColor(0x9a, 0x6a, 0x00)
                                              : QColor(0xb0, 0x20, 0x20));
        avertissements_->addItem(item);
    }
    if (constats.empty() && défautsDuFichier_.isEmpty()) {
        auto* item = new QListWidgetItem("Rien à signaler.");
        item->setForeground(QColor(0x20, 0x80, 0x30));
        avertissements_->addItem(item);
    }
    const QString nom =
        document_.Chemin().isEmpty() ? "nouveau niveau" : QFileInfo(document_.Chemin()).fileName();
    setWindowTitle(QString("%1 : %2[*]").arg(TitreÉditeur, nom));
    setWindowModified(document_.Modifié());
    MettreÀJour();
}

void FrmEditeur::MettreÀJour() {
    const Scène::Mode mode = scène_->LeMode();
    const bool joue = mode == Scène::Mode::Essai || mode == Scène::Mode::Rejeu;
    const bool cherche = recherche_.EnCours();
    for (QAction* a : {mnuNouveau_, mnuOuvrir_, mnuEnregistrer_, mnuEnregistrerSous_})
        if (a) a->setEnabled(!joue);
    if (mnuAnnuler_) mnuAnnuler_->setEnabled(!joue && document_.Historique().canUndo());
    if (mnuRétablir_) mnuRétablir_->setEnabled(!joue && document_.Historique().canRedo());
    if (palette_)
        for (QAbstractButton* b : palette_->buttons()) b->setEnabled(!joue);
    cmdEssayer_->setEnabled(!joue);
    cmdArrêter_->setEnabled(mode != Scène::Mode::Dessin);
    if (mnuEssayer_) mnuEssayer_->setEnabled(!joue);
    if (mnuArrêter_) mnuArrêter_->setEnabled(mode != Scène::Mode::Dessin);
    cmdRésoudre_->setEnabled(!cherche);
    if (mnuRésoudre_) mnuRésoudre_->setEnabled(!cherche);
    cmdAnnuler_->setEnabled(cherche);
    cmdRejouer_->setEnabled(!scriptTrouvé_.empty() && !joue &&
                            planCherché_ == document_.LePlan().Texte());
    limite_->setEnabled(!cherche);
    exacte_->setEnabled(!cherche);
    if (mode == Scène::Mode::Dessin)
        etiEssai_->setText(
            "Essayez le niveau tel qu'il est dessiné : les flèches déplacent Tovik, le monde et "
            "les ennemis avancent toutes les 250 ms.");
}

void FrmEditeur::CmdEssayer_Click() {
    document_.FinirTrait();
    scène_->Essayer();
    etiEssai_->setText(
        "Essai en cours : jouez avec les flèches. « Arrêter » rend le plan dessiné.");
    MettreÀJour();
    plateau_->setFocus();
}

void FrmEditeur::CmdArrêter_Click() {
    scène_->Arrêter();
    MettreÀJour();
}

void FrmEditeur::CmdRejouer_Click() {
    if (scriptTrouvé_.empty()) return;
    scène_->Rejouer(scriptTrouvé_);
    etiEssai_->setText("La solution trouvée est rejouée au rythme du jeu.");
    MettreÀJour();
}

void FrmEditeur::SurFinDEssai(Scène::Issue issue, const std::string& texte) {
    QString s;
    switch (issue) {
    case Scène::Issue::Gagné:
        s = QString("Gagné ! Toutes les boules sont sur Raine et Tovik se tient au-dessus, "
                    "après %1 déplacements.")
                .arg(scène_->LeJeu().NbDeplacements);
        break;
    case Scène::Issue::Mort: {
        // The game's sentence, without its question: the editor asks none.
        std::string phrase = texte;
        const auto cri = phrase.rfind('!');
        if (!phrase.empty() && phrase.back() == '?' && cri != std::string::npos)
            phrase.erase(cri + 1);
        s = QString("Perdu : %1").arg(Q(phrase));
        break;
    }
    case Scène::Issue::FinDuScript:
        s = "Le script est joué jusqu'au bout sans gagner.";
        break;
    case Scène::Issue::Erreur:
        s = QString("Le jeu s'est arrêté : %1").arg(Q(texte));
        break;
    }
    etiEssai_->setText(s + "\n« Arrêter » (Échap) ou un clic sur le plateau rend le plan dessiné.");
    MettreÀJour();
}

void FrmEditeur::CmdRésoudre_Click() {
    if (recherche_.EnCours()) return;
    document_.FinirTrait();
    OptionsRecherche o;
    o.maxÉtats = limite_->value();
    o.lâche = !exacte_->isChecked();
    planCherché_ = document_.LePlan().Texte();
    scriptTrouvé_.clear();
    script_->clear();
    progrès_->setValue(0);
    etiRecherche_->setText("Recherche en cours…");
    recherche_.Lancer(planCherché_, o);
    suivi_.start();
    MettreÀJour();
}

void FrmEditeur::SuivreRecherche() {
    const ProgrèsRecherche p = recherche_.Progrès();
    const long limite = limite_->value();
    if (recherche_.EnCours()) {
        progrès_->setValue(static_cast<int>(std::min<long>(1000, p.plateaux * 1000 / limite)));
        etiRecherche_->setText(QString("Recherche en cours : %1 plateaux sur %2, profondeur %3.")
                                   .arg(Nombre(p.plateaux), Nombre(limite))
                                   .arg(p.profondeur));
        return;
    }
    suivi_.stop();
    const auto r = recherche_.Résultat();
    const QString quoi =
        "\n\nLa recherche joue les vraies règles, au plus 3 touches entre deux pas du monde, "
        "le monde avant les ennemis à chaque pas ; une mort termine une branche. Elle distingue "
        "chaque case, les bombes armées, les boules restantes et la mémoire d'une chute";
    const QString lâche =
        exacte_->isChecked()
            ? QString(", et la terre creusée de la terre intacte.")
            : QString(" ; elle confond la terre creusée et la terre intacte, sauf sous un objet "
                      "qui peut tomber : une victoire qui demande de garder de la terre ailleurs "
                      "(un bouclier contre un Sektor) peut lui échapper.");
    if (!r) {
        etiRecherche_->setText(
            QString("La recherche n'a pas pu se faire : %1").arg(Q(recherche_.Erreur())));
        progrès_->setValue(0);
    } else {
        using Issue = RésultatRecherche::Issue;
        switch (r->issue) {
        case Issue::Gagné: {
            scriptTrouvé_ = r->script;
            const int pas = PasDuMonde(r->script);
            const int touches = static_cast<int>(r->script.size()) - pas;
            etiRecherche_->setText(
                QString("Solution trouvée : %1 touches et %2 pas de 250 ms (%3 s de jeu), "
                        "après %4 plateaux.")
                    .arg(touches)
                    .arg(pas)
                    .arg(QLocale(QLocale::French).toString(pas * 0.25, 'f', 2))
                    .arg(Nombre(r->plateaux)));
            script_->setPlainText(Q(r->script));
            progrès_->setValue(1000);
            break;
        }
        case Issue::Limite:
            etiRecherche_->setText(
                QString("Aucune solution parmi les %1 premiers plateaux (limite atteinte, "
                        "profondeur %2). Cela ne prouve pas que le niveau soit impossible : "
                        "relevez la limite.")
                    .arg(Nombre(r->plateaux))
                    .arg(r->profondeur) +
                quoi + lâche);
            progrès_->setValue(1000);
            break;
        case Issue::Épuisé:
            etiRecherche_->setText(
                QString("Aucune solution : les %1 plateaux atteignables ont tous été explorés.")
                    .arg(Nombre(r->plateaux)) +
                quoi + lâche);
            progrès_->setValue(1000);
            break;
        case Issue::Annulé:
            etiRecherche_->setText(QString("Recherche annulée après %1 plateaux (profondeur %2).")
                                       .arg(Nombre(r->plateaux))
                                       .arg(r->profondeur));
            break;
        case Issue::DépartGagne:
        case Issue::DépartMeurt:
            break;
        }
    }
    MettreÀJour();
}

QStringList FrmEditeur::Avertissements() const {
    QStringList r;
    for (int i = 0; i < avertissements_->count(); ++i) r << avertissements_->item(i)->text();
    return r;
}

bool FrmEditeur::Ouvrir(const QString& chemin) {
    QStringList défauts;
    try {
        // Read with the game's checks, which refuse a FIFO, a device or a
        // folder before anything waits on it. The board is what the game
        // reads; the file may say more, which a save in the game's format
        // will not keep.
        const std::string octets =
            LireFichierOrdinaire(chemin.toStdString(), {TailleMaxNiveau, AuDelà::Couper});
        for (const Constat& c : VérifierFichier(octets))
            if (c.règle <= Constat::Règle::CaractèreInconnu) défauts << Q(TexteFrançais(c));
        document_.Lire(chemin);
    } catch (const ErreurFichier& e) {
        QMessageBox::warning(
            this, TitreÉditeur,
            QString("Ce niveau ne peut pas être ouvert.\n\n%1").arg(Q(e.MessageJoueur())));
        return false;
    }
    défautsDuFichier_ = défauts;
    OublierLaRecherche();
    SurChangement();
    return true;
}

bool FrmEditeur::Enregistrer(const QString& chemin) {
    try {
        document_.Enregistrer(chemin);
        défautsDuFichier_.clear();
    } catch (const ErreurFichier& e) {
        QMessageBox::warning(
            this, TitreÉditeur,
            QString("Le niveau n'est pas enregistré.\n\n%1").arg(Q(e.MessageJoueur())));
        return false;
    }
    SurChangement();
    const auto n = document_.Avertissements().size();
    statusBar()->showMessage(n == 0 ? QString("Enregistré.")
                                    : QString("Enregistré, avec %1 avertissement(s).").arg(n),
                             5000);
    return true;
}

bool FrmEditeur::AbandonnerLesChangements() {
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
    document_.Nouveau();
    MettreÀJour();
}

// Another level takes the window's place: a search of the one before is
// stopped, and nothing of it is shown under the new level's name.
void FrmEditeur::OublierLaRecherche() {
    recherche_.Annuler();
    recherche_.Attendre();
    (void)recherche_.Résultat();
    suivi_.stop();
    scriptTrouvé_.clear();
    script_->clear();
    etiRecherche_->clear();
    progrès_->setValue(0);
}

void FrmEditeur::ArrêterLaRecherche() {
    recherche_.Annuler();
    recherche_.Attendre();
}

void FrmEditeur::MnuOuvrir_Click() {
    if (!AbandonnerLesChangements()) return;
    const QString dossier = document_.Chemin().isEmpty()
                                ? Q(scène_->LeJeu().P.DossierProgramme())
                                : QFileInfo(document_.Chemin()).absolutePath();
    const QString chemin = QFileDialog::getOpenFileName(this, "Ouvrir un niveau", dossier,
                                                        "Niveaux (*.txt);;Tous les fichiers (*)");
    if (!chemin.isEmpty()) Ouvrir(chemin);
}

bool FrmEditeur::MnuEnregistrer_Click() {
    if (document_.Chemin().isEmpty()) return MnuEnregistrerSous_Click();
    return Enregistrer(document_.Chemin());
}

bool FrmEditeur::MnuEnregistrerSous_Click() {
    const QString départ = document_.Chemin().isEmpty()
                               ? QDir::home().filePath(QString::fromStdString(NomFichierNiveau(1)))
                               : document_.Chemin();
    const QString chemin = QFileDialog::getSaveFileName(this, "Enregistrer le niveau", départ,
                                                        "Niveaux (*.txt);;Tous les fichiers (*)");
    if (chemin.isEmpty()) return false;
    return Enregistrer(chemin);
}

void FrmEditeur::closeEvent(QCloseEvent* e) {
    if (AbandonnerLesChangements()) {
        scène_->Arrêter();
        e->accept();
    } else {
        e->ignore();
    }
}

} // namespace tovik
