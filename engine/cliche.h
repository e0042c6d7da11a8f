// A snapshot of the board between two steps: everything the rules read of
// it there. Taken from a game, put back on one, or read from level text; the
// solver keeps millions of them, the simulator and the tests read their
// rows, the editor draws its plan through one.
#pragma once

#include "engine/cellules.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tovik {

class LecteurChamps;

// One row of a level file read as the game reads it: the codes of its 18
// cells, a missing character read as a bomb.
std::array<std::int16_t, NbColonnes> LireRangéeDeNiveau(LecteurChamps& fichier);

struct Cliché {
    // The cell codes of the playing area, row by row.
    std::array<std::int8_t, NbLignes * NbColonnes> cases{};
    // The bombs that carry the armed mark, one bit a cell. Images matter to
    // the rules only through this mark and the positions of Sektors and
    // player, which are those of their cells between two steps.
    std::array<std::uint8_t, (NbLignes * NbColonnes + 7) / 8> armées{};
    std::int16_t boules = 0;
    bool chute = false; // the memory of the last fall (ChuteEnCours)

    static constexpr std::size_t Indice(int ligne, int colonne) {
        return static_cast<std::size_t>((ligne - 1) * NbColonnes + (colonne - 1));
    }
    std::int8_t Case(int ligne, int colonne) const { return cases[Indice(ligne, colonne)]; }
    void Poser(int ligne, int colonne, std::int16_t code) {
        cases[Indice(ligne, colonne)] = static_cast<std::int8_t>(code);
    }
    bool Armée(int ligne, int colonne) const {
        const std::size_t i = Indice(ligne, colonne);
        return (armées[i / 8] >> (i % 8)) & 1u;
    }
    void Armer(int ligne, int colonne) {
        const std::size_t i = Indice(ligne, colonne);
        armées[i / 8] |= static_cast<std::uint8_t>(1u << (i % 8));
    }
    bool operator==(const Cliché&) const = default;

    // The twelve rows in the level-file alphabet.
    std::vector<std::string> Rangées() const;

    // A level read as the game reads its file: a short row, a missing one or
    // a stray character give what they give in the game, and the balls are
    // counted as drawing the level counts them. Throws ErreurFichier as the
    // game's reader does; nom names the text in errors.
    static Cliché DepuisTexte(const std::string& texte, const std::string& nom);
    static Cliché DepuisFichier(const std::string& chemin);
};

} // namespace tovik
