// The level open in the editor: its plan, its file and the history of its
// changes. Every change goes through the undo stack: a stroke of the mouse,
// from press to release, is one change.
#pragma once

#include "editor/formes.h"
#include "editor/plan.h"
#include "levels/verification.h"
#include "platform/erreurs.h"

#include <QString>
#include <QUndoStack>

#include <functional>

namespace tovik {

// A save refused because the file it would replace is not a level the editor
// read whole: a big file, a file that is not text, or not twelve rows. It
// stays as it is; the level can be saved under another name.
class RefusDeRemplacer : public ErreurFichier {
  public:
    RefusDeRemplacer(const std::string& chemin, const std::string& pourquoi)
        : ErreurFichier(Genre::ÉcritureImpossible, chemin,
                        pourquoi + " ; l'éditeur ne le remplace pas") {}
};

// Why the editor would not write over a file holding these bytes (empty: it
// may). A level file is UTF-8 text of twelve rows; a file past the size the
// game reads was never read whole.
std::string PourquoiNePasRemplacer(const std::string& octets);

class Document {
  public:
    Document();

    const Plan& LePlan() const { return plan_; }
    QUndoStack& Historique() { return historique_; }
    // The file the level was read from or last saved to; empty for a new one.
    // For a level of a pack file, the pack file.
    const QString& Chemin() const { return chemin_; }
    // The level's number in the pack file Chemin(), 0 for a level file.
    int NuméroDansLeFichier() const { return numéro_; }
    // The lines its file holds after the twelve rows, which the game never
    // reads: kept as they are, and saved with the level.
    const std::vector<std::string>& Notes() const { return notes_; }
    // The bytes of its level file as it now is.
    std::string Texte() const;
    bool Modifié() const { return !historique_.isClean(); }

    // A stroke: cells painted between a press and a release of the mouse.
    void CommencerTrait(const QString& nom);
    void Peindre(int ligne, int colonne, std::int16_t code);
    // Several cells at once, in order, told as one change of the board.
    void Peindre(const std::vector<Pose>& poses);
    // The stroke under way paints these cells instead of what it painted so
    // far: a line or a rectangle follows the mouse until the button is
    // released, and only its last shape is kept.
    void RemplacerTrait(const std::vector<Pose>& poses);
    void FinirTrait();
    // A whole shape (a rectangle, a fill, a paste) as one change.
    void Appliquer(const QString& nom, const std::vector<Pose>& poses);
    bool TraitEnCours() const { return trait_ != nullptr; }

    // Each empties the history. Lire throws ErreurFichier.
    void Nouveau();
    void Lire(const QString& chemin);
    // Level numéro of the pack file chemin, from the bytes of its level file.
    // Throws ErreurFichier.
    void LireDuRecueil(const std::string& texte, const QString& chemin, int numéro);
    // The level was written where it belongs (in its pack file).
    void Enregistré() { historique_.setClean(); }
    // Never refused for a warning; throws ErreurFichier, RefusDeRemplacer
    // when the file there is not a level. Saved under the lock the game's
    // roster uses, which also clears what a killed save left beside it.
    void Enregistrer(const QString& chemin);
    // The level's file was given another name (its pack was renumbered), or
    // the level another place in its pack file.
    void Renommer(const QString& chemin, int numéro = 0) {
        chemin_ = chemin;
        numéro_ = numéro;
    }
    // The level's file is gone (deleted from its pack): the level stays on
    // the board, unsaved, without a file.
    void Détacher();

    // The warnings of the layout checker on the board as it is now.
    std::vector<Constat> Avertissements() const { return VérifierPlan(plan_.Rangées()); }

    // Called after every change of the board (a stroke, an undo, a redo, a
    // new or opened level).
    std::function<void()> surChangement;

  private:
    class Trait;
    friend class Trait;
    void Changé() {
        if (surChangement) surChangement();
    }
    void Remplacer(const Plan& plan, const QString& chemin, int numéro = 0,
                   std::vector<std::string> notes = {});
    bool PeindreSansSignal(const std::vector<Pose>& poses);

    Plan plan_ = Plan::Encadré();
    QString chemin_;
    int numéro_ = 0;
    std::vector<std::string> notes_;
    QUndoStack historique_;
    Trait* trait_ = nullptr; // the stroke being drawn, not yet on the stack
};

} // namespace tovik
