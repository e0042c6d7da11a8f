// The engine's own cost, away from the pauses the rules impose (they run on
// the virtual clock here).
#include "bench/partie_bench.h"
#include "engine/impasse.h"
#include "levels/simulateur.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace tovik;
using bench::PartieBench;

namespace {

// Nothing falls and nothing is set off: the scan of a full board.
void BM_TicDuMonde_PlateauPlein(benchmark::State& état) {
    PartieBench b(bench::PlateauPlein);
    for (auto _ : état) b.jeu->MinMouvement_Timer();
}
BENCHMARK(BM_TicDuMonde_PlateauPlein);

// Many objects falling at once and armed bombs landing; the level is
// started again between two ticks, off the clock.
void BM_TicDuMonde_Chargé(benchmark::State& état) {
    PartieBench b({"111111111111111111", "166767676767676761", "122222222222222221",
                   "100000000000000001", "122222222222222221", "176767676767676761",
                   "122222222222222221", "122222222222222221", "133333333333333331",
                   "133333333333333331", "1H3333333333333331", "111111111111111111"});
    b.jeu->MinMouvement_Timer(); // the bombs fall once and are armed
    for (auto _ : état) {
        b.jeu->MinMouvement_Timer();
        état.PauseTiming();
        b.jeu->MnuLevel_Click(1);
        b.jeu->MinMouvement_Timer();
        état.ResumeTiming();
    }
}
BENCHMARK(BM_TicDuMonde_Chargé);

void BM_PasDesEnnemis_DixSektors(benchmark::State& état) {
    PartieBench b({"111111111111111111", "192929292929292921", "122222222222222221",
                   "192929292929222221", "122222222222222221", "122222222222222221",
                   "122222222222222221", "122222222222222221", "122222222222222221",
                   "122222222222222221", "12222222H222222221", "111111111111111111"});
    for (auto _ : état) {
        b.jeu->MinMechant_Timer();
        état.PauseTiming();
        b.jeu->MnuLevel_Click(1);
        état.ResumeTiming();
    }
}
BENCHMARK(BM_PasDesEnnemis_DixSektors);

void BM_PasDesEnnemis_PlateauPlein(benchmark::State& état) {
    PartieBench b(bench::PlateauPlein);
    b.jeu->MinMechant->SetEnabled(true);
    for (auto _ : état) b.jeu->MinMechant_Timer();
}
BENCHMARK(BM_PasDesEnnemis_PlateauPlein);

// A row of bombs going off one after another.
void BM_ExplosionsEnChaîne(benchmark::State& état) {
    PartieBench b({"111111111111111111", "133333333333333331", "133333333333333331",
                   "130000000000000031", "133333333333333331", "133333333333333331",
                   "133333333333333331", "133333333333333331", "133333333333333331",
                   "133333333333333331", "1H3333333333333331", "111111111111111111"});
    for (auto _ : état) {
        b.jeu->Exploser(4, 3);
        état.PauseTiming();
        b.jeu->MnuLevel_Click(1);
        état.ResumeTiming();
    }
}
BENCHMARK(BM_ExplosionsEnChaîne);

void BM_LireFichier(benchmark::State& état) {
    PartieBench b(bench::PlateauPlein);
    for (auto _ : état) b.jeu->LireFichier();
}
BENCHMARK(BM_LireFichier);

void BM_ViderCanevasEtAfficher(benchmark::State& état) {
    PartieBench b(bench::PlateauPlein);
    for (auto _ : état) {
        b.jeu->ViderCanevas();
        b.jeu->Afficher();
    }
}
BENCHMARK(BM_ViderCanevasEtAfficher);

// A whole key press with its slide, back and forth on an empty row.
void BM_ToucheAvecGlissade(benchmark::State& état) {
    PartieBench b({"111111111111111111", "1H2222222222222221", "111111111111111111",
                   "111111111111111111", "111111111111111111", "111111111111111111",
                   "111111111111111111", "111111111111111111", "111111111111111111",
                   "111111111111111111", "111111111111111111", "111111111111111111"});
    bool droite = true;
    for (auto _ : état) {
        b.jeu->Form_KeyDown(droite ? FlècheDroite : FlècheGauche);
        droite = !droite;
        b.jeu->NbDeplacements = 0; // keep the log from filling up
    }
}
BENCHMARK(BM_ToucheAvecGlissade);

// The lost-level check, which the game runs after every move and world
// step: on the boards of the twenty levels met along random play.
void BM_ChercherImpasse_LesVingtNiveaux(benchmark::State& état) {
    std::vector<Cliché> plateaux;
    std::mt19937 g(7);
    std::uniform_int_distribution<int> unPas(0, 5);
    for (int n = 1; n <= NbNiveaux; ++n) {
        auto sim =
            Simulateur::DepuisFichier(std::string(TOVIK_NIVEAUX "/") + NomFichierNiveau(n), true);
        sim->LeJeu().vérifierImpasses = false;
        for (int k = 0; k < 60; ++k) {
            sim->Jouer(std::string(1, "GHDB.."[unPas(g)]));
            plateaux.push_back(sim->LeJeu().Prendre());
        }
    }
    for (auto _ : état)
        for (const Cliché& p : plateaux) benchmark::DoNotOptimize(ChercherImpasse(p));
    état.SetItemsProcessed(état.iterations() * static_cast<std::int64_t>(plateaux.size()));
}
BENCHMARK(BM_ChercherImpasse_LesVingtNiveaux)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
