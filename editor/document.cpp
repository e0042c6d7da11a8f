#include "editor/document.h"

#include <QUndoCommand>

namespace tovik {

class Document::Trait : public QUndoCommand {
  public:
    Trait(Document& d, const QString& nom) : QUndoCommand(nom), d_(d) {}
    std::vector<ChangementDeCase> changements;

    void undo() override {
        d_.plan_.Défaire(changements);
        d_.Changé();
    }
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

Document::Document() { historique_.setUndoLimit(0); }

void Document::CommencerTrait(const QString& nom) {
    if (trait_) FinirTrait();
    trait_ = new Trait(*this, nom);
}

void Document::Peindre(int ligne, int colonne, std::int16_t code) {
    const bool seul = trait_ == nullptr;
    if (seul) CommencerTrait(QStringLiteral("Peindre"));
    auto changements = plan_.Peindre(ligne, colonne, code);
    if (!changements.empty()) {
        trait_->changements.insert(trait_->changements.end(), changements.begin(),
                                   changements.end());
        Changé();
    }
    if (seul) FinirTrait();
}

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
    const bool défait = !trait_->changements.empty();
    plan_.Défaire(trait_->changements);
    trait_->changements.clear();
    if (PeindreSansSignal(poses) || défait) Changé();
}

void Document::Appliquer(const QString& nom, const std::vector<Pose>& poses) {
    CommencerTrait(nom);
    Peindre(poses);
    FinirTrait();
}

void Document::Détacher() {
    chemin_.clear();
    historique_.resetClean();
}

void Document::FinirTrait() {
    Trait* t = trait_;
    trait_ = nullptr;
    if (!t) return;
    if (t->changements.empty()) {
        delete t;
        return;
    }
    historique_.push(t);
}

void Document::Remplacer(const Plan& plan, const QString& chemin) {
    if (trait_) {
        delete trait_;
        trait_ = nullptr;
    }
    plan_ = plan;
    chemin_ = chemin;
    historique_.clear();
    historique_.setClean();
    Changé();
}

void Document::Nouveau() { Remplacer(Plan::Encadré(), QString()); }

void Document::Lire(const QString& chemin) { Remplacer(Plan::Lire(chemin.toStdString()), chemin); }

void Document::Enregistrer(const QString& chemin) {
    FinirTrait();
    plan_.Écrire(chemin.toStdString());
    chemin_ = chemin;
    historique_.setClean();
}

} // namespace tovik
