// "Vérifier le recueil": every level of a pack read, then proved winnable,
// on a thread of its own so that the window stays responsive. A level with
// a solution kept from an earlier check is proved again by playing it; the
// others are searched, each within the editor's limits. No Qt here.
#pragma once

#include "levels/recherche.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tovik {

struct NiveauÀVérifier {
    int numéro = 0;
    std::string texte;    // the bytes of its level file
    std::string solution; // the script kept with the pack, empty without one
    std::string erreur;   // why it could not be read: nothing to prove then
};

struct VerdictDeNiveau {
    enum class Issue {
        Prouvé,       // a win found now: script
        DéjàProuvé,   // the script kept still wins
        SansSolution, // every board searched, no win
        Limite,       // the search gave up
        Illisible,    // the level cannot be read: détail
        Annulé,
    };
    int numéro = 0;
    Issue issue = Issue::Annulé;
    std::string script; // the winning script, for Prouvé and DéjàProuvé
    long plateaux = 0;
    std::string détail;
};

class VérificationDuRecueil {
  public:
    VérificationDuRecueil() = default;
    ~VérificationDuRecueil(); // cancels and waits
    VérificationDuRecueil(const VérificationDuRecueil&) = delete;
    VérificationDuRecueil& operator=(const VérificationDuRecueil&) = delete;

    // A check under way is cancelled first.
    void Lancer(std::vector<NiveauÀVérifier> niveaux, const OptionsRecherche& options);
    void Annuler() { annuler_ = true; }
    bool EnCours() const { return enCours_; }
    void Attendre();

    struct Progrès {
        int faits = 0, total = 0;
        int numéro = 0;    // the level being checked
        long plateaux = 0; // its search's boards so far
    };
    Progrès LeProgrès() const;
    // The verdicts given so far, in the pack's order.
    std::vector<VerdictDeNiveau> Verdicts() const;

  private:
    VerdictDeNiveau Vérifier(const NiveauÀVérifier& niveau, const OptionsRecherche& options);

    std::thread fil_;
    std::atomic<bool> annuler_{false}, enCours_{false};
    std::atomic<int> faits_{0}, total_{0}, numéro_{0};
    std::atomic<long> plateaux_{0};
    mutable std::mutex verrou_;
    std::vector<VerdictDeNiveau> verdicts_;
};

} // namespace tovik
