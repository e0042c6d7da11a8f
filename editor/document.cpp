/*
 * Holds the level being edited: its plan, path, pack number and designer notes, with an undo
 * history. Edits are grouped into strokes: CommencerTrait opens a Trait, Peindre and
 * RemplacerTrait add cell changes to it, and FinirTrait pushes it only if it changed something.
 * Remplacer installs a new plan and drops the history, for Nouveau, Lire and LireDuRecueil.
 * Enregistrer closes the open stroke, writes the text under a lock and marks that point clean.
 * Changé is called after each change to the plan.
 */
#include "editor/document.h"

#include "editor/recueil_edite.h"
#include "engine/cliche.h"
#include "engine/jeu.h"
#include "platform/ecriture_sure.h"
#include "platform/lecture_fichier.h"

#include <QFile>
#include <QUndoCommand>

#include <cerrno>
#include <filesystem>

namespace tovik {

// One stroke's cell changes. Undo reverts them through plan_.Défaire and redo reapplies them; both
// signal the change.
class Document::Trait : public QUndoCommand {
  public:
    Trait(Document& d, const QString& nom) : QUndoCommand(nom), d_(d) {}
    std::vector<ChangementDeCase> changements;

    void undo() override {
        d_.plan_.Défaire(changements);
        d_.Changé();
    }
    // push calls redo at once, and the changes are already on the plan; without this skip they
    // would be applied twice.
    void redo() override {
        // The first redo comes when the stroke is pushed, already drawn.
        if (déjàFait_) {
            déjàFait_ = false;
            return;
        }
        d_.plan_.Refaire(changements);
        d_.Changé();
    }

  private:
    Document& d_;
    bool déjàFait_ = true;
};

// A limit of 0 keeps every step.
Document::Document() { historique_.setUndoLimit(0); }

void Document::CommencerTrait(const QString& nom) {
    // A stroke left open is closed first, so its changes reach the history.
    if (trait_) FinirTrait();
    trait_ = new Trait(*this, nom);
}

void Document::Peindre(int ligne, int colonne, std::int16_t code) {
    // A paint outside any stroke becomes a stroke of its own.
    const bool seul = trait_ == nullptr;
    if (seul) CommencerTrait(QStringLiteral("Peindre"));
    auto changements = plan_.Peindre(ligne, colonne, code);
    // An empty list of changes adds nothing to the stroke and sends no signal.
    if (!changements.empty()) {
        trait_->changements.insert(trait_->changements.end(), changements.begin(),
                                   changements.end());
        Changé();
    }
    if (seul) FinirTrait();
}

// Needs an open stroke. It returns whether any cell changed and leaves signalling to Peindre or
// RemplacerTrait.
bool Document::PeindreSansSignal(const std::vector<Pose>& poses) {
    bool changé = false;
    for (const auto& [où, code] : poses) {
        auto changements = plan_.Peindre(où.ligne, où.colonne, code);
        trait_->changements.insert(trait_->changements.end(), changements.begin(),
                                   changements.end());
        changé = changé || !changements.empty();
    }
    return changé;
}

void Document::Peindre(const std::vector<Pose>& poses) {
    const bool seul = trait_ == nullptr;
    if (seul) CommencerTrait(QStringLiteral("Peindre"));
    if (PeindreSansSignal(poses)) Changé();
    if (seul) FinirTrait();
}

void Document::RemplacerTrait(const std::vector<Pose>& poses) {
    if (!trait_) CommencerTrait(QStringLiteral("Peindre"));
    // The changes so far are undone and the new poses painted instead. Undoing alone still
    // signals, so replacing three cells with none shows.
    const bool défait = !trait_->changements.empty();
    plan_.Défaire(trait_->changements);
    trait_->changements.clear();
    if (PeindreSansSignal(poses) || défait) Changé();
}

void Document::Appliquer(const QString& nom, const std::vector<Pose>& poses) {
    // The stroke stays open across Peindre, so it holds exactly these poses.
    CommencerTrait(nom);
    Peindre(poses);
    FinirTrait();
}

void Document::Détacher() {
    chemin_.clear();
    numéro_ = 0;
    // resetClean leaves no point of the history clean, so the document counts as modified.
    historique_.resetClean();
}

void Document::FinirTrait() {
    Trait* t = trait_;
    // Cleared before the push, which takes ownership. Empty strokes are deleted, so undo never
    // holds a step that does nothing.
    trait_ = nullptr;
    if (!t) return;
    if (t->changements.empty()) {
        delete t;
        return;
    }
    historique_.push(t);
}

void Document::Remplacer(const Plan& plan, const QString& chemin, int numéro,
                         std::vector<std::string> notes) {
    // The open stroke is dropped without being undone: the whole plan is replaced anyway.
    if (trait_) {
        delete trait_;
        trait_ = nullptr;
    }
    plan_ = plan;
    chemin_ = chemin;
    numéro_ = numéro;
    notes_ = std::move(notes);
    historique_.clear();
    historique_.setClean();
    Changé();
}

void Document::Nouveau() { Remplacer(Plan::Encadré(), QString()); }

void Document::Lire(const QString& chemin) {
    const std::string nom = chemin.toStdString();
    const Plan plan = Plan::Lire(nom);
    // Notes are kept from a file read whole: past the size of a level, what
    // follows the rows is no designer's note.
    const std::string octets = LireFichierOrdinaire(nom, {TailleMaxNiveau + 1, AuDelà::Couper});
    Remplacer(plan, chemin, 0,
              octets.size() > TailleMaxNiveau ? std::vector<std::string>{} : NotesDuNiveau(octets));
}

void Document::LireDuRecueil(const std::string& texte, const QString& chemin, int numéro) {
    // The text is named "niveau N" for messages: numéro 3 gives "niveau 3".
    const Cliché lu = Cliché::DepuisTexte(texte, "niveau " + std::to_string(numéro));
    Remplacer(Plan::DepuisRangées(lu.Rangées()), chemin, numéro, NotesDuNiveau(texte));
}

std::string Document::Texte() const {
    std::string t = TexteDeNiveau(plan_, notes_);
    // Line ends made CR LF may lengthen notes past what a level file holds.
    if (t.size() > TailleMaxNiveau) t = plan_.Texte();
    return t;
}

namespace {
std::string TropGrandPourUnNiveau() {
    return "il fait plus de " + TailleLisible(TailleMaxNiveau) +
           " : ce n'est pas un niveau, et seul son début a été lu";
}
} // namespace

// Returns the reason an existing file must not be overwritten, or an empty string. Empty files may
// be replaced; size, NUL bytes, UTF-8 and line count are checked in that order.
std::string PourquoiNePasRemplacer(const std::string& octets) {
    if (octets.empty()) return {};
    if (octets.size() > TailleMaxNiveau) return TropGrandPourUnNiveau();
    if (octets.find('\0') != std::string::npos) return "ce n'est pas un fichier texte";
    const auto constats = VérifierFichier(octets);
    // Notes after the twelve rows make no other file of a level: its rows
    // are still eighteen cells each.
    bool rangéesDeNiveau = true;
    // A wrong line length within the first twelve rows means these are not level rows. Then any
    // line count refuses; otherwise only fewer than twelve lines does.
    for (const Constat& c : constats)
        if (c.règle == Constat::Règle::LongueurDeLigne && c.ligne <= NbLignes)
            rangéesDeNiveau = false;
    for (const Constat& c : constats) {
        if (c.règle == Constat::Règle::PasUtf8) return "ce n'est pas du texte UTF-8";
        if (c.règle == Constat::Règle::NombreDeLignes && (c.valeur < NbLignes || !rangéesDeNiveau))
            return "il a " + std::to_string(c.valeur) +
                   " lignes au lieu de 12 : ce n'est pas un niveau";
    }
    return {};
}

void Document::Enregistrer(const QString& chemin) {
    // Closing the stroke first makes setClean mark the state actually written.
    FinirTrait();
    const std::string nom = QFile::encodeName(chemin).toStdString();
    const std::string texte = Texte();
    // A level goes into a folder the designer chose, never one made for it.
    const auto dossier = std::filesystem::path(CibleDesLiens(nom)).parent_path();
    std::error_code ec;
    if (!dossier.empty() && !std::filesystem::is_directory(dossier, ec))
        throw ErreurFichier(ErreurFichier::Genre::ÉcritureImpossible, nom,
                            CauseSystème(ec && ec.value() != ENOENT ? ec.value() : ENOENT, true));
    try {
        // One byte past the level size tells a file too big to replace.
        RéécrireSousVerrou(nom, TailleMaxNiveau + 1, [&](const std::optional<std::string>& actuel) {
            const std::string pourquoi = actuel ? PourquoiNePasRemplacer(*actuel) : std::string();
            if (!pourquoi.empty()) throw RefusDeRemplacer(nom, pourquoi);
            return texte;
        });
    } catch (const ErreurFichier& e) {
        // A current file too big to read gets the same refusal as one that is no level.
        if (e.Quoi() != ErreurFichier::Genre::TropGrand) throw;
        throw RefusDeRemplacer(nom, TropGrandPourUnNiveau());
    }
    chemin_ = chemin;
    // Once saved as its own file, the level no longer refers to a pack number.
    numéro_ = 0;
    historique_.setClean();
}

} // namespace tovik
