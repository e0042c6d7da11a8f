#include "editor/panneau_recueil.h"

#include "editor/apercu.h"
#include "editor/fenetre_commun.h"
#include "engine/jeu.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovik {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
const int CôtéAperçu = 4; // pixels per cell in the list
} // namespace

PanneauRecueil::PanneauRecueil(Document& document, const Jeu& images, QWidget* parent)
    : QWidget(parent), lanceur([](const QString& programme, const QStringList& arguments) {
          return QProcess::startDetached(programme, arguments);
      }),
      document_(document), images_(images) {
    setObjectName("PanneauRecueil");
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    etiDossier_ = new QLabel;
    etiDossier_->setObjectName("EtiRecueil");
    etiDossier_->setWordWrap(true);
    colonne->addWidget(etiDossier_);

    liste_ = new QListWidget;
    liste_->setObjectName("ListeRecueil");
    liste_->setIconSize(QSize(NbColonnes * CôtéAperçu, NbLignes * CôtéAperçu));
    liste_->setSpacing(2);
    liste_->setFocusPolicy(Qt::NoFocus);
    colonne->addWidget(liste_, 1);
    connect(liste_, &QListWidget::currentRowChanged, this, [this](int) {
        if (remplissage_) return;
        const int n = NuméroChoisi();
        if (n == 0 || n == NuméroCourant()) return;
        if ((!abandonner || abandonner()) && ouvrir) ouvrir(Q(recueil_->Chemin(n)));
        // Refused or failed: the list shows the open level again.
        Choisir(NuméroCourant());
    });

    auto action = [this](const char* objet, const QString& texte, const QString& aide,
                         void (PanneauRecueil::*f)()) {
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
                        "Une copie du niveau choisi, juste après lui ; les suivants prennent "
                        "le numéro d'après",
                        &PanneauRecueil::Dupliquer);
    supprimer_ =
        action("MnuSupprimerNiveau", "&Supprimer…",
               "Efface le fichier du niveau choisi (demandé d'abord)", &PanneauRecueil::Supprimer);
    monter_ = action("MnuMonterNiveau", "&Monter", "Échange le niveau choisi avec celui d'avant",
                     &PanneauRecueil::Monter);
    descendre_ = action("MnuDescendreNiveau", "D&escendre",
                        "Échange le niveau choisi avec celui d'après", &PanneauRecueil::Descendre);
    jouer_ = new QAction("&Jouer le recueil", this);
    jouer_->setObjectName("MnuJouerRecueil");
    jouer_->setShortcut(QKeySequence(Qt::Key_F9));
    jouer_->setToolTip("Lance le jeu sur ce dossier, au niveau ouvert (F9)");
    connect(jouer_, &QAction::triggered, this, [this] { Jouer(); });

    auto* boutons = new QGridLayout;
    boutons->setSpacing(4);
    int i = 0;
    for (QAction* a : {ajouter_, dupliquer_, monter_, descendre_, supprimer_}) {
        auto* b = new QPushButton(a->text().remove('&').remove(QChar(0x2026)));
        b->setObjectName("Cmd" + a->objectName().mid(3));
        b->setToolTip(a->toolTip());
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        connect(a, &QAction::enabledChanged, b, &QPushButton::setEnabled);
        boutons->addWidget(b, i / 2, i % 2);
        ++i;
    }
    colonne->addLayout(boutons);
    auto* jouer = new QPushButton("Jouer le recueil (F9)");
    jouer->setObjectName("CmdJouerRecueil");
    jouer->setToolTip(jouer_->toolTip());
    jouer->setFocusPolicy(Qt::NoFocus);
    connect(jouer, &QPushButton::clicked, jouer_, &QAction::trigger);
    connect(jouer_, &QAction::enabledChanged, jouer, &QPushButton::setEnabled);
    colonne->addWidget(jouer);
    Remplir();
}

bool PanneauRecueil::OuvrirDossier(const QString& dossier, bool premier) {
    try {
        recueil_.emplace(QDir(dossier).absolutePath().toStdString());
    } catch (const ErreurRecueil& e) {
        QMessageBox::warning(this, "Recueil",
                             QString("Ce dossier ne peut pas être ouvert comme recueil.\n\n%1")
                                 .arg(QString::fromUtf8(e.what())));
        return false;
    }
    Remplir();
    if (premier && NuméroCourant() == 0 && !recueil_->Numéros().empty() && ouvrir)
        ouvrir(Q(recueil_->Chemin(recueil_->Numéros().front())));
    Choisir(NuméroCourant());
    return true;
}

bool PanneauRecueil::LectureSeule() const {
    return recueil_ && !dossierDuJeu.isEmpty() &&
           editeur::EstLeMêmeDossier(Q(recueil_->Dossier()), dossierDuJeu);
}

int PanneauRecueil::NuméroCourant() const {
    if (!recueil_ || document_.Chemin().isEmpty()) return 0;
    const QFileInfo f(document_.Chemin());
    if (QDir(f.absolutePath()) != QDir(Q(recueil_->Dossier()))) return 0;
    const int n = DossierRecueil::NuméroDuNom(f.fileName().toStdString());
    return recueil_->Contient(n) ? n : 0;
}

QString PanneauRecueil::NomProposé() const {
    if (!recueil_ || LectureSeule() || recueil_->ProchainLibre() == 0) return {};
    return Q(recueil_->Chemin(recueil_->ProchainLibre()));
}

int PanneauRecueil::NuméroChoisi() const {
    const QListWidgetItem* item = liste_->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void PanneauRecueil::Actualiser() {
    if (!recueil_) return;
    recueil_->Relire();
    Remplir();
    Choisir(NuméroCourant());
}

void PanneauRecueil::Remplir() {
    remplissage_ = true;
    liste_->clear();
    if (!recueil_) {
        etiDossier_->setText("Aucun recueil ouvert : Fichier > Ouvrir un recueil… choisit un "
                             "dossier de niveaux.");
    } else {
        etiDossier_->setText(
            LectureSeule()
                ? QString("Les niveaux du jeu, en lecture seule : « Enregistrer sous » en garde "
                          "une copie à vous.")
                : QString("Recueil : %1").arg(QDir(Q(recueil_->Dossier())).dirName()));
        etiDossier_->setToolTip(Q(recueil_->Dossier()));
        for (int n : recueil_->Numéros()) {
            auto* item = new QListWidgetItem(QString("Niveau %1").arg(n));
            item->setData(Qt::UserRole, n);
            item->setToolTip(Q(NomFichierNiveau(n)));
            try {
                item->setIcon(QIcon(Aperçu(images_, Plan::Lire(recueil_->Chemin(n)), CôtéAperçu)));
            } catch (const std::exception&) {
                item->setText(item->text() + " (illisible)");
            }
            liste_->addItem(item);
        }
        if (recueil_->Numéros().empty())
            etiDossier_->setText(etiDossier_->text() +
                                 "\nAucun niveau : « Ajouter » crée Level 1.txt.");
    }
    remplissage_ = false;
    MettreÀJour();
}

void PanneauRecueil::Choisir(int numéro) {
    remplissage_ = true;
    liste_->setCurrentRow(-1);
    for (int i = 0; i < liste_->count(); ++i)
        if (liste_->item(i)->data(Qt::UserRole).toInt() == numéro) liste_->setCurrentRow(i);
    remplissage_ = false;
    MettreÀJour();
}

void PanneauRecueil::MettreÀJour() {
    const bool avec = recueil_.has_value();
    // The game's own levels are never moved, copied or deleted.
    const int n = LectureSeule() ? 0 : NuméroChoisi();
    const auto& numéros = avec ? recueil_->Numéros() : std::vector<int>{};
    ajouter_->setEnabled(avec && !LectureSeule() && recueil_->ProchainLibre() != 0);
    dupliquer_->setEnabled(n != 0);
    supprimer_->setEnabled(n != 0);
    monter_->setEnabled(n != 0 && n != numéros.front());
    descendre_->setEnabled(n != 0 && n != numéros.back());
    jouer_->setEnabled(avec && !numéros.empty());
}

bool PanneauRecueil::Échec(const std::exception& e, const QString& quoi) {
    QMessageBox::warning(this, "Recueil",
                         QString("%1\n\n%2").arg(quoi, QString::fromUtf8(e.what())));
    Actualiser();
    return false;
}

// The open level's file moved: the level follows it.
void PanneauRecueil::Renuméroté(const std::map<int, int>& changement) {
    const int courant = NuméroCourant();
    Remplir();
    if (const auto it = changement.find(courant); courant != 0 && it != changement.end()) {
        document_.Renommer(Q(recueil_->Chemin(it->second)));
        if (cheminChangé) cheminChangé();
    }
    Choisir(NuméroCourant());
}

void PanneauRecueil::Ajouter() {
    if (!recueil_ || (abandonner && !abandonner())) return;
    try {
        const int n = recueil_->Ajouter(Plan::Encadré());
        Remplir();
        if (ouvrir) ouvrir(Q(recueil_->Chemin(n)));
        Choisir(NuméroCourant());
    } catch (const ErreurRecueil& e) {
        Échec(e, "Le niveau n'est pas ajouté.");
    }
}

void PanneauRecueil::Dupliquer() {
    const int n = NuméroChoisi();
    if (!recueil_ || n == 0 || (abandonner && !abandonner())) return;
    try {
        int libre = n + 1;
        while (libre <= MaxNiveauxRecueil && recueil_->Contient(libre)) ++libre;
        const int copie = recueil_->Dupliquer(n);
        if (copie == 0) {
            QMessageBox::information(this, "Recueil",
                                     "Aucun numéro n'est libre après ce niveau : le recueil va "
                                     "jusqu'au niveau 20.");
            return;
        }
        // The levels after the copy moved up one number, to the first gap.
        std::map<int, int> décalage;
        for (int k = n + 1; k < libre; ++k) décalage[k] = k + 1;
        Renuméroté(décalage);
        if (ouvrir) ouvrir(Q(recueil_->Chemin(copie)));
        Choisir(NuméroCourant());
    } catch (const ErreurRecueil& e) {
        Échec(e, "Le niveau n'est pas dupliqué.");
    }
}

void PanneauRecueil::Supprimer() {
    const int n = NuméroChoisi();
    if (!recueil_ || n == 0) return;
    QMessageBox boîte(QMessageBox::Question, "Recueil",
                      QString("Supprimer le niveau %1 du recueil ?\n\nLe fichier « %2 » est effacé "
                              "du dossier ; cela ne peut pas être annulé.")
                          .arg(n)
                          .arg(Q(NomFichierNiveau(n))),
                      QMessageBox::NoButton, this);
    auto* oui = boîte.addButton("&Supprimer", QMessageBox::DestructiveRole);
    boîte.addButton("&Annuler", QMessageBox::RejectRole);
    boîte.setDefaultButton(qobject_cast<QPushButton*>(boîte.buttons().last()));
    boîte.exec();
    if (boîte.clickedButton() != oui) return;
    const bool ouvert = NuméroCourant() == n;
    try {
        recueil_->Supprimer(n);
    } catch (const ErreurRecueil& e) {
        Échec(e, "Le niveau n'est pas supprimé.");
        return;
    }
    if (ouvert) {
        // The next level opens; in a pack left empty, the level drawn stays,
        // as a level without a file.
        document_.Détacher();
        if (cheminChangé) cheminChangé();
        const auto& numéros = recueil_->Numéros();
        const auto suivant = std::upper_bound(numéros.begin(), numéros.end(), n);
        const int autre = suivant != numéros.end() ? *suivant
                          : numéros.empty()        ? 0
                                                   : numéros.back();
        // Its deletion was asked and answered: nothing more to save.
        if (autre != 0 && ouvrir) ouvrir(Q(recueil_->Chemin(autre)));
    }
    Remplir();
    Choisir(NuméroCourant());
}

void PanneauRecueil::Déplacer(int sens) {
    const int n = NuméroChoisi();
    if (!recueil_ || n == 0) return;
    try {
        Renuméroté(recueil_->Déplacer(n, sens));
    } catch (const ErreurRecueil& e) {
        Échec(e, "Le niveau n'est pas déplacé.");
    }
}

bool PanneauRecueil::Jouer() {
    if (!recueil_ || recueil_->Numéros().empty()) return false;
    // The game reads the files: what is drawn is saved first, if wanted.
    if (abandonner && !abandonner()) return false;
    const int n = NuméroCourant() != 0 ? NuméroCourant() : recueil_->Numéros().front();
    // An installed editor has the game beside it in bin/, and so has the
    // build folder.
    const QString programme = QDir(QCoreApplication::applicationDirPath()).filePath("tovik");
    const QStringList arguments = {"--niveaux", Q(recueil_->Dossier()), "--niveau",
                                   QString::number(n)};
    if (!lanceur || !lanceur(programme, arguments)) {
        QMessageBox::warning(this, "Recueil",
                             QString("Le jeu ne peut pas être lancé : « %1 » ne démarre pas. Il "
                                     "s'installe à côté de l'éditeur.")
                                 .arg(programme));
        return false;
    }
    return true;
}

} // namespace tovik
