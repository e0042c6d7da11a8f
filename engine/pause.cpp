// The pause: the player's P or Pause key, or the window losing the focus.
// Nothing of the rules changes; the two timers only stop ticking, and the
// arrows do nothing until the player resumes.
#include "engine/jeu.h"

#include <algorithm>

namespace tovik {

void Jeu::MettreEnPause() {
    if (enPause_) return;
    enPause_ = true;
    // Keys typed before the pause do not walk Tovik once it has begun.
    touchesEnAttente_.clear();
    MinMouvement->Appliquer();
    MinMechant->Appliquer();
    if (surPause) surPause();
}

void Jeu::Reprendre() {
    if (!enPause_) return;
    enPause_ = false;
    // Each timer whose handler is not under way starts a new interval.
    MinMouvement->Appliquer();
    MinMechant->Appliquer();
    if (surPause) surPause();
}

std::int16_t Jeu::NiveauJoué() const {
    return std::clamp<std::int16_t>(NiveauCourant, 1, NbNiveaux);
}

} // namespace tovik
