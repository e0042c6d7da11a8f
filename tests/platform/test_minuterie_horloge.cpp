#include "platform/virtual/plateforme_virtuelle.h"

#include "tests/banc.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tovik::test {
namespace {

// A 250 ms timer on the virtual clock, switched on at 0, and what the case
// does to it: at each instant, in order, a hold, a let-go or a switch.
struct Geste {
    std::int64_t instant;
    enum { Retenir, Relâcher, Allumer, Éteindre } quoi;
};

struct CasRetenue {
    const char* nom;
    std::vector<Geste> gestes;
    // When the timer ticked, up to 1500 ms.
    std::vector<std::int64_t> tics;
};

const CasRetenue CasDeRetenue[] = {
    {"SansRetenue", {}, {250, 500, 750, 1000, 1250, 1500}},
    // Held 100 ms into its tick for 400 ms: the 150 ms left come after.
    {"RetenueAuMilieu", {{100, Geste::Retenir}, {500, Geste::Relâcher}}, {650, 900, 1150, 1400}},
    // Held and let go every 40 ms: it ticks after 250 ms of running time.
    {"RetenuesSerrées",
     {{40, Geste::Retenir},
      {80, Geste::Relâcher},
      {120, Geste::Retenir},
      {160, Geste::Relâcher},
      {200, Geste::Retenir},
      {240, Geste::Relâcher},
      {280, Geste::Retenir},
      {320, Geste::Relâcher}},
     {410, 660, 910, 1160, 1410}},
    // Two holds: it goes on only once both are let go.
    {"DeuxRetenues",
     {{100, Geste::Retenir}, {200, Geste::Retenir}, {300, Geste::Relâcher}, {700, Geste::Relâcher}},
     {850, 1100, 1350}},
    // A let-go that no hold asked for changes nothing.
    {"RelâchéeSansRetenue", {{100, Geste::Relâcher}}, {250, 500, 750, 1000, 1250, 1500}},
    // Switched off and on while held: a whole interval once let go.
    {"RallumeePendantLaRetenue",
     {{100, Geste::Retenir}, {200, Geste::Éteindre}, {300, Geste::Allumer}, {600, Geste::Relâcher}},
     {850, 1100, 1350}},
    // Switched off while held: let go, it stays off.
    {"ÉteintePendantLaRetenue",
     {{100, Geste::Retenir}, {200, Geste::Éteindre}, {600, Geste::Relâcher}},
     {}},
};

class Retenue : public ::testing::TestWithParam<CasRetenue> {};

TEST_P(Retenue, GardeLeTempsQuiRestait) {
    PlateformeVirtuelle p(".");
    std::vector<std::int64_t> tics;
    auto m = p.CréerMinuterie(250, [&] { tics.push_back(p.Maintenant()); });
    m->SetEnabled(true);
    for (const Geste& g : GetParam().gestes) {
        p.Avancer(g.instant - p.Maintenant());
        switch (g.quoi) {
        case Geste::Retenir:
            m->Retenir();
            EXPECT_TRUE(m->Retenue());
            EXPECT_FALSE(m->Tourne());
            break;
        case Geste::Relâcher:
            m->Relâcher();
            break;
        case Geste::Allumer:
            m->SetEnabled(true);
            break;
        case Geste::Éteindre:
            m->SetEnabled(false);
            break;
        }
    }
    p.Avancer(1500 - p.Maintenant());
    EXPECT_EQ(tics, GetParam().tics);
    EXPECT_FALSE(m->Retenue());
    EXPECT_EQ(p.Tics(*m), static_cast<int>(tics.size()));
}

INSTANTIATE_TEST_SUITE_P(Table, Retenue, ::testing::ValuesIn(CasDeRetenue),
                         [](const auto& info) { return NomDeCas(info.param.nom); });

} // namespace
} // namespace tovik::test
