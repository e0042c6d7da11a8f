// One cell of the board and the thirteen cell codes.
#pragma once

#include <cstdint>
#include <string>

namespace tovik {

// A moving object or enemy takes its whole record to its new cell, so its
// image numbers travel with it.
struct CaseGrille {
    std::int16_t Contenu = 0;      // the cell code
    std::int16_t IndexMobile = 0;  // DsnMobile image of the cell's bomb, rock, ball or key
    std::int16_t IndexMechant = 0; // DsnMechant image of the cell's enemy
};

enum CodeCase : std::int16_t {
    CodeBombe = 0,
    CodeMetal = 1,
    CodeVide = 2,
    CodeTerre = 3,
    CodeBrique = 4,
    CodeRaine = 5,
    CodeRoche = 6,
    CodeBoule = 7,
    CodeKabal = 8,
    CodeSektor = 9,
    CodeJoueur = 10,
    CodeCle = 11,
    CodeSerrure = 12,
};

inline constexpr int NbLignes = 12;   // playing rows 1..12
inline constexpr int NbColonnes = 18; // playing columns 1..18
inline constexpr int NbNiveaux = 20;
inline constexpr double TailleCase = 750; // twips

// Tile number of a playing cell, 1..216 row by row.
constexpr int NuméroTuile(int ligne, int colonne) { return (ligne - 1) * NbColonnes + colonne; }

// The level-file character of each cell code, in code order.
inline constexpr char AlphabetNiveau[] = "0123456789HCS";

// The one table of cell codes and level-file characters, both ways: a code
// out of range is written '?', a character the game does not know is read as
// a bomb (as is an empty one, past the end of a short row).
char CaractèreDeCode(int code);
std::int16_t CodeDeCaractère(const std::string& caractère);

} // namespace tovik
