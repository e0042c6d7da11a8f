// The drawing tools on the editor's board: pencil, line, rectangle, filled
// rectangle, fill and the rectangular selection with its copy, cut, paste
// and delete; the layer over the board that shows the selection, the cells
// a warning is about and the cell under the mouse. Every shape is one change
// of the document's history.
#pragma once

#include "editor/document.h"
#include "editor/formes.h"

#include <QObject>
#include <QPoint>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QActionGroup;
class QEvent;
class QMenu;
class QWidget;

namespace tovik {

class Plateau;

class OutilsDeDessin : public QObject {
    Q_OBJECT

  public:
    enum class Outil { Crayon, Ligne, Rectangle, Bloc, Remplissage, Sélection };

    // fenêtre: where the tools' keys work.
    OutilsDeDessin(Document& document, Plateau& plateau, QWidget* fenêtre);

    // What the window tells the tools.
    std::function<std::int16_t()> genre; // the kind the left button paints
    // Why the board may not change now ("" when it may).
    std::function<QString()> refus;
    // A press on the board, before any tool: true when the window takes it
    // (the end of a try is a click that paints nothing).
    std::function<bool()> priseParLaFenêtre;
    std::function<void(Cellule)> essayerDIci;
    std::function<void(const QString&)> message; // for the status bar
    std::function<void()> étatChangé;            // the selection or the clipboard changed

    Outil Choisi() const { return outil_; }
    void Choisir(Outil outil);
    // The tools' buttons, one row, each showing its key.
    QWidget* CréerBarre();
    // The status bar names the cell under the mouse as the level now has it.
    void NommerLaCaseSurvolée();
    QList<QAction*> ActionsDesOutils() const { return outils_; }
    QAction* ActionCopier() const { return copier_; }
    QAction* ActionCouper() const { return couper_; }
    QAction* ActionColler() const { return coller_; }
    QAction* ActionEffacer() const { return effacer_; }
    QAction* ActionEssayerDIci() const { return essayerDIci_; }

    const std::optional<Zone>& LaSélection() const { return sélection_; }
    void Sélectionner(std::optional<Zone> zone);
    // Cells shown framed on the board (a warning's), until the next change
    // or click.
    const std::vector<Cellule>& CasesMarquées() const { return marquées_; }
    void Marquer(std::vector<Cellule> cases);
    bool PressePapiersVide() const { return pressePapiers_.Vide(); }

    void Copier();
    void Couper();
    // The piece copied, its top left corner on the selection's.
    void Coller();
    void Effacer();
    // The next left click on the board tries the level from that cell.
    void AttendreEssaiDIci();
    bool AttendEssaiDIci() const { return attendEssai_; }

    // The cell under a point of the board, {0, 0} outside it; borné: the
    // nearest cell of the board instead.
    Cellule CaseEn(const QPoint& point, bool borné = false) const;
    // The mouse's events on the board, from the window's filter.
    void Souris(QEvent* e);
    // The actions allowed or not: drawing (no try under way) and changing
    // the board (nor a search).
    void MettreÀJour(bool dessin, bool modifiable);

  private:
    class Calque;
    void Presser(Cellule ici, bool droit, const QPoint& où);
    void Glisser(Cellule ici);
    std::vector<Pose> Forme(Cellule ici) const;
    QString NomDuChangement() const;
    void MenuDeSélection(Cellule ici, const QPoint& où);

    Document& document_;
    Plateau& plateau_;
    Calque* calque_ = nullptr;
    Outil outil_ = Outil::Crayon;
    QList<QAction*> outils_;
    QActionGroup* groupe_ = nullptr;
    QAction *copier_ = nullptr, *couper_ = nullptr, *coller_ = nullptr, *effacer_ = nullptr,
            *essayerDIci_ = nullptr;
    bool enCours_ = false; // a button is down on the board
    bool pourTovik_ = false;
    std::int16_t code_ = 0; // what the stroke under way paints
    Cellule ancre_, dernière_;
    std::optional<Zone> sélection_;
    std::vector<Cellule> marquées_;
    Cellule survolée_;
    Morceau pressePapiers_;
    bool attendEssai_ = false;
};

} // namespace tovik
