// The rendered loop and the stream that plays it, sample by sample, on the
// sound driver's thread.
#pragma once

#include "platform/music/lecteur_midi.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tovik::musique {

// Frames a sound driver asks for at a time: the largest FluidSynth allows,
// so the stream wakes the program as seldom as possible (about 5 times a
// second); the music never changes, so latency does not matter.
constexpr int TramesParPériode = 8192;
// Frames rendered between two looks at what the window asked for.
constexpr std::size_t TramesParBloc = 2048;
// The release after the last bar rings on for at most this long.
constexpr std::size_t QueueMax = 5 * LecteurMidi::Fréquence;

// The rendered loop, written by the worker and read by the sound driver's
// thread: the driver reads only frames below `rendues` (published with
// release), and comes back to the start only once `complet` is set, so the
// two never touch the same samples.
struct Boucle {
    // Left uninitialised: a page costs memory only once the render reaches
    // it, and nothing is touched when no sound output opens.
    explicit Boucle(std::size_t trames)
        : trames(trames), échantillons(new std::int16_t[2 * trames]) {}
    std::size_t Trames() const { return trames; }
    std::int16_t* Début() const { return échantillons.get(); }
    std::int16_t* Fin() const { return échantillons.get() + 2 * trames; }
    const std::size_t trames;
    std::unique_ptr<std::int16_t[]> échantillons; // interleaved stereo
    // What still sounds after the last bar (reverb, releases), added to the
    // start of every pass after the first, so the loop joins as if played on.
    std::vector<std::int16_t> queue;
    std::atomic<std::size_t> rendues{0};
    std::atomic<bool> complet{false};
};

// Where the stream stands; reset each time it opens.
struct Flux {
    Boucle* boucle = nullptr;
    std::size_t position = 0;
    bool repris = false; // past the first pass: the tail is mixed in
};

// Called by the sound driver's thread for every period it needs; données is
// the Flux.
int Remplir(void* données, int trames, int, float*[], int nbSorties, float* sorties[]);

} // namespace tovik::musique
