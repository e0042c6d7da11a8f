/*
 * Shows and edits a pack of levels, either a folder of level files or one pack file, beside the
 * board's Document. recueil_ is the open pack, and NuméroCourant links it to the Document by
 * comparing paths and the number inside the file. Each rebuild of the list (Remplir) is followed
 * by Choisir, which restores the highlight and puts the open level in bold; remplissage_ keeps the
 * row-change handler quiet meanwhile. A background check fills verdicts_ by level number, and
 * Renuméroté moves them along whenever levels change numbers. The window's callbacks (ouvrir,
 * abandonner, cheminChangé, solutionTrouvée and the file and folder choosers) are checked before
 * each use.
 */
#include "editor/panneau_recueil.h"

#include "editor/apercu.h"
#include "editor/fenetre_commun.h"
#include "editor/recherche_fond.h"
#include "engine/cliche.h"
#include "engine/jeu.h"
#include "platform/erreurs.h"
#include "platform/lecture_fichier.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tovik {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
// With 18 columns and 12 rows, each preview icon is 72 × 48 pixels.
const int CôtéAperçu = 4; // pixels per cell in the list

// A level file's line ends: CR LF, whatever the text box gave.
std::string EnCrLf(const std::string& texte) {
    std::string r;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        // Drops every CR, then puts one before each LF: "a\r\nb\n" becomes "a\r\nb\r\n". A text
        // with no final LF gets no final CR LF.
        if (texte[i] == '\r') continue;
        if (texte[i] == '\n') r += '\r';
        r += texte[i];
    }
    return r;
}

// What the game's reader says of a level's bytes, empty when it reads it.
std::string ErreurDeNiveau(const std::string& texte) {
    try {
        // The game's own reader decides. A text too short for it gets a plainer message than the
        // reader's end-of-file error.
        Cliché::DepuisTexte(texte, "le niveau");
        return {};
    } catch (const ErreurFichier& e) {
        if (e.Quoi() == ErreurFichier::Genre::FinDeFichier)
            return "il a moins de douze rangées : le jeu ne peut pas le lire.";
        return e.MessageJoueur();
    }
}

QString TexteDuVerdict(const VerdictDeNiveau& v) {
    using Issue = VerdictDeNiveau::Issue;
    switch (v.issue) {
    case Issue::Prouvé:
        return QString("gagnable (solution trouvée, %1 pas)").arg(v.script.size());
    case Issue::DéjàProuvé:
        return "gagnable (la solution gardée gagne encore)";
    case Issue::SansSolution:
        return QString("aucune solution : les %1 plateaux atteints sont tous perdus")
            .arg(editeur::Nombre(v.plateaux));
    case Issue::Limite:
        // A Limite verdict whose détail is "temps" ran out of time; any other détail ran out of
        // boards.
        return v.détail == "temps"
                   ? QString("pas de solution trouvée en une minute (%1 plateaux)")
                         .arg(editeur::Nombre(v.plateaux))
                   : QString("pas de solution parmi %1 plateaux").arg(editeur::Nombre(v.plateaux));
    case Issue::Illisible:
        return QString("illisible : %1").arg(Q(v.détail));
    case Issue::Annulé:
        return "vérification annulée";
    }
    return {};
}
} // namespace

// Modal text editor. erreur is run on the text when the dialog opens and again on Enregistrer; the
// dialog only closes once the text passes and écrire does not throw. Returns true only in that
// case.
bool RéparerEnTexte(QWidget* parent, const QString& titre, const QString& explication,
                    const std::string& texte,
                    const std::function<std::string(const std::string&)>& erreur,
                    const std::function<void(const std::string&)>& écrire) {
    QDialog boîte(parent);
    boîte.setObjectName("DialogueTexte");
    boîte.setWindowTitle(titre);
    auto* colonne = new QVBoxLayout(&boîte);
    auto* aide = new QLabel(explication);
    aide->setWordWrap(true);
    colonne->addWidget(aide);
    auto* éditeur = new QPlainTextEdit;
    éditeur->setObjectName("TexteARéparer");
    éditeur->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    éditeur->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The CRs are taken out for editing; the erreur and écrire callbacks get the text with LF line
    // ends only.
    std::string sansCr;
    for (char c : texte)
        if (c != '\r') sansCr += c;
    éditeur->setPlainText(QString::fromUtf8(sansCr.data(), static_cast<qsizetype>(sansCr.size())));
    éditeur->setMinimumSize(360, 300);
    colonne->addWidget(éditeur, 1);
    auto* faute = new QLabel;
    faute->setObjectName("EtiFauteDuTexte");
    faute->setWordWrap(true);
    faute->setStyleSheet("color: #b02020;");
    colonne->addWidget(faute);
    auto* boutons = new QDialogButtonBox;
    auto* enregistrer = boutons->addButton("&Enregistrer", QDialogButtonBox::AcceptRole);
    boutons->addButton("&Annuler", QDialogButtonBox::RejectRole);
    colonne->addWidget(boutons);
    const auto vérifier = [&] { return erreur(éditeur->toPlainText().toStdString()); };
    // The reason the text does not read yet is shown from the start.
    faute->setText(Q(vérifier()));
    QObject::connect(boutons, &QDialogButtonBox::rejected, &boîte, &QDialog::reject);
    QObject::connect(enregistrer, &QPushButton::clicked, &boîte, [&] {
        const std::string t = éditeur->toPlainText().toStdString();
        const std::string pourquoi = erreur(t);
        if (!pourquoi.empty()) {
            faute->setText(QString("Pas enregistré : %1").arg(Q(pourquoi)));
            return;
        }
        try {
            écrire(t);
        } catch (const std::exception& e) {
            faute->setText(QString("Pas enregistré : %1").arg(QString::fromUtf8(e.what())));
            return;
        }
        boîte.accept();
    });
    return boîte.exec() == QDialog::Accepted;
}

PanneauRecueil::PanneauRecueil(Document& document, const Jeu& images, QWidget* parent)
    : QWidget(parent), lanceur([](const QString& programme, const QStringList& arguments) {
          return QProcess::startDetached(programme, arguments);
      }),
      document_(document), images_(images) {
    setObjectName("PanneauRecueil");
    choisirFichier = [this](const QString& proposé) {
        QFileDialog d(this, "Enregistrer le recueil en un fichier", QFileInfo(proposé).path(),
                      "Recueils de niveaux de Tovik (*.tovik)");
        d.setObjectName("DialogueRecueilFichier");
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setDefaultSuffix("tovik");
        d.selectFile(QFileInfo(proposé).fileName());
        // An empty path means the user cancelled.
        return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty()
                   ? d.selectedFiles().constFirst()
                   : QString();
    };
    choisirDossier = [this](const QString& proposé) {
        return QFileDialog::getExistingDirectory(
            this, "Enregistrer le recueil dans un dossier vide", proposé);
    };
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(4);
    etiDossier_ = new QLabel;
    etiDossier_->setObjectName("EtiRecueil");
    etiDossier_->setWordWrap(true);
    colonne->addWidget(etiDossier_);

    auto* champs = new QFormLayout;
    champs->setContentsMargins(0, 0, 0, 0);
    champs->setSpacing(2);
    auto ligne = [this](const char* objet, const QString& aide) {
        auto* l = new QLineEdit;
        l->setObjectName(objet);
        l->setToolTip(aide);
        // Only a click puts the focus in these fields.
        l->setFocusPolicy(Qt::ClickFocus);
        return l;
    };
    titre_ = ligne("EditTitreRecueil", "Le titre du recueil, que les joueurs voient ; "
                                       "leur progression est gardée sous ce titre et l'auteur");
    auteur_ = ligne("EditAuteurRecueil", "Qui a fait le recueil");
    nomNiveau_ = ligne("EditNomNiveau", "Le nom du niveau choisi dans le recueil");
    champs->addRow("Titre", titre_);
    champs->addRow("Auteur", auteur_);
    champs->addRow("Nom", nomNiveau_);
    colonne->addLayout(champs);
    // editingFinished fires on Enter or when focus leaves. Title and author are saved together by
    // TitreÉdité.
    connect(titre_, &QLineEdit::editingFinished, this, [this] { TitreÉdité(); });
    connect(auteur_, &QLineEdit::editingFinished, this, [this] { TitreÉdité(); });
    connect(nomNiveau_, &QLineEdit::editingFinished, this, [this] { NomÉdité(); });

    liste_ = new QListWidget;
    liste_->setObjectName("ListeRecueil");
    liste_->setIconSize(QSize(NbColonnes * CôtéAperçu, NbLignes * CôtéAperçu));
    liste_->setSpacing(2);
    liste_->setFocusPolicy(Qt::NoFocus);
    // A long level name ends in "…" (its tooltip has it whole) rather than
    // widen the list past its column.
    liste_->setTextElideMode(Qt::ElideRight);
    liste_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    liste_->setWordWrap(false);
    colonne->addWidget(liste_, 1);
    // A click highlights a level, which the buttons then act on, and opens
    // it when it can be read.
    connect(liste_, &QListWidget::currentRowChanged, this, [this](int) {
        // Rows changed by a rebuild or by Choisir open nothing. A user's click opens the level
        // unless it is already open, does not read, or abandonner refuses.
        if (remplissage_) return;
        MontrerLeChoix();
        const int n = NuméroChoisi();
        if (n == 0 || n == NuméroCourant() || illisibles_.count(n)) return;
        if ((!abandonner || abandonner()) && ouvrir) ouvrir(n);
        // ouvrir changes the open level, so the label and the name field are shown again.
        MontrerLeChoix();
    });
    etiChoix_ = new QLabel;
    etiChoix_->setObjectName("EtiNiveauChoisi");
    etiChoix_->setWordWrap(true);
    etiChoix_->setStyleSheet("color: #b02020;");
    etiChoix_->hide();
    colonne->addWidget(etiChoix_);

    // f may be a member function pointer or a lambda; both go to connect.
    auto action = [this](const char* objet, const QString& texte, const QString& aide, auto f) {
        auto* a = new QAction(texte, this);
        a->setObjectName(objet);
        a->setToolTip(aide);
        connect(a, &QAction::triggered, this, f);
        return a;
    };
    ajouter_ =
        action("MnuAjouterNiveau", "&Ajouter",
               "Un nouveau niveau, au numéro libre qui suit le dernier", &PanneauRecueil::Ajouter);
    dupliquer_ = action("MnuDupliquerNiveau", "&Dupliquer",
                        "Une copie du niveau en surbrillance, juste après lui ; les suivants "
                        "prennent le numéro d'après",
                        &PanneauRecueil::Dupliquer);
    supprimer_ =
        action("MnuSupprimerNiveau", "&Supprimer…",
               "Efface le niveau en surbrillance (demandé d'abord)", &PanneauRecueil::Supprimer);
    monter_ =
        action("MnuMonterNiveau", "&Monter", "Échange le niveau en surbrillance avec celui d'avant",
               &PanneauRecueil::Monter);
    descendre_ =
        action("MnuDescendreNiveau", "D&escendre",
               "Échange le niveau en surbrillance avec celui d'après", &PanneauRecueil::Descendre);
    réparer_ = action("MnuReparerNiveau", "&Texte…",
                      "Ouvre le niveau en surbrillance en texte, pour réparer un niveau illisible",
                      &PanneauRecueil::Réparer);
    vérifier_ = action("MnuVerifierRecueil", "&Vérifier le recueil",
                       "Lit chaque niveau et prouve qu'il se gagne en cherchant une solution, "
                       "gardée avec le recueil",
                       &PanneauRecueil::Vérifier);
    enFichier_ = action("MnuRecueilEnFichier", "Enregistrer le recueil en &fichier…",
                        "Le recueil en un seul fichier .tovik, à envoyer ou publier",
                        [this] { EnregistrerEnFichier(); });
    enDossier_ = action("MnuRecueilEnDossier", "Enregistrer le recueil en &dossier…",
                        "Le recueil en fichiers « Level N.txt » dans un dossier vide",
                        [this] { EnregistrerEnDossier(); });
    jouer_ = new QAction("&Jouer le recueil", this);
    jouer_->setObjectName("MnuJouerRecueil");
    jouer_->setShortcut(QKeySequence(Qt::Key_F9));
    jouer_->setToolTip("Lance le jeu sur ce recueil, au niveau ouvert (F9)");
    connect(jouer_, &QAction::triggered, this, [this] { Jouer(); });

    auto bouton = [](QAction* a, const QString& texte) {
        auto* b = new QPushButton(texte);
        // The button's object name is "Cmd" followed by the action's name without its first three
        // letters: "MnuAjouterNiveau" gives "CmdAjouterNiveau". The button follows the action's
        // enabled state.
        b->setObjectName("Cmd" + a->objectName().mid(3));
        b->setToolTip(a->toolTip());
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        connect(a, &QAction::enabledChanged, b, &QPushButton::setEnabled);
        return b;
    };
    auto* boutons = new QGridLayout;
    boutons->setSpacing(4);
    int i = 0;
    for (QAction* a : {ajouter_, dupliquer_, monter_, descendre_, supprimer_, réparer_}) {
        // Labels without the & marker and the ellipsis (U+2026), laid out two per row.
        boutons->addWidget(bouton(a, a->text().remove('&').remove(QChar(0x2026))), i / 2, i % 2);
        ++i;
    }
    colonne->addLayout(boutons);
    colonne->addWidget(bouton(vérifier_, "Vérifier le recueil"));
    progrès_ = new QProgressBar;
    progrès_->setObjectName("ProgresVerification");
    // Progress is counted in thousandths of the whole check.
    progrès_->setRange(0, 1000);
    progrès_->setTextVisible(false);
    progrès_->setMaximumHeight(10);
    progrès_->hide();
    annulerVérification_ = new QPushButton("Annuler la vérification");
    annulerVérification_->setObjectName("CmdAnnulerVerification");
    annulerVérification_->setFocusPolicy(Qt::NoFocus);
    annulerVérification_->hide();
    connect(annulerVérification_, &QPushButton::clicked, this, [this] { AnnulerLaVérification(); });
    etiVérification_ = new QLabel;
    etiVérification_->setObjectName("EtiVerification");
    etiVérification_->setWordWrap(true);
    etiVérification_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    etiVérification_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long verdict scrolls rather than push the list off a small screen.
    défilementVérification_ = new QScrollArea;
    défilementVérification_->setObjectName("DefilementVerification");
    défilementVérification_->setWidget(etiVérification_);
    défilementVérification_->setWidgetResizable(true);
    défilementVérification_->setFrameShape(QFrame::NoFrame);
    défilementVérification_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    défilementVérification_->setMaximumHeight(90);
    défilementVérification_->hide();
    colonne->addWidget(progrès_);
    colonne->addWidget(annulerVérification_);
    colonne->addWidget(défilementVérification_);
    colonne->addWidget(bouton(jouer_, "Jouer le recueil (F9)"));
    // The check runs in the background; the panel polls it every 100 ms.
    suiviVérification_.setInterval(100);
    connect(&suiviVérification_, &QTimer::timeout, this, [this] { SuivreLaVérification(); });
    // Builds the empty state before any pack is opened.
    Remplir();
}

PanneauRecueil::~PanneauRecueil() {
    // Stops and joins the background check before the panel's members it may use are destroyed.
    vérification_.Annuler();
    vérification_.Attendre();
}

// With premier and no level of this pack open, the first readable level is opened.
bool PanneauRecueil::OuvrirRecueil(const QString& chemin, bool premier) {
    const std::string lieu = QFileInfo(chemin).absoluteFilePath().toStdString();
    std::unique_ptr<RecueilÉdité> ouvert;
    try {
        ouvert = OuvrirRecueilÉdité(lieu);
    } catch (const ErreurFichierRecueil& e) {
        // A pack file a hand spoilt: shown as text to be put right.
        QMessageBox boîte(
            QMessageBox::Warning, "Recueil",
            QString("Ce recueil ne peut pas être ouvert.\n\n%1").arg(QString::fromUtf8(e.what())),
            QMessageBox::NoButton, this);
        boîte.setObjectName("BoîteRecueilIllisible");
        auto* texte = boîte.addButton("Ouvrir en &texte…", QMessageBox::AcceptRole);
        boîte.addButton("&Fermer", QMessageBox::RejectRole);
        boîte.exec();
        if (boîte.clickedButton() != texte) return false;
        std::string octets;
        try {
            // The raw bytes are read, up to TailleMaxRecueil; a larger file is refused rather than
            // cut.
            octets = LireFichierOrdinaire(lieu, {TailleMaxRecueil, AuDelà::Refuser});
        } catch (const ErreurFichier& f) {
            QMessageBox::warning(this, "Recueil", Q(f.MessageJoueur()));
            return false;
        }
        const std::string nom = QFileInfo(chemin).fileName().toStdString();
        // The edited text is saved only if it reads as a whole pack. It is then written back to
        // the same place, and the pack is opened again through this same function.
        const bool réparé = RéparerEnTexte(
            this, QString("Réparer « %1 »").arg(QFileInfo(chemin).fileName()),
            "Le recueil tel que son fichier le contient. Il n'est enregistré que s'il se lit "
            "en entier comme un recueil.",
            octets,
            [&nom](const std::string& t) {
                try {
                    LireRecueil(t, nom);
                    return std::string();
                } catch (const ErreurFichierRecueil& f) {
                    return std::string(f.what());
                }
            },
            [&lieu](const std::string& t) {
                FichierRecueilÉdité::Créer(lieu, LireRecueil(t, lieu));
            });
        return réparé && OuvrirRecueil(chemin, premier);
    } catch (const ErreurRecueil& e) {
        QMessageBox::warning(
            this, "Recueil",
            QString("Ce recueil ne peut pas être ouvert.\n\n%1").arg(QString::fromUtf8(e.what())));
        return false;
    }
    // The old pack's check is stopped and joined before recueil_ is replaced, and its verdicts are
    // dropped.
    vérification_.Annuler();
    vérification_.Attendre();
    suiviVérification_.stop();
    verdicts_.clear();
    recueil_ = std::move(ouvert);
    Remplir();
    if (premier && NuméroCourant() == 0 && ouvrir)
        for (int n : recueil_->Numéros())
            if (!illisibles_.count(n)) {
                ouvrir(n);
                break;
            }
    Choisir(NuméroCourant());
    return true;
}

// Only a folder pack that is the game's own level folder is read-only. A pack file never is, even
// if it lies there.
bool PanneauRecueil::LectureSeule() const {
    return recueil_ && !recueil_->EstUnFichier() && !dossierDuJeu.isEmpty() &&
           editeur::EstLeMêmeDossier(Q(recueil_->Lieu()), dossierDuJeu);
}

QString PanneauRecueil::CheminDuNiveau(int n) const {
    if (!recueil_) return {};
    // In a pack file every level has the file's path; the number inside the file tells them apart.
    if (recueil_->EstUnFichier()) return Q(recueil_->Lieu());
    return Q(static_cast<const DossierRecueil&>(*recueil_).Chemin(n));
}

int PanneauRecueil::NuméroCourant() const {
    if (!recueil_ || document_.Chemin().isEmpty()) return 0;
    const QFileInfo f(document_.Chemin());
    // A file pack's level is open when the Document has a number in a file, that file is this
    // pack's and the pack holds the number. A folder's level is open when the Document has no
    // number in a file, lies in the pack's folder and its file name gives a number the pack holds.
    if (recueil_->EstUnFichier()) {
        const int n = document_.NuméroDansLeFichier();
        return n != 0 &&
                       f.absoluteFilePath() == QFileInfo(Q(recueil_->Lieu())).absoluteFilePath() &&
                       recueil_->Contient(n)
                   ? n
                   : 0;
    }
    if (document_.NuméroDansLeFichier() != 0) return 0;
    if (QDir(f.absolutePath()) != QDir(Q(recueil_->Lieu()))) return 0;
    const int n = DossierRecueil::NuméroDuNom(f.fileName().toStdString());
    return recueil_->Contient(n) ? n : 0;
}

QString PanneauRecueil::NomProposé() const {
    // The path for a new level: the next free number's file in a writable folder. Empty for a pack
    // file, a read-only pack, or a pack with no free number.
    if (!recueil_ || recueil_->EstUnFichier() || LectureSeule() || recueil_->ProchainLibre() == 0)
        return {};
    return CheminDuNiveau(recueil_->ProchainLibre());
}

int PanneauRecueil::NuméroChoisi() const {
    const QListWidgetItem* item = liste_->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void PanneauRecueil::Actualiser() {
    if (!recueil_) return;
    try {
        // Rereads the pack from disk, so changes made by another program show up.
        recueil_->Relire();
    } catch (const std::exception&) {
        // A pack file changed by another hand into one that cannot be read:
        // the panel shows it as it was last read.
    }
    const int choisi = NuméroChoisi();
    Remplir();
    // The open level is highlighted if there is one, else the level highlighted before.
    Choisir(NuméroCourant() != 0 ? NuméroCourant() : choisi);
}

void PanneauRecueil::Remplir() {
    // illisibles_ is rebuilt here from scratch: a level is listed as unreadable when its preview
    // cannot be drawn.
    remplissage_ = true;
    liste_->clear();
    illisibles_.clear();
    // The title and author fields are filled without signals, so filling them does not save them.
    titre_->blockSignals(true);
    auteur_->blockSignals(true);
    if (!recueil_) {
        etiDossier_->setText("Aucun recueil ouvert : « Ouvrir un recueil… » choisit un dossier "
                             "de niveaux, « Ouvrir… » un fichier .tovik.");
        titre_->clear();
        auteur_->clear();
    } else {
        const bool fichier = recueil_->EstUnFichier();
        etiDossier_->setText(
            LectureSeule()
                ? QString("Les niveaux du jeu, en lecture seule : « Enregistrer sous » en garde "
                          "une copie à vous.")
                : QString(fichier ? "Fichier : %1" : "Dossier : %1")
                      .arg(QFileInfo(Q(recueil_->Lieu())).fileName()));
        etiDossier_->setToolTip(Q(recueil_->Lieu()));
        titre_->setText(Q(recueil_->Titre()));
        auteur_->setText(Q(recueil_->Auteur()));
        const int courant = NuméroCourant();
        for (int n : recueil_->Numéros()) {
            const std::string nom = recueil_->NomDuNiveau(n);
            auto* item = new QListWidgetItem(nom.empty() ? QString("Niveau %1").arg(n)
                                                         : QString("%1. %2").arg(n).arg(Q(nom)));
            item->setData(Qt::UserRole, n);
            item->setToolTip(fichier ? QString("Niveau %1 du fichier : %2").arg(n).arg(Q(nom))
                                     : Q(NomFichierNiveau(n)));
            try {
                item->setIcon(QIcon(Aperçu(images_, recueil_->LirePlan(n), CôtéAperçu)));
            } catch (const ErreurFichier& e) {
                // The same short message as ErreurDeNiveau gives for a level with too few rows.
                illisibles_[n] = Q(e.Quoi() == ErreurFichier::Genre::FinDeFichier
                                       ? std::string("il a moins de douze rangées")
                                       : e.MessageJoueur());
                item->setText(item->text() + " (illisible)");
                item->setForeground(QColor(0xb0, 0x20, 0x20));
            }
            if (const auto v = verdicts_.find(n); v != verdicts_.end()) {
                const bool bon = v->second.issue == VerdictDeNiveau::Issue::Prouvé ||
                                 v->second.issue == VerdictDeNiveau::Issue::DéjàProuvé;
                // First, where a long name's end cannot hide it.
                item->setText((bon ? "\u2714 " : "\u2718 ") + item->text());
                item->setToolTip(item->toolTip() + "\n" + TexteDuVerdict(v->second));
            }
            // The level open on the board stands out from the one highlighted.
            if (n == courant) {
                QFont gras = item->font();
                gras.setBold(true);
                item->setFont(gras);
            }
            liste_->addItem(item);
        }
        if (recueil_->Numéros().empty())
            etiDossier_->setText(etiDossier_->text() + "\nAucun niveau : « Ajouter » en crée un.");
    }
    // Only a pack file keeps a title and an author; in a folder the fields stay greyed out with a
    // hint.
    const bool titrable = recueil_ && recueil_->EstUnFichier();
    for (QLineEdit* l : {titre_, auteur_}) {
        l->setEnabled(titrable);
        l->setPlaceholderText(recueil_ && !titrable ? "(un fichier de recueil en a un)" : "");
    }
    titre_->blockSignals(false);
    auteur_->blockSignals(false);
    remplissage_ = false;
    MontrerLeChoix();
}

void PanneauRecueil::Choisir(int numéro) {
    remplissage_ = true;
    // Clearing first means a number that is not in the list leaves no row highlighted.
    liste_->setCurrentRow(-1);
    liste_->clearSelection();
    for (int i = 0; i < liste_->count(); ++i)
        if (liste_->item(i)->data(Qt::UserRole).toInt() == numéro) liste_->setCurrentRow(i);
    // The open level in bold follows the document.
    const int courant = NuméroCourant();
    for (int i = 0; i < liste_->count(); ++i) {
        QFont f = liste_->item(i)->font();
        f.setBold(liste_->item(i)->data(Qt::UserRole).toInt() == courant);
        liste_->item(i)->setFont(f);
    }
    remplissage_ = false;
    MontrerLeChoix();
}

void PanneauRecueil::MontrerLeChoix() {
    const int n = NuméroChoisi();
    const auto illisible = illisibles_.find(n);
    if (n != 0 && illisible != illisibles_.end()) {
        etiChoix_->setText(QString("Le niveau %1 ne se lit pas : %2 « Texte… » l'ouvre pour le "
                                   "réparer, « Supprimer » l'efface.")
                               .arg(n)
                               .arg(illisible->second));
        etiChoix_->show();
    } else {
        etiChoix_->hide();
    }
    nomNiveau_->blockSignals(true);
    // The name field is set without signals, so showing a level's name does not save it.
    nomNiveau_->setText(recueil_ && n != 0 ? Q(recueil_->NomDuNiveau(n)) : QString());
    nomNiveau_->blockSignals(false);
    MettreÀJour();
}

void PanneauRecueil::MettreÀJour() {
    const bool avec = recueil_ != nullptr;
    const bool vérifie = vérification_.EnCours();
    // The game's own levels are never moved, copied or deleted.
    const bool modifiable = avec && !LectureSeule() && !vérifie;
    // n stays 0 whenever the pack cannot change, and that disables every action on one level.
    // Since n != 0 means the list holds n, numéros.front() and back() are only read on a non-empty
    // list.
    const int n = modifiable ? NuméroChoisi() : 0;
    const auto& numéros = avec ? recueil_->Numéros() : std::vector<int>{};
    ajouter_->setEnabled(modifiable && recueil_->ProchainLibre() != 0);
    dupliquer_->setEnabled(n != 0 && !illisibles_.count(n));
    supprimer_->setEnabled(n != 0);
    monter_->setEnabled(n != 0 && n != numéros.front());
    descendre_->setEnabled(n != 0 && n != numéros.back());
    // Text repair is for a folder's level files only.
    réparer_->setEnabled(n != 0 && !recueil_->EstUnFichier());
    nomNiveau_->setEnabled(n != 0 && recueil_->EstUnFichier());
    jouer_->setEnabled(avec && !numéros.empty());
    vérifier_->setEnabled(avec && !numéros.empty() && !vérifie);
    enFichier_->setEnabled(avec && !numéros.empty() && !vérifie);
    enDossier_->setEnabled(avec && recueil_->EstUnFichier() && !vérifie);
}

// Warns, rereads the pack so the panel matches the disk after a half-done change, and returns
// false for callers to pass on.
bool PanneauRecueil::Échec(const std::exception& e, const QString& quoi) {
    QMessageBox::warning(this, "Recueil",
                         QString("%1\n\n%2").arg(quoi, QString::fromUtf8(e.what())));
    Actualiser();
    return false;
}

// The open level's file moved, or its place in the pack file: the level
// follows it.
void PanneauRecueil::Renuméroté(const std::map<int, int>& changement) {
    // The number the document had before the change, which the pack may no
    // longer hold (the last level of a file moved down by a deletion).
    int courant = 0;
    // The open level's old number is worked out from paths alone: NuméroCourant would check it
    // against the pack as it is now, which may no longer hold it.
    if (recueil_ && !document_.Chemin().isEmpty()) {
        const QFileInfo f(document_.Chemin());
        if (recueil_->EstUnFichier())
            courant = f.absoluteFilePath() == QFileInfo(Q(recueil_->Lieu())).absoluteFilePath()
                          ? document_.NuméroDansLeFichier()
                          : 0;
        else if (document_.NuméroDansLeFichier() == 0 &&
                 QDir(f.absolutePath()) == QDir(Q(recueil_->Lieu())))
            courant = DossierRecueil::NuméroDuNom(f.fileName().toStdString());
    }
    Remplir();
    if (const auto it = changement.find(courant); courant != 0 && it != changement.end()) {
        // The Document moves to the level's new file or number, and the window is told its path
        // changed.
        document_.Renommer(CheminDuNiveau(it->second), recueil_->EstUnFichier() ? it->second : 0);
        if (cheminChangé) cheminChangé();
    }
    // Verdicts follow their levels.
    std::map<int, VerdictDeNiveau> suivis;
    // Each verdict goes to its level's new number: with the change {3 → 4}, the verdict kept under
    // 3 is kept under 4. Numbers not in the map stay where they are.
    for (auto& [n, v] : verdicts_) {
        const auto it = changement.find(n);
        const int nouveau = it == changement.end() ? n : it->second;
        v.numéro = nouveau;
        suivis[nouveau] = v;
    }
    verdicts_ = suivis;
}

void PanneauRecueil::Ajouter() {
    if (!recueil_ || LectureSeule() || (abandonner && !abandonner())) return;
    try {
        // The new level is a framed empty board at the pack's next free number; it is opened and
        // highlighted.
        const int n = recueil_->Ajouter(Plan::Encadré());
        Remplir();
        if (ouvrir) ouvrir(n);
        Choisir(n);
    } catch (const ErreurRecueil& e) {
        Échec(e, "Le niveau n'est pas ajouté.");
    }
}

void PanneauRecueil::Dupliquer() {
    const int n = NuméroChoisi();
    if (!recueil_ || n == 0 || LectureSeule() || (abandonner && !abandonner())) return;
    try {
        const int copie = recueil_->Dupliquer(n);
        // 0 means no number is free after the level.
        if (copie == 0) {
            QMessageBox::information(this, "Recueil",
                                     "Aucun numéro n'est libre après ce niveau : le recueil va "
                                     "jusqu'au niveau 20.");
            return;
        }
        // The levels after the copy moved up one number, to the first gap.
        std::map<int, int> décalage = recueil_->Décalage();
        verdicts_.erase(copie);
        Renuméroté(décalage);
        if (ouvrir) ouvrir(copie);
        Choisir(copie);
    } catch (const ErreurRecueil& e) {
        Échec(e, "Le niveau n'est pas dupliqué.");
    }
}

void PanneauRecueil::Supprimer() {
    const int n = NuméroChoisi();
    if (!recueil_ || n == 0 || LectureSeule()) return;
    const QString lequel =
        recueil_->EstUnFichier()
            ? QString("Le niveau est retiré du fichier « %1 » ; les suivants avancent d'un "
                      "numéro. Cela ne peut pas être annulé.")
                  .arg(QFileInfo(Q(recueil_->Lieu())).fileName())
            : QString("Le fichier « %1 » est effacé du dossier ; cela ne peut pas être annulé.")
                  .arg(Q(NomFichierNiveau(n)));
    QMessageBox boîte(QMessageBox::Question, "Recueil",
                      QString("Supprimer le niveau %1 du recueil ?\n\n%2").arg(n).arg(lequel),
                      QMessageBox::NoButton, this);
    boîte.setObjectName("BoîteSupprimer");
    auto* oui = boîte.addButton("&Supprimer", QMessageBox::DestructiveRole);
    boîte.addButton("&Annuler", QMessageBox::RejectRole);
    // The last button added, Annuler, is the default, so pressing Enter keeps the level.
    boîte.setDefaultButton(qobject_cast<QPushButton*>(boîte.buttons().last()));
    boîte.exec();
    if (boîte.clickedButton() != oui) return;
    // Worked out before the deletion, while the number still leads to the open level.
    const bool ouvert = NuméroCourant() == n;
    try {
        recueil_->Supprimer(n);
    } catch (const ErreurRecueil& e) {
        Échec(e, "Le niveau n'est pas supprimé.");
        return;
    }
    verdicts_.erase(n);
    if (ouvert) {
        // The next level opens; in a pack left empty, the level drawn stays,
        // as a level without a file.
        document_.Détacher();
        if (cheminChangé) cheminChangé();
    }
    Renuméroté(recueil_->Décalage());
    if (ouvert) {
        const auto& numéros = recueil_->Numéros();
        // In a file, the next level took the deleted one's number.
        const int seuil = recueil_->EstUnFichier() ? n - 1 : n;
        const auto suivant = std::upper_bound(numéros.begin(), numéros.end(), seuil);
        const int autre = suivant != numéros.end() ? *suivant
                          : numéros.empty()        ? 0
                                                   : numéros.back();
        // Its deletion was asked and answered: nothing more to save.
        if (autre != 0 && !illisibles_.count(autre) && ouvrir) ouvrir(autre);
    }
    Remplir();
    Choisir(NuméroCourant());
}

void PanneauRecueil::Déplacer(int sens) {
    const int n = NuméroChoisi();
    if (!recueil_ || n == 0 || LectureSeule()) return;
    try {
        // Déplacer returns the old-to-new number map that Renuméroté and the highlight then
        // follow.
        const auto changement = recueil_->Déplacer(n, sens);
        Renuméroté(changement);
        const auto it = changement.find(n);
        Choisir(it == changement.end() ? n : it->second);
    } catch (const ErreurRecueil& e) {
        Échec(e, "Le niveau n'est pas déplacé.");
    }
}

void PanneauRecueil::Réparer() {
    const int n = NuméroChoisi();
    if (!recueil_ || n == 0 || LectureSeule() || recueil_->EstUnFichier()) return;
    // Repairing the open level replaces it on disk, so abandonner is asked first.
    if (n == NuméroCourant() && abandonner && !abandonner()) return;
    std::string octets;
    try {
        // Past the size of a level, only the start is shown: saving it
        // writes what is shown.
        octets = recueil_->TexteDuNiveau(n);
    } catch (const ErreurFichier& e) {
        QMessageBox::warning(this, "Recueil",
                             QString("Le niveau %1 ne peut pas être lu en texte.\n\n%2")
                                 .arg(n)
                                 .arg(Q(e.MessageJoueur())));
        return;
    }
    const bool écrit = RéparerEnTexte(
        this, QString("Le niveau %1 en texte").arg(n),
        "Douze rangées de dix-huit cases (0 à 9, H, C, S), puis des notes si vous voulez. Le "
        "niveau n'est enregistré que si le jeu peut le lire.",
        octets, [](const std::string& t) { return ErreurDeNiveau(EnCrLf(t)); },
        [this, n](const std::string& t) { recueil_->ÉcrireNiveau(n, EnCrLf(t)); });
    if (!écrit) return;
    // The repaired level has changed, so its old verdict is dropped, and the level is opened from
    // the new text.
    verdicts_.erase(n);
    Remplir();
    if (ouvrir) ouvrir(n);
    Choisir(n);
}

bool PanneauRecueil::EnregistrerLeNiveau(const std::string& texte) {
    const int n = document_.NuméroDansLeFichier();
    // Only the open level of a pack file is saved here; in every other case the caller saves the
    // level its own way.
    if (!recueil_ || !recueil_->EstUnFichier() || n == 0 || NuméroCourant() != n) return false;
    try {
        recueil_->ÉcrireNiveau(n, texte);
    } catch (const ErreurRecueil& e) {
        return Échec(e, "Le niveau n'est pas enregistré.");
    }
    document_.Enregistré();
    verdicts_.erase(n);
    Remplir();
    Choisir(n);
    return true;
}

bool PanneauRecueil::Jouer() {
    if (!recueil_ || recueil_->Numéros().empty()) return false;
    // The game reads the files: what is drawn is saved first, if wanted.
    if (abandonner && !abandonner()) return false;
    // The game starts at the open level, or at the first one.
    const int n = NuméroCourant() != 0 ? NuméroCourant() : recueil_->Numéros().front();
    // An installed editor has the game beside it in bin/, and so has the
    // build folder.
    const QString programme = QDir(QCoreApplication::applicationDirPath()).filePath("tovik");
    // A pack file starts where its players' progress is.
    const QStringList arguments =
        recueil_->EstUnFichier()
            ? QStringList{Q(recueil_->Lieu())}
            : QStringList{"--niveaux", Q(recueil_->Lieu()), "--niveau", QString::number(n)};
    if (!lanceur || !lanceur(programme, arguments)) {
        QMessageBox::warning(this, "Recueil",
                             QString("Le jeu ne peut pas être lancé : « %1 » ne démarre pas. Il "
                                     "s'installe à côté de l'éditeur.")
                                 .arg(programme));
        return false;
    }
    return true;
}

bool PanneauRecueil::EnregistrerEnFichier(const std::string& remplacé) {
    if (!recueil_) return false;
    // A non-empty remplacé is the open level's unsaved text, which goes into the new file in place
    // of its saved version, so abandonner is not asked.
    if (remplacé.empty() && abandonner && !abandonner()) return false;
    FichierRecueil contenu;
    try {
        contenu = recueil_->EnFichier();
    } catch (const ErreurRecueil& e) {
        QMessageBox::warning(
            this, "Recueil",
            QString("Le recueil n'est pas enregistré en fichier : un niveau ne se lit pas.\n\n"
                    "%1\n\nRéparez-le (« Texte… ») ou supprimez-le d'abord.")
                .arg(QString::fromUtf8(e.what())));
        return false;
    }
    const int courant = NuméroCourant();
    if (!remplacé.empty() && courant != 0) {
        // The open level's position in the pack is its index in contenu.niveaux.
        const auto i = static_cast<std::size_t>(
            std::find(recueil_->Numéros().begin(), recueil_->Numéros().end(), courant) -
            recueil_->Numéros().begin());
        NiveauDuRecueil& niveau = contenu.niveaux.at(i);
        const auto rangées = Cliché::DepuisTexte(remplacé, "niveau").Rangées();
        // New rows make the kept solution worthless, so it is dropped. The notes are always taken
        // from the new text.
        if (rangées != niveau.rangées)
            std::erase_if(niveau.champs,
                          [](const ChampDuRecueil& c) { return c.nom == ChampSolution; });
        niveau.rangées = rangées;
        std::erase_if(niveau.champs, [](const ChampDuRecueil& c) { return c.nom == ChampNote; });
        for (const std::string& note : NotesDuNiveau(remplacé))
            niveau.champs.push_back({ChampNote, note});
    }
    if (LectureSeule()) contenu.titre = "Ma copie des niveaux de Tovik";
    const QFileInfo lieu(Q(recueil_->Lieu()));
    // The suggested path: a home file for a copy of the game's levels, the pack file itself, or
    // for a folder "Pack" a file named "Pack" plus the pack extension beside it.
    const QString départ = LectureSeule() ? QDir::home().filePath("Mes niveaux.tovik")
                           : recueil_->EstUnFichier()
                               ? lieu.absoluteFilePath()
                               : lieu.absoluteDir().filePath(lieu.fileName() + ExtensionRecueil);
    QString chemin = choisirFichier ? choisirFichier(départ) : QString();
    if (chemin.isEmpty()) return false;
    if (!chemin.endsWith(ExtensionRecueil, Qt::CaseInsensitive)) chemin += ExtensionRecueil;
    if (!dossierDuJeu.isEmpty() &&
        editeur::EstLeMêmeDossier(QFileInfo(chemin).absolutePath(), dossierDuJeu)) {
        QMessageBox::warning(this, "Recueil",
                             "Le dossier des niveaux du jeu ne reçoit pas de recueil : "
                             "choisissez un dossier à vous.");
        return false;
    }
    try {
        FichierRecueilÉdité::Créer(QFileInfo(chemin).absoluteFilePath().toStdString(), contenu);
    } catch (const ErreurRecueil& e) {
        QMessageBox::warning(
            this, "Recueil",
            QString("Le recueil n'est pas enregistré.\n\n%1").arg(QString::fromUtf8(e.what())));
        return false;
    }
    // The open level's 1-based position, 0 when none is open. The new file is opened and its level
    // with that number is opened on the board.
    const int position = courant == 0
                             ? 0
                             : static_cast<int>(std::find(recueil_->Numéros().begin(),
                                                          recueil_->Numéros().end(), courant) -
                                                recueil_->Numéros().begin()) +
                                   1;
    // The board's text is now in the file, so the Document counts as saved.
    if (!remplacé.empty()) document_.Enregistré();
    if (!OuvrirRecueil(chemin, false)) return false;
    if (position != 0 && ouvrir) ouvrir(position);
    Choisir(NuméroCourant());
    return true;
}

bool PanneauRecueil::EnregistrerEnDossier() {
    if (!recueil_ || !recueil_->EstUnFichier() || (abandonner && !abandonner())) return false;
    FichierRecueil contenu;
    try {
        contenu = recueil_->EnFichier();
    } catch (const ErreurRecueil& e) {
        return Échec(e, "Le recueil n'est pas enregistré en dossier.");
    }
    const QString dossier =
        choisirDossier ? choisirDossier(QFileInfo(Q(recueil_->Lieu())).absolutePath()) : QString();
    if (dossier.isEmpty()) return false;
    try {
        DossierRecueil::Créer(QFileInfo(dossier).absoluteFilePath().toStdString(), contenu);
    } catch (const ErreurRecueil& e) {
        QMessageBox::warning(this, "Recueil",
                             QString("Le recueil n'est pas enregistré en dossier.\n\n%1")
                                 .arg(QString::fromUtf8(e.what())));
        return false;
    }
    const int courant = NuméroCourant();
    // With no level of this pack open, the new folder opens its first readable level; otherwise
    // the same number is opened there.
    if (!OuvrirRecueil(dossier, courant == 0)) return false;
    if (courant != 0 && ouvrir) ouvrir(courant);
    Choisir(NuméroCourant());
    return true;
}

void PanneauRecueil::TitreÉdité() {
    // Saved only when the trimmed text differs from the pack's, so leaving a field unchanged
    // writes nothing.
    if (!recueil_ || !recueil_->EstUnFichier() || vérification_.EnCours()) return;
    const std::string titre = titre_->text().trimmed().toStdString();
    const std::string auteur = auteur_->text().trimmed().toStdString();
    if (titre == recueil_->Titre() && auteur == recueil_->Auteur()) return;
    try {
        recueil_->DonnerTitre(titre, auteur);
    } catch (const ErreurRecueil& e) {
        Échec(e, "Le titre n'est pas enregistré.");
    }
}

void PanneauRecueil::NomÉdité() {
    const int n = NuméroChoisi();
    if (!recueil_ || n == 0 || !recueil_->EstUnFichier()) return;
    try {
        // The name is saved trimmed; the list is rebuilt to show it.
        recueil_->NommerLeNiveau(n, nomNiveau_->text().trimmed().toStdString());
    } catch (const ErreurRecueil& e) {
        Échec(e, "Le nom n'est pas enregistré.");
        return;
    }
    Remplir();
    Choisir(n);
}

void PanneauRecueil::Vérifier() {
    if (!recueil_ || vérification_.EnCours() || recueil_->Numéros().empty()) return;
    // The check reads the pack as saved.
    if (abandonner && !abandonner()) return;
    // Rereads the pack from disk first; unreadable levels go to the check with their error instead
    // of their text.
    Actualiser();
    std::vector<NiveauÀVérifier> niveaux;
    for (int n : recueil_->Numéros()) {
        NiveauÀVérifier v;
        v.numéro = n;
        if (const auto it = illisibles_.find(n); it != illisibles_.end()) {
            v.erreur = it->second.toStdString();
        } else {
            try {
                v.texte = recueil_->TexteDuNiveau(n);
                v.solution = recueil_->Solution(n);
            } catch (const ErreurFichier& e) {
                v.erreur = e.MessageJoueur();
            }
        }
        niveaux.push_back(std::move(v));
    }
    // Verdicts from an earlier check are cleared before the new one starts.
    verdicts_.clear();
    OptionsRecherche o;
    o.maxÉtats = LimiteDeLÉditeur;
    o.duréeMax = DuréeDeLÉditeur;
    vérification_.Lancer(std::move(niveaux), o);
    progrès_->setValue(0);
    progrès_->show();
    annulerVérification_->show();
    etiVérification_->setText("Vérification en cours…");
    défilementVérification_->show();
    suiviVérification_.start();
    MettreÀJour();
}

void PanneauRecueil::AnnulerLaVérification() { vérification_.Annuler(); }

void PanneauRecueil::FinirLaVérification() {
    vérification_.Attendre();
    SuivreLaVérification();
}

const VerdictDeNiveau* PanneauRecueil::Verdict(int n) const {
    const auto it = verdicts_.find(n);
    return it == verdicts_.end() ? nullptr : &it->second;
}

void PanneauRecueil::SuivreLaVérification() {
    const auto p = vérification_.LeProgrès();
    if (vérification_.EnCours()) {
        // Each level's share is capped at 999 thousandths, so the bar never reaches the next level
        // early. With 4 levels, 1 done and half the board limit searched: parNiveau = 500, and
        // (1000 + 500) / 4 = 375.
        const long parNiveau = std::min<long>(999, p.plateaux * 1000 / LimiteDeLÉditeur);
        progrès_->setValue(
            p.total == 0 ? 0 : static_cast<int>((p.faits * 1000L + parNiveau) / p.total));
        etiVérification_->setText(QString("Vérification : niveau %1 (%2 sur %3), %4 plateaux.")
                                      .arg(p.numéro)
                                      .arg(p.faits + 1)
                                      .arg(p.total)
                                      .arg(editeur::Nombre(p.plateaux)));
        return;
    }
    suiviVérification_.stop();
    progrès_->hide();
    annulerVérification_->hide();
    std::map<int, std::string> trouvées;
    QStringList lignes;
    int gagnables = 0;
    const auto verdicts = vérification_.Verdicts();
    // Cancelled before its last level, or before its first.
    bool annulé = static_cast<int>(verdicts.size()) < p.total;
    for (const VerdictDeNiveau& v : verdicts) {
        using Issue = VerdictDeNiveau::Issue;
        if (v.issue == Issue::Annulé) {
            annulé = true;
            continue;
        }
        verdicts_[v.numéro] = v;
        if (v.issue == Issue::Prouvé) trouvées[v.numéro] = v.script;
        if (v.issue == Issue::Prouvé || v.issue == Issue::DéjàProuvé)
            ++gagnables;
        else
            lignes << QString("Niveau %1 : %2.").arg(v.numéro).arg(TexteDuVerdict(v));
    }
    // New solutions are kept with the pack unless it is read-only; a failure to keep them is added
    // to the summary.
    if (!trouvées.empty() && !LectureSeule()) {
        try {
            recueil_->GarderSolutions(trouvées);
        } catch (const ErreurRecueil& e) {
            lignes << QString::fromUtf8(e.what());
        }
    }
    const int total = static_cast<int>(recueil_ ? recueil_->Numéros().size() : 0);
    QString résumé =
        annulé ? QString("Vérification annulée : %1 niveau(x) prouvé(s) gagnable(s) avant.")
                     .arg(gagnables)
        : gagnables == total
            ? QString("Recueil vérifié : les %1 niveaux se gagnent ; leurs solutions sont "
                      "gardées avec le recueil.")
                  .arg(total)
            : QString("Recueil vérifié : %1 niveau(x) sur %2 se gagne(nt).")
                  .arg(gagnables)
                  .arg(total);
    if (!lignes.isEmpty()) résumé += "\n" + lignes.join("\n");
    etiVérification_->setText(résumé);
    défilementVérification_->show();
    const int choisi = NuméroChoisi();
    Remplir();
    Choisir(choisi);
    // A solution for the open level goes to the window too.
    if (const auto v = verdicts_.find(NuméroCourant());
        v != verdicts_.end() && !v->second.script.empty() && solutionTrouvée)
        solutionTrouvée(v->second.script);
}

} // namespace tovik
