// The search for a winning script on a thread of its own, so the editor's
// window stays responsive: the window reads the progress and the result when
// it likes. No Qt here.
#pragma once

#include "levels/recherche.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace tovik {

// The editor's search: it gives up after a minute, or past this many boards
// (about 2 Go), whichever comes first.
inline constexpr long LimiteDeLÉditeur = 5'000'000;
inline constexpr std::chrono::seconds DuréeDeLÉditeur{60};

class RechercheDeFond {
  public:
    RechercheDeFond() = default;
    ~RechercheDeFond(); // cancels and waits
    RechercheDeFond(const RechercheDeFond&) = delete;
    RechercheDeFond& operator=(const RechercheDeFond&) = delete;

    // Searches the level given as the bytes of its file. A search under way
    // is cancelled first.
    void Lancer(const std::string& texteNiveau, const OptionsRecherche& options);
    void Annuler() { annuler_ = true; }
    bool EnCours() const { return enCours_; }
    ProgrèsRecherche Progrès() const { return {plateaux_.load(), profondeur_.load()}; }
    // Once the search is over: its result, or the error that stopped it.
    // Taken once.
    std::optional<RésultatRecherche> Résultat();
    const std::string& Erreur() const { return erreur_; }
    // Waits for the search to end.
    void Attendre();

  private:
    std::thread fil_;
    std::atomic<bool> annuler_{false}, enCours_{false};
    std::atomic<long> plateaux_{0};
    std::atomic<int> profondeur_{0};
    std::mutex verrou_;
    std::optional<RésultatRecherche> résultat_;
    std::string erreur_;
};

} // namespace tovik
