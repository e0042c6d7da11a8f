// Whether a level can still be won, read from the board alone: the proof
// that no win is left, when the board gives one.
//
// The check never says "lost" while a win remains. It finds the cells whose
// content can never change again (metal always; a brick, Raine or Kabal no
// blast can reach; dirt no blast reaches and Tovik cannot get to; a lock no
// key can open; a bomb, rock, ball or key that can neither fall, be pushed,
// be taken nor be blown up), and from the rest of the board the places a
// ball can still go: it falls, is pushed sideways from a cell Tovik can
// reach, or pushed up from below. A ball that can reach no cell above Raine,
// fewer balls than Raine still needs, no Raine left, or no way for Tovik to
// the cell above her: the level is lost. Anything it cannot prove is left
// for the player to find out.
#pragma once

#include "engine/cliche.h"

#include <optional>
#include <string>

namespace tovik {

struct Impasse {
    enum class Cause {
        BouleBloquée,       // a ball can no longer reach Raine
        BoulesManquantes,   // fewer balls left than Raine needs
        RaineDétruite,      // no Raine left on the board
        RaineHorsDAtteinte, // Tovik can no longer reach the cell above Raine
    };
    Cause cause = Cause::BouleBloquée;
    // The cell at fault (the ball, or Raine), 0 when there is none.
    int ligne = 0, colonne = 0;

    // What the player is told: a short French line.
    std::string Raison() const;
    bool operator==(const Impasse&) const = default;
};

// The proof that the board, taken between two steps, can no longer be won,
// or nothing. The snapshot's count of balls is what Raine still needs
// (NbBoules).
std::optional<Impasse> ChercherImpasse(const Cliché& plateau);

// The board as the check sees it: what it proves of a board it proves of the
// board's key, and two boards of one key get one verdict. A Sektor counts
// only by the open space it roams (the empty cells, Tovik's and the
// Sektors' own, joined side by side), so a Sektor's step changes nothing
// and the game need not look again while only the Sektors move.
Cliché CléDImpasse(const Cliché& plateau);

} // namespace tovik
