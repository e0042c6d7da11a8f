/*
 * Checks a pack's levels on one worker thread. Lancer cancels and joins any earlier run, resets
 * the shared counters and clears the verdicts, then the thread passes each level in order to
 * Vérifier and appends its verdict under the mutex. While the thread runs, the window reads
 * progress through the atomics and copies the verdicts under the same lock. Annuler sets the flag
 * that both the loop and the search watch, and the destructor cancels and then joins, so the
 * thread never outlives the object.
 */
#include "editor/verification_recueil.h"

#include "levels/simulateur.h"
#include "platform/erreurs.h"

namespace tovik {

VérificationDuRecueil::~VérificationDuRecueil() {
    // The flag is set before joining: otherwise join would wait for the whole running search to
    // finish.
    annuler_ = true;
    Attendre();
}

void VérificationDuRecueil::Attendre() {
    if (fil_.joinable()) fil_.join();
}

void VérificationDuRecueil::Lancer(std::vector<NiveauÀVérifier> niveaux,
                                   const OptionsRecherche& options) {
    // The old thread is stopped and joined before anything is reset, so it cannot write into the
    // new run's counters or verdicts.
    annuler_ = true;
    Attendre();
    annuler_ = false;
    enCours_ = true;
    faits_ = 0;
    total_ = static_cast<int>(niveaux.size());
    numéro_ = 0;
    plateaux_ = 0;
    {
        std::lock_guard<std::mutex> v(verrou_);
        verdicts_.clear();
    }
    // The levels are moved into the thread and the options copied, so the caller's arguments need
    // not outlive this call.
    fil_ = std::thread([this, niveaux = std::move(niveaux), options] {
        for (const NiveauÀVérifier& niveau : niveaux) {
            if (annuler_) break;
            numéro_ = niveau.numéro;
            plateaux_ = 0;
            VerdictDeNiveau v = Vérifier(niveau, options);
            {
                std::lock_guard<std::mutex> g(verrou_);
                verdicts_.push_back(v);
            }
            // A cancelled verdict is still appended, but it is not counted in faits_ and no
            // further level is checked.
            if (v.issue == VerdictDeNiveau::Issue::Annulé) break;
            ++faits_;
        }
        // Reached after a full pass and after either break.
        enCours_ = false;
    });
}

VerdictDeNiveau VérificationDuRecueil::Vérifier(const NiveauÀVérifier& niveau,
                                                const OptionsRecherche& options) {
    using Issue = VerdictDeNiveau::Issue;
    VerdictDeNiveau v;
    v.numéro = niveau.numéro;
    // An unreadable level gets its reading error as its verdict, with no search.
    if (!niveau.erreur.empty()) {
        v.issue = Issue::Illisible;
        v.détail = niveau.erreur;
        return v;
    }
    const std::string nom = "le niveau " + std::to_string(niveau.numéro);
    // Nothing may escape this thread: an exception here would end the
    // editor, and the drawing with it.
    try {
        // A kept solution proves the level again in a few hundred steps.
        if (!niveau.solution.empty()) {
            try {
                VérifierScript(niveau.solution);
                auto sim = Simulateur::DepuisTexte(niveau.texte, nom, false);
                // A kept script that plays without error but does not win falls through to a fresh
                // search.
                if (sim->Jouer(niveau.solution).statut == RésultatSimulation::Statut::Gagné) {
                    v.issue = Issue::DéjàProuvé;
                    v.script = niveau.solution;
                    return v;
                }
            } catch (const ErreurScript&) {
                // A script spoilt by hand: searched again like any level.
            }
        }
        const RésultatRecherche r =
            ChercherDansLeTexte(niveau.texte, nom, options, &annuler_,
                                [this](const ProgrèsRecherche& p) { plateaux_ = p.plateaux; });
        v.plateaux = r.plateaux;
        using R = RésultatRecherche::Issue;
        switch (r.issue) {
        case R::Gagné:
            v.issue = Issue::Prouvé;
            v.script = r.script;
            break;
        case R::Épuisé:
            v.issue = Issue::SansSolution;
            break;
        case R::Limite:
            v.issue = Issue::Limite;
            // Names the limit that stopped the search: the time if tempsÉcoulé is set, otherwise
            // the board count.
            v.détail = r.tempsÉcoulé ? "temps" : "plateaux";
            break;
        case R::Annulé:
            v.issue = Issue::Annulé;
            break;
        // A start that already wins or already dies has no script to find, so it counts as having
        // no solution.
        case R::DépartGagne:
        case R::DépartMeurt:
            v.issue = Issue::SansSolution;
            break;
        }
    } catch (const ErreurFichier& e) {
        v.issue = Issue::Illisible;
        v.détail = e.MessageJoueur();
    } catch (const std::exception& e) {
        v.issue = Issue::Illisible;
        v.détail = e.what();
    }
    return v;
}

VérificationDuRecueil::Progrès VérificationDuRecueil::LeProgrès() const {
    // Each value is loaded on its own, so the four may come from slightly different moments of the
    // run.
    return {faits_.load(), total_.load(), numéro_.load(), plateaux_.load()};
}

std::vector<VerdictDeNiveau> VérificationDuRecueil::Verdicts() const {
    std::lock_guard<std::mutex> v(verrou_);
    return verdicts_;
}

} // namespace tovik
