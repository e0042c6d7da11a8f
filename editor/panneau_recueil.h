// The pack panel: the levels of a folder in a list with small previews, and
// the buttons that add, copy, delete and reorder them, and start the game on
// the pack at the level being drawn.
#pragma once

#include "editor/document.h"
#include "editor/recueil.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QLabel;
class QListWidget;
class QPushButton;

namespace tovik {

class Jeu;

class PanneauRecueil : public QWidget {
    Q_OBJECT

  public:
    // images: the game whose pictures draw the previews.
    PanneauRecueil(Document& document, const Jeu& images, QWidget* parent = nullptr);

    // What the window does for the panel.
    std::function<bool()> abandonner; // asks to save the level's changes; false: do nothing
    std::function<bool(const QString&)> ouvrir; // opens a level file in the editor
    std::function<void()> nouveau;              // a new level, with no file
    std::function<void()> cheminChangé;         // the open level's file was renamed
    // Starts a program detached with its arguments (never through a shell):
    // QProcess::startDetached, or a stand-in in the tests.
    std::function<bool(const QString& programme, const QStringList& arguments)> lanceur;

    // The folder of the game's own levels: opened, it is shown but never
    // changed (a copy in a pack of one's own is the way to change a level).
    QString dossierDuJeu;
    // The pack open is the game's own levels.
    bool LectureSeule() const;
    // Opens a folder as the pack; with premier, its first level too. Says
    // what went wrong in a box and returns false.
    bool OuvrirDossier(const QString& dossier, bool premier = true);
    const std::optional<DossierRecueil>& LeRecueil() const { return recueil_; }
    // The open level's number in the pack, 0 when it is not one of its levels.
    int NuméroCourant() const;
    // Where "Enregistrer sous" proposes to save: the pack's next free level
    // file; empty without a pack or in a full one.
    QString NomProposé() const;
    // Reads the folder again (after a save) and shows the open level.
    void Actualiser();

    void Ajouter();
    void Dupliquer();
    void Supprimer();
    // The chosen level swapped with the one before (sens -1) or after (+1).
    void Déplacer(int sens);
    void Monter() { Déplacer(-1); }
    void Descendre() { Déplacer(+1); }
    // Starts the game on the pack at the open level (at its first level when
    // the open one is not in the pack). False when nothing was started.
    bool Jouer();

    QAction* ActionAjouter() const { return ajouter_; }
    QAction* ActionDupliquer() const { return dupliquer_; }
    QAction* ActionSupprimer() const { return supprimer_; }
    QAction* ActionMonter() const { return monter_; }
    QAction* ActionDescendre() const { return descendre_; }
    QAction* ActionJouer() const { return jouer_; }

  private:
    int NuméroChoisi() const;
    void Remplir();
    void Choisir(int numéro);
    void Renuméroté(const std::map<int, int>& changement);
    bool Échec(const std::exception& e, const QString& quoi);
    void MettreÀJour();

    Document& document_;
    const Jeu& images_;
    std::optional<DossierRecueil> recueil_;
    QLabel* etiDossier_ = nullptr;
    QListWidget* liste_ = nullptr;
    bool remplissage_ = false; // the list is being rebuilt: no level opened
    QAction *ajouter_ = nullptr, *dupliquer_ = nullptr, *supprimer_ = nullptr, *monter_ = nullptr,
            *descendre_ = nullptr, *jouer_ = nullptr;
};

} // namespace tovik
