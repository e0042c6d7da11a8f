// A timer kept by a toolkit that runs its own clock: the headless toolkit's
// virtual clock, the browser's. The toolkit asks which timer is due and
// ticks it; the switch, the next tick and the holds are kept here, once.
#pragma once

#include "platform/plateforme.h"

namespace tovik {

class MinuterieSurHorloge : public Minuterie {
  public:
    explicit MinuterieSurHorloge(int intervalleMs) : intervalle_(intervalleMs) {}

    void SetEnabled(bool actif) override;
    bool Enabled() const override { return actif_; }
    int Interval() const override { return intervalle_; }
    void Retenir() override { RetenirÀ(Instant()); }
    void Relâcher() override { RelâcherÀ(Instant()); }
    bool Retenue() const override { return retenues_ > 0; }

    // A hold that began, or ended, at an instant of the clock already past:
    // the moment the player opened a menu, not the moment the game heard of
    // it. Its time left is counted from there.
    void RetenirÀ(double instant);
    void RelâcherÀ(double instant);

    // When it ticks next; meaningful while it runs (Tourne).
    double Échéance() const { return échéance_; }
    bool DueÀ(double instant) const { return Tourne() && échéance_ <= instant; }
    // The tick due is being given at that instant: the next one falls an
    // interval later.
    void TicDonnéÀ(double instant) { échéance_ = instant + intervalle_; }
    // Its next tick moved to another instant (a tool shifting its phase).
    void DéplacerÉchéance(double instant) { échéance_ = instant; }

  protected:
    // The toolkit's clock, in milliseconds.
    virtual double Instant() const = 0;

  private:
    int intervalle_;
    bool actif_ = false;
    int retenues_ = 0;
    double échéance_ = 0;
    // While held: the time that was left until the next tick.
    double reste_ = 0;
};

} // namespace tovik
