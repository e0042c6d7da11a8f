/*
 * Copies the rendered loop into each period the sound driver asks for, using only frames the
 * render has already published. It wraps to the start only once the loop is complete, and from the
 * second pass on it mixes the release tail into the opening frames.
 */
#include "platform/music/flux.h"

#include <fluidsynth.h>

#include <algorithm>

namespace tovik::musique {

namespace {

// Clamps first because a loop sample plus the tail can leave the 16-bit range: 30000 + 5000 plays
// as 32767 / 32768.
float VersFlottant(int v) { return float(std::clamp(v, -32768, 32767)) / 32768.0f; }

} // namespace

int Remplir(void* données, int trames, int, float*[], int nbSorties, float* sorties[]) {
    Flux& f = *static_cast<Flux*>(données);
    Boucle& b = *f.boucle;
    const std::size_t rendues = b.rendues.load(std::memory_order_acquire);
    const bool complet = b.complet.load(std::memory_order_acquire);
    const std::size_t total = b.Trames(), queue = complet ? b.queue.size() / 2 : 0;
    for (int i = 0; i < trames; ++i) {
        if (f.position >= total && complet) {
            f.position = 0;
            f.repris = true;
        }
        int g = 0, d = 0;
        // A render slower than the sound (never seen) holds the tune back
        // rather than skip it.
        if (f.position < rendues) {
            g = b.échantillons[2 * f.position];
            d = b.échantillons[2 * f.position + 1];
            if (f.repris && f.position < queue) {
                g += b.queue[2 * f.position];
                d += b.queue[2 * f.position + 1];
            }
            ++f.position;
        }
        // Even outputs take the left channel and odd ones the right; a frame not yet rendered
        // plays as 0.
        for (int s = 0; s < nbSorties; ++s) sorties[s][i] = VersFlottant(s % 2 ? d : g);
    }
    return FLUID_OK;
}

} // namespace tovik::musique
