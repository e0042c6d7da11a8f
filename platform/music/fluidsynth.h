// FluidSynth, loaded only when the music first opens: the functions the
// player calls, found in the library at run time.
#pragma once

#include <fluidsynth.h>

namespace tovik::musique {

// FluidSynth and the sixty libraries it brings along are loaded only when the
// music first opens, on the music's own thread: linked to the program, they
// slow every start.
struct Fluide {
#define TOVIK_FLUIDE(f) decltype(&::f) f = nullptr;
#define TOVIK_FONCTIONS_FLUIDE                                                                     \
    TOVIK_FLUIDE(fluid_set_log_function)                                                           \
    TOVIK_FLUIDE(new_fluid_settings)                                                               \
    TOVIK_FLUIDE(delete_fluid_settings)                                                            \
    TOVIK_FLUIDE(fluid_settings_setnum)                                                            \
    TOVIK_FLUIDE(fluid_settings_setint)                                                            \
    TOVIK_FLUIDE(fluid_settings_setstr)                                                            \
    TOVIK_FLUIDE(new_fluid_synth)                                                                  \
    TOVIK_FLUIDE(delete_fluid_synth)                                                               \
    TOVIK_FLUIDE(fluid_synth_sfload)                                                               \
    TOVIK_FLUIDE(fluid_synth_write_s16)                                                            \
    TOVIK_FLUIDE(fluid_synth_noteon)                                                               \
    TOVIK_FLUIDE(fluid_synth_noteoff)                                                              \
    TOVIK_FLUIDE(fluid_synth_cc)                                                                   \
    TOVIK_FLUIDE(fluid_synth_program_change)                                                       \
    TOVIK_FLUIDE(fluid_synth_pitch_bend)                                                           \
    TOVIK_FLUIDE(fluid_synth_channel_pressure)                                                     \
    TOVIK_FLUIDE(fluid_synth_key_pressure)                                                         \
    TOVIK_FLUIDE(fluid_synth_all_notes_off)                                                        \
    TOVIK_FLUIDE(new_fluid_audio_driver2)                                                          \
    TOVIK_FLUIDE(delete_fluid_audio_driver)
    TOVIK_FONCTIONS_FLUIDE
#undef TOVIK_FLUIDE
    bool chargé = false;
};

// The library's functions, loaded once; chargé is false where the library or
// one of them is missing.
const Fluide& FluideChargé();

} // namespace tovik::musique
