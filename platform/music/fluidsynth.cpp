/*
 * Loads FluidSynth at run time, once, and fills each function pointer of Fluide by looking up its
 * own name as a symbol. The table is marked usable only when every symbol was found.
 */
#include "platform/music/fluidsynth.h"

#include <dlfcn.h>

#include <initializer_list>

namespace tovik::musique {

const Fluide& FluideChargé() {
    // Because this is a function-local static, the library is looked up only once, on the first
    // call.
    static const Fluide fluide = [] {
        Fluide f;
        void* bibliothèque = nullptr;
        // The first soname that opens is used, trying the newest major version first.
        for (const char* nom : {"libfluidsynth.so.3", "libfluidsynth.so.2", "libfluidsynth.so"})
            if ((bibliothèque = dlopen(nom, RTLD_NOW | RTLD_LOCAL))) break;
        if (!bibliothèque) return f;
        bool complet = true;
#define TOVIK_FLUIDE(fn)                                                                           \
    f.fn = reinterpret_cast<decltype(f.fn)>(dlsym(bibliothèque, #fn));                             \
    complet = complet && f.fn;
        TOVIK_FONCTIONS_FLUIDE
#undef TOVIK_FLUIDE
        if (complet) {
            // The game speaks for itself; FluidSynth's own messages stay quiet.
            for (int niveau : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
                f.fluid_set_log_function(niveau, nullptr, nullptr);
        }
        f.chargé = complet;
        return f;
    }();
    return fluide;
}

} // namespace tovik::musique
