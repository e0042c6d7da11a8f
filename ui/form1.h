// The main window: the board, the menus, the keys and the two game timers.
#pragma once

#include "engine/jeu.h"
#include "platform/dossiers.h"
#include "platform/qt/plateforme_qt.h"
#include "platform/qt/signaux_fin.h"
#include "platform/vue_fenetre.h"
#include "ui/plateau.h"

#include <QMainWindow>
#include <QPointer>

#include <array>

class QAction;

namespace tovik {

// The game shows itself here: the main window is its view (VueFenêtre).
// Qt's moc reads no accented name, so it is not shown the second base.
// clang-format off
class Form1 : public QMainWindow
#ifndef Q_MOC_RUN
            , public VueFenêtre
#endif
{
    // clang-format on
    Q_OBJECT

  public:
    // The game on this copy's own data and roster folders (dossiers.h).
    Form1() : Form1(DossiersDuJeu()) {}
    // dossier: one folder holding the levels, the pictures and the roster.
    explicit Form1(const std::string& dossier, QWidget* parent = nullptr)
        : Form1(DossiersJeu{dossier, dossier}, parent) {}
    explicit Form1(const DossiersJeu& dossiers, QWidget* parent = nullptr);
    ~Form1() override;

    // The load event: start-up, before the window is first shown.
    void Charger();

    Jeu& LeJeu() { return jeu_; }
    Plateau& LePlateau() { return *plateau_; }
    PlateformeQt& LaPlateforme() { return plateforme_; }
    QAction* MnuLevel(int i) { return mnuLevel_.at(static_cast<std::size_t>(i)); }

    QAction* Action(const QString& nom) const;
    // Plays a pack file in place of the levels being played; a pack that
    // cannot be played is refused in a box, and the game goes on.
    bool OuvrirRecueil(const QString& chemin);
    QWidget* LesInstructions() const { return instructions_; }
    QWidget* LaFin() const { return fin_; }

    void DéfinirTitre(const std::string& titre) override;
    void DimensionnerFenêtre(int largeurTwips, int hauteurTwips) override;
    void ActiverMenuNiveau(int i) override;
    void RéinitialiserMenuNiveau() override;
    void MasquerMenuNiveau(int i) override;
    void MarquerMenuNiveau(int i) override;
    void MontrerFin() override;
    void MontrerPause(bool enPause, int niveau) override;
    void MontrerImpasse(bool perdu, const std::string& raison, int ligne, int colonne) override;

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    void CréerMenus();
    // What an item of the bar asks.
    void Exécuter(Commande c);
    void MnuRules_Click();
    void MnuOuvrirRecueil_Click();
    void ChangerDeNiveaux(const std::function<void()>& choisir);

    PlateformeQt plateforme_;
    Jeu jeu_;
    Plateau* plateau_;
    std::array<QAction*, NbNiveaux + 1> mnuLevel_{}; // items 1..20
    QPointer<QWidget> fin_;
    QPointer<QWidget> instructions_;
    // A logout, kill or Ctrl+C saves the roster as the close button does.
    SignauxDeFin signaux_{[this](int numéro) { jeu_.Fermer(128 + numéro, false); }};
    // The window has had the focus: losing it now pauses the game.
    bool active_ = false;
};

} // namespace tovik
