// The level being drawn: 12 x 18 cell codes, read and written exactly as the
// game reads and writes its level files. No Qt here.
#pragma once

#include "engine/cellules.h"
#include "engine/cliche.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tovik {

struct ChangementDeCase {
    int ligne, colonne; // 1..12, 1..18
    std::int16_t avant, après;
    bool operator==(const ChangementDeCase&) const = default;
};

class Plan {
  public:
    // All empty: no level starts like this, see Encadré.
    Plan();
    // A new level: empty cells framed in metal.
    static Plan Encadré();
    // From 12 rows of the level-file alphabet; a character outside it is a
    // bomb, as the game reads it. Missing rows and cells are empty.
    static Plan DepuisRangées(const std::vector<std::string>& rangées);
    // Reads a level file with the game's own reader. Throws ErreurFichier.
    static Plan Lire(const std::string& chemin);
    // The board this plan draws, its balls counted.
    Cliché EnCliché() const;

    std::int16_t Case(int ligne, int colonne) const { return cases_[ligne - 1][colonne - 1]; }
    static bool Dedans(int ligne, int colonne) {
        return ligne >= 1 && ligne <= NbLignes && colonne >= 1 && colonne <= NbColonnes;
    }

    // Puts a code in a cell. Tovik stands on one cell at most: placing him
    // empties the cell he stood on. Returns every cell that changed, in the
    // order they changed (nothing outside the board or for the same code).
    std::vector<ChangementDeCase> Peindre(int ligne, int colonne, std::int16_t code);
    // Puts back what Peindre changed, or does it again.
    void Défaire(const std::vector<ChangementDeCase>& changements);
    void Refaire(const std::vector<ChangementDeCase>& changements);

    // The rows in the level-file alphabet.
    std::vector<std::string> Rangées() const;
    // The file's bytes: 12 rows of 18 characters, each ended by CR LF.
    std::string Texte() const;
    // Writes the file as a whole (a failure leaves the old file as it was).
    // Throws ErreurFichier (ÉcritureImpossible).
    void Écrire(const std::string& chemin) const;

    bool operator==(const Plan&) const = default;

  private:
    void Poser(int ligne, int colonne, std::int16_t code) { cases_[ligne - 1][colonne - 1] = code; }
    std::array<std::array<std::int16_t, NbColonnes>, NbLignes> cases_{};
};

// The level-file character of a code and its French name in the palette.
struct GenreDeCase {
    std::int16_t code;
    char caractère;
    const char* nom;
};
// The thirteen cell kinds, in the order of their codes.
const std::vector<GenreDeCase>& GenresDeCases();

} // namespace tovik
