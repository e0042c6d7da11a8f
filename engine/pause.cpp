// The pause: the player's P or Pause key, or the window losing the focus.
// Nothing of the rules changes; the two timers are only held, and the
// arrows do nothing until the player resumes. A hold keeps the time left
// in each timer's tick: a game paused and resumed again and again goes on at
// its own pace, and pausing never gains the player time.
#include "engine/jeu.h"

#include <algorithm>

namespace tovik {

void Jeu::MettreEnPause() {
    if (enPause_) return;
    enPause_ = true;
    // Keys typed before the pause do not walk Tovik once it has begun.
    touchesEnAttente_.clear();
    MinMouvement->Retenir();
    MinMechant->Retenir();
    V.MontrerPause(true, NiveauJoué());
}

void Jeu::Reprendre() {
    if (!enPause_) return;
    enPause_ = false;
    // Each timer goes on from where the pause held it.
    MinMouvement->Relâcher();
    MinMechant->Relâcher();
    V.MontrerPause(false, NiveauJoué());
}

std::int16_t Jeu::NiveauJoué() const {
    return std::clamp<std::int16_t>(NiveauCourant, 1, NbNiveaux);
}

} // namespace tovik
