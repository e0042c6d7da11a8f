// A pack: a folder of levels of one's own, "Level 1.txt" to "Level 20.txt"
// (the game's names), played with tovik --niveaux. It may hold any of the
// twenty, gaps included; the game plays those it holds, in order, and keeps
// a pack's progress in a roster of its own.
#pragma once

#include "engine/cellules.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace tovik {

class Recueil {
  public:
    // The twenty levels of the game.
    static Recueil Complet();
    // The levels a folder holds: each "Level N.txt" that is a regular file.
    static Recueil DuDossier(const std::string& dossier);
    // Levels 1 to n: a pack file's.
    static Recueil DesPremiers(int n);

    bool Présent(int n) const { return n >= 1 && n <= NbNiveaux && présents_[n]; }
    bool Vide() const { return Premier() == 0; }
    // 0 when there is none.
    int Premier() const { return Suivant(0); }
    int Dernier() const;
    int Suivant(int n) const;

  private:
    std::array<bool, NbNiveaux + 1> présents_{};
};

// The editor reorders a folder's levels by renaming their files, following a
// journal kept in the folder: every level first takes a temporary name,
// then its new one. A program killed halfway leaves the journal, and the
// levels under temporary names hidden from the folder.
inline constexpr const char* NomDuJournalDeRenumérotation = ".tovik-renumerotation";
// Ends such a reordering: the old names back when the journal says the
// first half was not over, the new ones when it was. Whoever opens the
// folder first does it, the game or the editor, one at a time (a lock on
// the folder, which the editor holds while it renumbers; déjàVerrouillé
// when the caller holds it). Returns why it could not (in French), empty
// when nothing was left to do or all was put right. aprèsRenommage, for the
// tests: called after each file renamed.
std::string FinirUneRenumérotation(const std::string& dossier, bool déjàVerrouillé = false,
                                   const std::function<void()>& aprèsRenommage = {});
// The lock on a folder's levels for the time of a reordering or of a
// reading: a descriptor of the folder held under flock() while it lives
// (none when the folder cannot take one: the work is then done unlocked).
class VerrouDuDossier {
  public:
    explicit VerrouDuDossier(const std::string& dossier);
    ~VerrouDuDossier();
    VerrouDuDossier(const VerrouDuDossier&) = delete;
    VerrouDuDossier& operator=(const VerrouDuDossier&) = delete;

  private:
    int fd_ = -1;
};

// What is wrong with a folder of levels, read whole before it is played so
// that nothing of it closes the game later: in French, naming each level
// that cannot be read and why (a level of fewer than twelve rows, a file the
// player may not read...), empty when every level it holds can be played.
// A reordering left half done is ended first, or named when it cannot be:
// a level hidden under a temporary name is never just missing.
std::string ProblèmesDuDossier(const std::string& dossier);
// "Level 21.txt" and beyond: files of the folder the game never plays.
std::vector<std::string> NiveauxAuDelàDeVingt(const std::string& dossier);

// Where, under the roster's folder, a pack keeps its own roster: a folder
// named after the pack's folder, never its place, so that a copied or moved
// pack keeps its players' levels; in characters every file system takes.
std::string SousDossierDuRecueil(const std::string& dossierNiveaux);
// Where earlier versions of the game kept that roster, marked with the
// folder's whole path: read once, when the new place has none yet.
std::string AncienSousDossierDuRecueil(const std::string& dossierNiveaux);
// The same for any pack: "recueils/" and its name, in characters every file
// system takes, then a mark of `marqué`, which tells two of one name apart.
std::string SousDossierNommé(const std::string& nom, const std::string& marqué);

} // namespace tovik
