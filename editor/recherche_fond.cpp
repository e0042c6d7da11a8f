/*
 * Runs one search at a time on a worker thread. Lancer cancels and joins any previous worker,
 * clears the shared state, then starts a new one that publishes its progress through atomics and
 * its result or error under the mutex. The destructor cancels and joins too, so the thread never
 * outlives the members it writes.
 */
#include "editor/recherche_fond.h"

#include "platform/erreurs.h"

namespace tovik {

RechercheDeFond::~RechercheDeFond() {
    annuler_ = true;
    Attendre();
}

void RechercheDeFond::Attendre() {
    if (fil_.joinable()) fil_.join();
}

void RechercheDeFond::Lancer(const std::string& texteNiveau, const OptionsRecherche& options) {
    // The old worker is stopped and joined before anything is reset, so it cannot write over the
    // new search's counters or result.
    annuler_ = true;
    Attendre();
    annuler_ = false;
    enCours_ = true;
    plateaux_ = 0;
    profondeur_ = 0;
    {
        std::lock_guard<std::mutex> v(verrou_);
        résultat_.reset();
        erreur_.clear();
    }
    // The level text and the options are captured by copy, so the caller's values may go away as
    // soon as Lancer returns.
    fil_ = std::thread([this, texteNiveau, options] {
        RésultatRecherche r;
        std::string erreur;
        // Nothing may escape this thread: an exception here would end the
        // editor, and the drawing with it.
        try {
            r = ChercherDansLeTexte(texteNiveau, "le niveau dessiné", options, &annuler_,
                                    [this](const ProgrèsRecherche& p) {
                                        plateaux_ = p.plateaux;
                                        profondeur_ = p.profondeur;
                                    });
        } catch (const ErreurFichier& e) {
            erreur = e.MessageJoueur();
        } catch (const std::exception& e) {
            erreur = e.what();
        } catch (...) {
            erreur = "erreur inconnue";
        }
        plateaux_ = r.plateaux;
        profondeur_ = r.profondeur;
        {
            std::lock_guard<std::mutex> v(verrou_);
            // On an error the result stays empty, so Résultat gives nothing and the error text is
            // the answer.
            if (erreur.empty()) résultat_ = r;
            erreur_ = erreur;
        }
        // Cleared last, after the result is stored, so a caller that sees EnCours false finds the
        // result already there.
        enCours_ = false;
    });
}

std::optional<RésultatRecherche> RechercheDeFond::Résultat() {
    std::lock_guard<std::mutex> v(verrou_);
    auto r = résultat_;
    résultat_.reset();
    return r;
}

} // namespace tovik
