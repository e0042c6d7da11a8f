#include "editor/partie_essai.h"

#include "levels/script.h"
#include "platform/erreurs.h"

#include <cctype>

namespace tovik {

// The toolkit the game sees: the real one, but for the boxes, the end of the
// program and the main window, which belong to the editor (its view of the
// game shows nothing of the level menu, the caption or the ending).
class PartieDEssai::Intermédiaire : public Plateforme, public VueFenêtre {
  public:
    Intermédiaire(PartieDEssai& s, Plateforme& d) : s_(s), d_(d) {}

    Réponse BoîteMessage(const std::string& texte, const std::string& titre, Boutons) override {
        // The end-of-game prompt after a death: the try is over, the board
        // stays as the death left it.
        s_.Terminer(titre == TitreFinDePartie ? Issue::Mort : Issue::Erreur, texte);
        throw Arrêt{};
    }
    std::string BoîteSaisie(const std::string&, const std::string&,
                            const std::string& défaut) override {
        return défaut;
    }
    void LaisserPasserÉvénements() override { d_.LaisserPasserÉvénements(); }
    void Attendre(int ms) override { d_.Attendre(ms); }
    std::unique_ptr<tovik::Minuterie> CréerMinuterie(int ms, std::function<void()> g) override;
    RefDessin ChargerDessin(const std::string& chemin) override { return d_.ChargerDessin(chemin); }
    std::string DossierProgramme() const override { return d_.DossierProgramme(); }
    [[noreturn]] void TerminerProgramme(int) override {
        if (!s_.finie_) s_.Terminer(Issue::Erreur, "le jeu s'est arrêté");
        throw Arrêt{};
    }
    void OuvrirMusique(const std::string&) override {}
    void JouerMusique() override {}
    void ArrêterMusique() override {}

    void DéfinirTitre(const std::string&) override {}
    void DimensionnerFenêtre(int, int) override {}
    void ActiverMenuNiveau(int) override {}
    void RéinitialiserMenuNiveau() override {}
    void MasquerMenuNiveau(int) override {}
    void MarquerMenuNiveau(int) override {}
    void MontrerFin() override {}
    void MontrerPause(bool, int) override {}
    void MontrerImpasse(bool, const std::string&, int, int) override {}

  private:
    PartieDEssai& s_;
    Plateforme& d_;
};

// A game timer on the real toolkit. Its ticks reach the game only while the
// level is tried: a replay steps the world itself, at the script's beats.
class PartieDEssai::Minuterie : public tovik::Minuterie {
  public:
    Minuterie(PartieDEssai& s, Horloge& d, int ms, std::function<void()> g)
        : réelle_(d.CréerMinuterie(ms, [&s, g = std::move(g)] {
              if (s.mode_ == Mode::Essai && !s.finie_) s.Appeler(g);
          })) {}
    void SetEnabled(bool actif) override { réelle_->SetEnabled(actif); }
    bool Enabled() const override { return réelle_->Enabled(); }
    int Interval() const override { return réelle_->Interval(); }
    void Retenir() override { réelle_->Retenir(); }
    void Relâcher() override { réelle_->Relâcher(); }
    bool Retenue() const override { return réelle_->Retenue(); }

  private:
    std::unique_ptr<tovik::Minuterie> réelle_;
};

std::unique_ptr<tovik::Minuterie>
PartieDEssai::Intermédiaire::CréerMinuterie(int ms, std::function<void()> g) {
    return std::make_unique<PartieDEssai::Minuterie>(s_, d_, ms, std::move(g));
}

PartieDEssai::PartieDEssai(Plateforme& dessous)
    : dessous_(dessous), intermédiaire_(std::make_unique<Intermédiaire>(*this, dessous)),
      jeu_(std::make_unique<Jeu>(*intermédiaire_, *intermédiaire_)) {
    jeu_->surVictoire = [this] {
        Terminer(Issue::Gagné, {});
        throw Arrêt{};
    };
    jeu_->ChargerImages();
    jeu_->CréerCanevas();
    battement_ = dessous_.CréerMinuterie(250, [this] { Battre(); });
    Montrer(plan_);
}

PartieDEssai::~PartieDEssai() {
    battement_.reset();
    jeu_.reset();
}

void PartieDEssai::Montrer(const Plan& plan) {
    plan_ = plan;
    if (profondeur_ > 0) {
        // Drawn once the handler under way is over.
        arrêtDemandé_ = true;
        return;
    }
    battement_->SetEnabled(false);
    Jeu& j = *jeu_;
    j.MinMouvement->SetEnabled(false);
    j.MinMechant->SetEnabled(false);
    j.Restaurer(plan.EnCliché());
    // Drawing a Sektor switches the enemies on; not while drawing.
    j.MinMechant->SetEnabled(false);
    mode_ = Mode::Dessin;
    finie_ = false;
    arrêtDemandé_ = false;
}

void PartieDEssai::Essayer(int ligne, int colonne) {
    if (profondeur_ > 0) return;
    const Plan dessiné = plan_;
    Plan essayé = plan_;
    if (Plan::Dedans(ligne, colonne)) essayé.Peindre(ligne, colonne, CodeJoueur);
    Montrer(essayé);
    // Arrêter gives back the plan as drawn.
    plan_ = dessiné;
    Jeu& j = *jeu_;
    // As the level menu starts a level.
    j.NiveauCourant = 1;
    j.NbDeplacements = 0;
    j.ChuteEnCours = false;
    j.MortExplosion = false;
    mode_ = Mode::Essai;
    j.MinMouvement->SetEnabled(true);
    j.MinMechant->SetEnabled(true);
}

void PartieDEssai::Touche(int code, bool répétition) {
    if (mode_ != Mode::Essai || finie_) return;
    Appeler([this, code, répétition] { jeu_->Form_KeyDown(code, répétition); });
}

void PartieDEssai::Rejouer(const std::string& script) {
    if (profondeur_ > 0) return;
    Essayer();
    mode_ = Mode::Rejeu;
    script_.clear();
    for (char c : script)
        if (!std::isspace(static_cast<unsigned char>(c))) script_ += c;
    suivant_ = 0;
    battement_->SetEnabled(true);
}

void PartieDEssai::Battre() {
    if (mode_ != Mode::Rejeu || finie_ || profondeur_ > 0) return;
    Jeu& j = *jeu_;
    while (suivant_ < script_.size() && !finie_) {
        const char pas = script_[suivant_++];
        if (const int flèche = FlècheDuPas(pas)) {
            Appeler([&j, flèche] { j.Form_KeyDown(flèche); });
            continue;
        }
        // A world step then an enemy step, as tovik-sim and the search play
        // them; each runs only while its timer is on.
        if (EstPasDuMonde(pas))
            Appeler([&j] {
                if (j.MinMouvement->Enabled()) j.MinMouvement_Timer();
            });
        if (!finie_ && EstPasDesEnnemis(pas))
            Appeler([&j] {
                if (j.MinMechant->Enabled()) j.MinMechant_Timer();
            });
        if (EstPasDuMonde(pas) || EstPasDesEnnemis(pas)) break;
    }
    if (!finie_ && suivant_ >= script_.size()) {
        Terminer(Issue::FinDuScript, {});
        Conclure();
    }
}

void PartieDEssai::Arrêter() {
    arrêtDemandé_ = true;
    if (profondeur_ == 0) Conclure();
}

void PartieDEssai::Appeler(const std::function<void()>& gestionnaire) {
    ++profondeur_;
    try {
        gestionnaire();
    } catch (const Arrêt&) {
    } catch (const FinProgramme&) {
    }
    --profondeur_;
    if (profondeur_ == 0) Conclure();
}

void PartieDEssai::Terminer(Issue issue, const std::string& texte) {
    if (finie_) return;
    finie_ = true;
    issue_ = issue;
    texteFin_ = texte;
}

// Runs once no handler of the game is under way: a handler that let events
// run must not find its board redrawn when it goes on.
void PartieDEssai::Conclure() {
    if (arrêtDemandé_) {
        arrêtDemandé_ = false;
        Montrer(plan_);
        return;
    }
    if (!finie_ || mode_ == Mode::Fini || mode_ == Mode::Dessin) return;
    jeu_->MinMouvement->SetEnabled(false);
    jeu_->MinMechant->SetEnabled(false);
    battement_->SetEnabled(false);
    mode_ = Mode::Fini;
    if (surFin) surFin(issue_, texteFin_);
}

} // namespace tovik
