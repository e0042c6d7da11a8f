// The editor's window: the palette of cell kinds above the board, the
// checker's warnings, the try and the search beside it.
#pragma once

#include "editor/document.h"
#include "editor/outils.h"
#include "editor/panneau_recueil.h"
#include "editor/partie_essai.h"
#include "editor/recherche_fond.h"
#include "platform/qt/signaux_fin.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>

class QAbstractButton;
class QAction;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace tovik {

class Plateau;

inline const char* const TitreÉditeur = "Éditeur de niveaux de Tovik";

class FrmEditeur : public QMainWindow {
    Q_OBJECT

  public:
    // dessous: the toolkit the tried level runs on, which also gives the
    // board's pictures from its program folder.
    explicit FrmEditeur(Plateforme& dessous, QWidget* parent = nullptr);
    ~FrmEditeur() override;

    Document& LeDocument() { return document_; }
    PartieDEssai& LaPartieDEssai() { return *essai_; }
    Plateau& LePlateau() { return *plateau_; }
    RechercheDeFond& LaRecherche() { return recherche_; }
    OutilsDeDessin& LesOutils() { return *outils_; }
    PanneauRecueil& LeRecueil() { return *recueil_; }
    // The kind the mouse paints with its left button.
    std::int16_t GenreChoisi() const { return genre_; }
    void ChoisirGenre(std::int16_t code);
    // The script the last search found, empty if none.
    const std::string& ScriptTrouvé() const { return scriptTrouvé_; }
    // The lines of the warnings list, as shown.
    QStringList Avertissements() const;

    // Each says what went wrong in a box and returns false.
    bool Ouvrir(const QString& chemin);
    // Stops a search under way and waits for its thread, which leaves
    // nothing behind on disk.
    void ArrêterLaRecherche();
    bool Enregistrer(const QString& chemin);

    // The cell under a point of the board, or {0, 0}.
    std::pair<int, int> CaseEn(const QPoint& point) const;
    // Opens a folder or a pack file as the pack of levels, and its first
    // level.
    bool OuvrirRecueil(const QString& chemin);
    // Opens level n of the pack open.
    bool OuvrirNiveau(int n);
    // A file name as saved: ".txt" added when the name has no such end.
    static QString AvecExtension(const QString& chemin);

  protected:
    bool eventFilter(QObject* objet, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    void CréerActions();
    QWidget* CréerPalette(); // fenetre_palette.cpp
    QWidget* CréerPanneau();
    QWidget* CréerRecherche(); // fenetre_recherche.cpp
    void MnuNouveau_Click();
    void MnuOuvrir_Click();
    bool MnuEnregistrer_Click();
    bool MnuEnregistrerSous_Click();
    void CmdEssayer_Click();
    void CmdArrêter_Click();
    void CmdRésoudre_Click();
    void CmdRejouer_Click();
    void MnuOuvrirRecueil_Click();
    void EssayerDepuis(int ligne, int colonne);
    void SurChangement();
    void SurFinDEssai(PartieDEssai::Issue issue, const std::string& texte);
    void SuivreRecherche();
    void MettreÀJour();
    bool AbandonnerLesChangements();
    void OublierLaRecherche();
    void SuivreLeRecueil();
    void MontrerSolutionGardée();
    void MontrerSolution(const std::string& script);
    // Why the board may not change now, "" when it may.
    QString Refus() const;
    // A press on the board that the window takes: while a try runs, or to
    // end a try that is over.
    bool PriseParLaFenêtre();

    std::unique_ptr<PartieDEssai> essai_;
    Document document_;
    RechercheDeFond recherche_;
    Plateau* plateau_ = nullptr;
    std::int16_t genre_ = CodeTerre;
    std::string scriptTrouvé_;
    std::string planCherché_; // the level text the last search was run on
    QString avisEssai_;       // why the last try did not start
    // What the opened file held that the game's format does not (shown
    // until the level is saved in that format).
    QStringList défautsDuFichier_;
    QTimer suivi_;
    QElapsedTimer débutRecherche_;
    // A logout, kill or Ctrl+C stops a search first: its thread removes what
    // it wrote on disk before the editor ends.
    SignauxDeFin signaux_{[this](int numéro) {
        ArrêterLaRecherche();
        std::fflush(stderr);
        std::_Exit(128 + numéro);
    }};

    OutilsDeDessin* outils_ = nullptr;
    PanneauRecueil* recueil_ = nullptr;
    std::vector<Constat> constats_; // the warnings shown, in order
    QButtonGroup* palette_ = nullptr;
    QList<QAction*> touches_; // the kinds' keys
    QListWidget* avertissements_ = nullptr;
    QLabel* etiEssai_ = nullptr;
    QLabel* etiRecherche_ = nullptr;
    QPlainTextEdit* script_ = nullptr;
    QProgressBar* progrès_ = nullptr;
    QSpinBox* limite_ = nullptr;
    QCheckBox* exacte_ = nullptr;
    QPushButton *cmdEssayer_ = nullptr, *cmdArrêter_ = nullptr, *cmdRésoudre_ = nullptr,
                *cmdAnnuler_ = nullptr, *cmdRejouer_ = nullptr;
    QAction *mnuNouveau_ = nullptr, *mnuOuvrir_ = nullptr, *mnuEnregistrer_ = nullptr,
            *mnuEnregistrerSous_ = nullptr, *mnuAnnuler_ = nullptr, *mnuRétablir_ = nullptr,
            *mnuEssayer_ = nullptr, *mnuArrêter_ = nullptr, *mnuRésoudre_ = nullptr,
            *mnuOuvrirRecueil_ = nullptr;
    QMenu* mnuÉdition_ = nullptr;
};

} // namespace tovik
