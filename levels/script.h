// The script language of the simulator, the solver, the tools and the
// tests: the steps that play the game without a window.
#pragma once

#include "engine/jeu.h"

#include <stdexcept>
#include <string>

namespace tovik {

// A script or an option the simulator cannot take.
class ErreurScript : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Script steps (white space ignored): G H D B are the arrow keys Left, Up,
// Right, Down; '.' is one world tick then one enemy step; 'w' a world tick
// alone; 'e' an enemy step alone. A step of a timer runs only when that
// timer is on, as in the game.
//
// The arrow key of a step, or 0 for a step that presses none.
int FlècheDuPas(char pas);
// Whether a step runs the world's timer, the enemies' timer.
constexpr bool EstPasDuMonde(char pas) { return pas == '.' || pas == 'w'; }
constexpr bool EstPasDesEnnemis(char pas) { return pas == '.' || pas == 'e'; }
// Whether a character is a step (white space is not).
bool EstUnPas(char c);

// Checks a script before it is played; throws ErreurScript.
void VérifierScript(const std::string& script);

// Plays one step of a script on a game (white space does nothing).
void JouerPas(Jeu& jeu, char pas);

} // namespace tovik
