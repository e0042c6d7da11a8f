#include "platform/minuterie_horloge.h"

#include <algorithm>

namespace tovik {

void MinuterieSurHorloge::SetEnabled(bool actif) {
    if (actif && !actif_) {
        // A whole interval, counted from now, or from the end of the hold.
        reste_ = intervalle_;
        échéance_ = Instant() + intervalle_;
    }
    actif_ = actif;
}

void MinuterieSurHorloge::RetenirÀ(double instant) {
    if (retenues_++ > 0) return;
    // A tick already due when the hold began (the game was busy) comes
    // first thing once let go; never more than an interval away.
    reste_ = std::clamp(échéance_ - instant, 0.0, static_cast<double>(intervalle_));
}

void MinuterieSurHorloge::RelâcherÀ(double instant) {
    if (retenues_ == 0) return;
    if (--retenues_ > 0) return;
    échéance_ = instant + reste_;
}

} // namespace tovik
