// The shapes the drawing tools paint, as lists of cells: the cells a stroke
// crosses between two positions of the mouse, a rectangle, the area a fill
// reaches, and a piece of the board copied and pasted. No Qt here.
#pragma once

#include "editor/plan.h"
#include "levels/verification.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace tovik {

struct Cellule {
    int ligne = 0, colonne = 0; // 1..12, 1..18
    bool operator==(const Cellule&) const = default;
};

// A cell and the code a tool puts in it.
using Pose = std::pair<Cellule, std::int16_t>;

// Every cell of the straight line from a to b, both ends included, in order,
// each one step (sideways or diagonal) from the one before: a fast drag of
// the mouse leaves no hole.
std::vector<Cellule> Segment(Cellule a, Cellule b);

// The cells of the rectangle two opposite corners span, row by row: its
// border only, or all of it.
std::vector<Cellule> Rectangle(Cellule a, Cellule b, bool plein);

// The cells that hold the same code as the one given and are joined to it
// through their sides, the cell itself first.
std::vector<Cellule> Remplissage(const Plan& plan, Cellule départ);

// A rectangle of the board, its corners in either order.
struct Zone {
    Cellule a, b;
    int Haut() const { return std::min(a.ligne, b.ligne); }
    int Bas() const { return std::max(a.ligne, b.ligne); }
    int Gauche() const { return std::min(a.colonne, b.colonne); }
    int Droite() const { return std::max(a.colonne, b.colonne); }
    int Lignes() const { return Bas() - Haut() + 1; }
    int Colonnes() const { return Droite() - Gauche() + 1; }
    bool Contient(Cellule c) const {
        return c.ligne >= Haut() && c.ligne <= Bas() && c.colonne >= Gauche() &&
               c.colonne <= Droite();
    }
    bool operator==(const Zone&) const = default;
};

// A piece of the board, as copied.
struct Morceau {
    int lignes = 0, colonnes = 0;
    std::vector<std::int16_t> codes; // row by row
    bool Vide() const { return codes.empty(); }
    std::int16_t Code(int l, int c) const { // 0-based inside the piece
        return codes[static_cast<std::size_t>(l * colonnes + c)];
    }
};

Morceau Copier(const Plan& plan, const Zone& zone);
// What pasting a piece with its top left corner on a cell paints: the part
// that falls outside the board is left out.
std::vector<Pose> Collage(const Morceau& morceau, Cellule coin);
// The zone a piece pasted there covers on the board.
Zone ZoneDuCollage(const Morceau& morceau, Cellule coin);
// Every cell of a zone, made empty.
std::vector<Pose> Effacement(const Zone& zone);

// The cells a warning of the layout checker is about, for the window to
// select them: Tovik's cells when there are several, the enemies when there
// are too many, the one cell a warning names; none for a missing piece.
std::vector<Cellule> CasesDuConstat(const Plan& plan, const Constat& constat);

} // namespace tovik
