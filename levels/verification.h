// The layout rules of a level file: what makes a file unplayable or
// surprising, found before anyone plays it. They are written here only:
// tovik-check prints them in English (and verifier_niveau.py prints what
// tovik-check prints), the level editor shows them in French beside the
// board while the level is drawn.
#pragma once

#include <string>
#include <vector>

namespace tovik {

struct Constat {
    enum class Règle {
        PasUtf8,          // the file is not UTF-8 text
        NombreDeLignes,   // valeur: the number of rows
        FinDeLigne,       // ligne: a row not ended by CR LF
        LongueurDeLigne,  // ligne, valeur: its length
        CaractèreInconnu, // ligne, colonne, caractère: read as a bomb by the game
        SansJoueur,
        PlusieursJoueurs, // valeur: how many
        TropDEnnemis,     // valeur: Kabals and Sektors together
        SansBoule,
        SansRaine,
        RaineEnHaut,   // colonne
        ObjetEnBas,    // colonne, caractère: a bomb, rock, ball or key in row 12
        ObjetSurBombe, // ligne, colonne, caractère: a warning only
    };
    Règle règle;
    int ligne = 0, colonne = 0, valeur = 0;
    std::string caractère{};

    // A warning does not make the level unplayable.
    bool Avertissement() const { return règle == Règle::ObjetSurBombe; }
    bool operator==(const Constat&) const = default;
};

inline constexpr int MaxEnnemis = 10;

// Every problem and warning of a level file's bytes, in the order of the
// checker's lines: the file's form row by row (a file that is not strict
// UTF-8 has no other problem), then the cells.
std::vector<Constat> VérifierFichier(const std::string& octets);
// The rules of the cells alone, for a board given as rows of the level-file
// alphabet (a board drawn in the editor, whose rows are always well formed).
std::vector<Constat> VérifierPlan(const std::vector<std::string>& rangées);

// The line tovik-check prints for it (after "FILE: ", and after "warning: "
// for a warning).
std::string TexteAnglais(const Constat& c);
// The same, for the players who draw levels.
std::string TexteFrançais(const Constat& c);

} // namespace tovik
