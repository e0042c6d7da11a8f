// A pack of levels: a folder of "Level N.txt" files, N from 1 to 20, as the
// game plays them with --niveaux. The editor adds, copies, deletes and
// reorders them. No Qt here.
//
// Reordering renames files. So that a program killed halfway loses no level
// and doubles none, the renames follow a journal kept in the folder: every
// level first takes a temporary name, then its new one. The next opening of
// the folder puts back the old names when the journal says the first half
// was not over, and gives the new ones when it was.
#pragma once

#include "editor/plan.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace tovik {

inline constexpr int MaxNiveauxRecueil = 20;

// What went wrong with a pack, as a French sentence for the designer.
class ErreurRecueil : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class DossierRecueil {
  public:
    // Opens a folder as a pack, first ending a reordering a killed program
    // left half done. Throws ErreurRecueil (not a folder, or the folder
    // cannot be put right). aprèsÉtape, for the tests: called after each
    // step of a renumbering or of its ending (the journal written, a file
    // renamed), with how many this pack has done.
    explicit DossierRecueil(std::string dossier, std::function<void(int)> aprèsÉtape = {});

    const std::string& Dossier() const { return dossier_; }
    // The numbers of the levels the folder holds, in order.
    const std::vector<int>& Numéros() const { return numéros_; }
    bool Contient(int n) const;
    std::string Chemin(int n) const;
    // The number of a level file's name ("Level 7.txt": 7), 0 for any
    // other name.
    static int NuméroDuNom(const std::string& nom);
    // The number an added level takes: after the last one, or the first
    // gap when the last is number 20; 0 when the pack is full.
    int ProchainLibre() const;

    // Looks at the folder again.
    void Relire();

    // Each throws ErreurRecueil when the folder refuses; the pack is then
    // read again as it is.
    // Writes a plan as a new level; returns its number.
    int Ajouter(const Plan& plan);
    // A copy of level n, just after it: the levels that follow move up one
    // number, to the first gap. Returns the copy's number (0 when no number
    // is left after n).
    int Dupliquer(int n);
    void Supprimer(int n);
    // Level n changes places with the level before (after) it. Returns the
    // new numbers of the levels that moved, old number to new.
    std::map<int, int> Déplacer(int n, int sens); // sens -1: before, +1: after
    std::map<int, int> Monter(int n) { return Déplacer(n, -1); }
    std::map<int, int> Descendre(int n) { return Déplacer(n, +1); }
    // Gives levels new numbers, old to new. Every new number must be free
    // or left by another level of the change.
    void Renuméroter(const std::map<int, int>& changement);

    static constexpr const char* NomDuJournal = ".tovik-renumerotation";

  private:
    struct Étape {
        int ancien, nouveau;
        std::string temporaire;
    };
    std::string CheminDans(const std::string& nom) const;
    void ÉcrireJournal(int phase, const std::vector<Étape>& étapes);
    void Renommer(const std::string& de, const std::string& vers);
    void Reprendre(); // ends what a journal says was left half done
    void SynchroniserDossier();

    std::string dossier_;
    std::vector<int> numéros_;
    void ÉtapeFaite();
    std::function<void(int)> aprèsÉtape_;
    int étapes_ = 0;
};

} // namespace tovik
