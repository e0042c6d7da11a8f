// The pack panel: the levels of a folder or a pack file in a list with small
// previews; the pack's title and author; the buttons that add, copy, delete,
// reorder and repair the highlighted level, check the whole pack with the
// solver, turn a folder into a file and back, and start the game on the
// pack.
#pragma once

#include "editor/document.h"
#include "editor/recueil_edite.h"
#include "editor/verification_recueil.h"

#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QScrollArea;

namespace tovik {

class Jeu;

class PanneauRecueil : public QWidget {
    Q_OBJECT

  public:
    // images: the game whose pictures draw the previews.
    PanneauRecueil(Document& document, const Jeu& images, QWidget* parent = nullptr);
    ~PanneauRecueil() override;

    // What the window does for the panel.
    std::function<bool()> abandonner;   // asks to save the level's changes; false: do nothing
    std::function<bool(int)> ouvrir;    // opens a level of the pack in the editor
    std::function<void()> nouveau;      // a new level, with no file
    std::function<void()> cheminChangé; // the open level's file was renamed
    // The check found or kept a solution for the open level.
    std::function<void(const std::string& script)> solutionTrouvée;
    // Starts a program detached with its arguments (never through a shell):
    // QProcess::startDetached, or a stand-in in the tests.
    std::function<bool(const QString& programme, const QStringList& arguments)> lanceur;
    // Asks where to save the pack as a file, or as a folder (empty: given
    // up): the file dialogs, or a stand-in in the tests.
    std::function<QString(const QString& proposé)> choisirFichier;
    std::function<QString(const QString& proposé)> choisirDossier;

    // The folder of the game's own levels: opened, it is shown but never
    // changed (a copy in a pack of one's own is the way to change a level).
    QString dossierDuJeu;
    // The pack open is the game's own levels.
    bool LectureSeule() const;
    // Opens a folder or a pack file as the pack; with premier, its first
    // level too. Says what went wrong in a box (a pack file that cannot be
    // read may be opened as text there) and returns false.
    bool OuvrirRecueil(const QString& chemin, bool premier = true);
    bool OuvrirDossier(const QString& dossier, bool premier = true) {
        return OuvrirRecueil(dossier, premier);
    }
    const RecueilÉdité* LeRecueil() const { return recueil_.get(); }
    RecueilÉdité* LeRecueil() { return recueil_.get(); }
    // The path of level n: its file in a folder, the pack file itself.
    QString CheminDuNiveau(int n) const;
    // The open level's number in the pack, 0 when it is not one of its levels.
    int NuméroCourant() const;
    // The highlighted level's number, 0 when none is: the one the buttons
    // act on.
    int NuméroChoisi() const;
    // Highlights a level (0: none).
    void Choisir(int numéro);
    // Where "Enregistrer sous" proposes to save: the pack's next free level
    // file; empty without a folder pack or in a full one.
    QString NomProposé() const;
    // Reads the pack again (after a save) and shows the open level.
    void Actualiser();
    // Writes the open level of a pack file with these bytes. Says what went
    // wrong in a box and returns false.
    bool EnregistrerLeNiveau(const std::string& texte);

    void Ajouter();
    void Dupliquer();
    void Supprimer();
    // The chosen level swapped with the one before (sens -1) or after (+1).
    void Déplacer(int sens);
    void Monter() { Déplacer(-1); }
    void Descendre() { Déplacer(+1); }
    // The highlighted level's file in a plain text box, saved back only when
    // it reads as a level.
    void Réparer();
    // Starts the game on the pack at the open level (at its first level when
    // the open one is not in the pack). False when nothing was started.
    bool Jouer();
    // Saves the whole pack as a pack file (as a folder of level files) and
    // opens it. remplacé: the bytes of the open level to write instead of
    // its file (a changed level of the game's own, copied with its pack).
    bool EnregistrerEnFichier(const std::string& remplacé = {});
    bool EnregistrerEnDossier();
    // Reads every level and proves each winnable, in the background.
    void Vérifier();
    void AnnulerLaVérification();
    bool VérificationEnCours() const { return vérification_.EnCours(); }
    // Waits for the check to end and shows its verdicts (for the tests).
    void FinirLaVérification();
    // The verdict of the last check on level n, if it was checked since
    // the pack was opened.
    const VerdictDeNiveau* Verdict(int n) const;

    QAction* ActionAjouter() const { return ajouter_; }
    QAction* ActionDupliquer() const { return dupliquer_; }
    QAction* ActionSupprimer() const { return supprimer_; }
    QAction* ActionMonter() const { return monter_; }
    QAction* ActionDescendre() const { return descendre_; }
    QAction* ActionRéparer() const { return réparer_; }
    QAction* ActionJouer() const { return jouer_; }
    QAction* ActionVérifier() const { return vérifier_; }
    QAction* ActionEnFichier() const { return enFichier_; }
    QAction* ActionEnDossier() const { return enDossier_; }

  private:
    void Remplir();
    void MontrerLeChoix();
    void Renuméroté(const std::map<int, int>& changement);
    bool Échec(const std::exception& e, const QString& quoi);
    void MettreÀJour();
    void SuivreLaVérification();
    void TitreÉdité();
    void NomÉdité();

    Document& document_;
    const Jeu& images_;
    std::unique_ptr<RecueilÉdité> recueil_;
    std::map<int, QString> illisibles_; // level number: why it cannot be read
    std::map<int, VerdictDeNiveau> verdicts_;
    VérificationDuRecueil vérification_;
    QTimer suiviVérification_;
    QLabel* etiDossier_ = nullptr;
    QLineEdit* titre_ = nullptr;
    QLineEdit* auteur_ = nullptr;
    QLineEdit* nomNiveau_ = nullptr;
    QListWidget* liste_ = nullptr;
    QLabel* etiChoix_ = nullptr;
    QProgressBar* progrès_ = nullptr;
    QPushButton* annulerVérification_ = nullptr;
    QLabel* etiVérification_ = nullptr;
    QScrollArea* défilementVérification_ = nullptr;
    bool remplissage_ = false; // the list is being rebuilt: no level opened
    QAction *ajouter_ = nullptr, *dupliquer_ = nullptr, *supprimer_ = nullptr, *monter_ = nullptr,
            *descendre_ = nullptr, *réparer_ = nullptr, *jouer_ = nullptr, *vérifier_ = nullptr,
            *enFichier_ = nullptr, *enDossier_ = nullptr;
};

// A text shown whole in a plain text box, to be repaired by hand: given to
// `écrire` only when `erreur` finds nothing wrong with it (an empty
// answer); otherwise what is wrong is shown and the box stays open. True
// when it was written.
bool RéparerEnTexte(QWidget* parent, const QString& titre, const QString& explication,
                    const std::string& texte,
                    const std::function<std::string(const std::string&)>& erreur,
                    const std::function<void(const std::string&)>& écrire);

} // namespace tovik
