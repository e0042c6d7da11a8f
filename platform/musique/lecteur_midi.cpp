/*
 * Plays looping background MIDI through FluidSynth, which is loaded at run time with dlopen
 * instead of being linked. FluideChargé looks up the needed functions once into a shared table,
 * and the LecteurMidi methods call them through FL. Prêt builds the settings, the synthesizer and,
 * for Sortie::CarteSon, an audio driver on first use, and keeps the outcome. Ouvrir needs Prêt and
 * replaces any player; Jouer and Arrêter act on the current player; Rendre pulls samples itself
 * only when there is no driver. The first failure is reported once on stderr, and the game then
 * goes on without music.
 */
#include "lecteur_midi.h"

#include <fluidsynth.h>

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <malloc.h>

namespace tovik {

namespace {
// Sample rate in hertz given to the synthesizer as synth.sample-rate.
constexpr double Fréquence = 44100.0;

// FluidSynth and the sixty libraries it brings along are loaded only when the
// music first opens, after the splash is on the screen: linked to the
// program, they slow every start.
struct Fluide {
// Each listed function becomes a pointer field with the exact type of the real FluidSynth
// function, null until it is looked up.
#define TOVIK_FLUIDE(f) decltype(&::f) f = nullptr;
// The one list is expanded twice, once for the fields and once for the dlsym lookups, so the
// fields and the lookups stay in step.
#define TOVIK_FONCTIONS_FLUIDE                                                                    \
    TOVIK_FLUIDE(fluid_set_log_function)                                                        \
    TOVIK_FLUIDE(new_fluid_settings)                                                            \
    TOVIK_FLUIDE(delete_fluid_settings)                                                         \
    TOVIK_FLUIDE(fluid_settings_setnum)                                                         \
    TOVIK_FLUIDE(fluid_settings_setint)                                                         \
    TOVIK_FLUIDE(fluid_settings_setstr)                                                         \
    TOVIK_FLUIDE(new_fluid_synth)                                                               \
    TOVIK_FLUIDE(delete_fluid_synth)                                                            \
    TOVIK_FLUIDE(fluid_synth_sfload)                                                            \
    TOVIK_FLUIDE(fluid_synth_all_sounds_off)                                                    \
    TOVIK_FLUIDE(fluid_synth_write_float)                                                       \
    TOVIK_FLUIDE(new_fluid_audio_driver)                                                        \
    TOVIK_FLUIDE(delete_fluid_audio_driver)                                                     \
    TOVIK_FLUIDE(new_fluid_player)                                                              \
    TOVIK_FLUIDE(delete_fluid_player)                                                           \
    TOVIK_FLUIDE(fluid_player_add)                                                              \
    TOVIK_FLUIDE(fluid_player_set_loop)                                                         \
    TOVIK_FLUIDE(fluid_player_play)                                                             \
    TOVIK_FLUIDE(fluid_player_stop)                                                             \
    TOVIK_FLUIDE(fluid_player_seek)
    TOVIK_FONCTIONS_FLUIDE
#undef TOVIK_FLUIDE
    bool chargé = false;
};

// The static local runs the loader once, even with several callers, and keeps its result. A failed
// load leaves chargé false for the whole run and is not tried again.
const Fluide& FluideChargé() {
    static const Fluide fluide = [] {
        Fluide f;
        void* bibliothèque = nullptr;
        // The sonames are tried in order and the first that opens wins. The handle is not closed
        // here, so the looked-up pointers stay valid.
        for (const char* nom : {"libfluidsynth.so.3", "libfluidsynth.so.2", "libfluidsynth.so"})
            if ((bibliothèque = dlopen(nom, RTLD_NOW | RTLD_LOCAL))) break;
        if (!bibliothèque) return f;
        // chargé becomes true only if every symbol resolved; one missing function makes Prêt
        // refuse all music.
        bool complet = true;
#define TOVIK_FLUIDE(fn)                                                                          \
    f.fn = reinterpret_cast<decltype(f.fn)>(dlsym(bibliothèque, #fn));                          \
    complet = complet && f.fn;
        TOVIK_FONCTIONS_FLUIDE
#undef TOVIK_FLUIDE
        f.chargé = complet;
        return f;
    }();
    return fluide;
}
// Every FluidSynth call in this file goes through the table loaded above.
#define FL FluideChargé()

// A Standard MIDI File with a sound header and at least one whole track.
// FluidSynth only checks the first four bytes, and a broken file then plays
// nothing without a word.
bool FichierMidiSain(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    if (!f) return false;
    const std::string octets((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    auto mot32 = [&](std::size_t i) {
        return (std::uint32_t(std::uint8_t(octets[i])) << 24) |
               (std::uint32_t(std::uint8_t(octets[i + 1])) << 16) |
               (std::uint32_t(std::uint8_t(octets[i + 2])) << 8) | std::uint8_t(octets[i + 3]);
    };
    // Fourteen bytes hold the 8-byte chunk head and the 6-byte header body, whose declared length
    // must be exactly 6.
    if (octets.size() < 14 || octets.compare(0, 4, "MThd") != 0 || mot32(4) != 6) return false;
    // Format and track count are big-endian 16-bit values at bytes 8 and 10.
    const unsigned format = (std::uint8_t(octets[8]) << 8) | std::uint8_t(octets[9]);
    const unsigned pistes = (std::uint8_t(octets[10]) << 8) | std::uint8_t(octets[11]);
    if (format > 2 || pistes == 0) return false;
    // Walks the chunks from byte 14; a chunk that is not MTrk is skipped whole.
    for (std::size_t i = 14; i + 8 <= octets.size();) {
        // Held in 64 bits so that adding a 32-bit length to the offset cannot wrap. Example: an
        // MTrk of length 20 at offset 14 needs at least 42 bytes in the file.
        const std::uint64_t longueur = mot32(i + 4);
        if (i + 8 + longueur > octets.size()) return false;
        // The first non-empty track that fits is enough to accept the file.
        if (octets.compare(i, 4, "MTrk") == 0 && longueur > 0) return true;
        i += 8 + longueur;
    }
    return false;
}
} // namespace

std::string LecteurMidi::TrouverSoundfont() {
    std::error_code ec;
    // A set, non-empty variable is the only choice: if it names no regular file, the result is
    // empty and the usual places are not searched.
    if (const char* choisi = std::getenv("TOVIK_SOUNDFONT"); choisi && *choisi)
        return std::filesystem::is_regular_file(choisi, ec) ? choisi : "";
    for (const char* chemin :
         {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
          "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/soundfonts/default.sf2"})
        if (std::filesystem::is_regular_file(chemin, ec)) return chemin;
    return "";
}

LecteurMidi::LecteurMidi(Sortie sortie) : sortie_(sortie) {}

LecteurMidi::~LecteurMidi() {
    // The audio driver pulls samples from the synthesizer: it goes first.
    if (pilote_) FL.delete_fluid_audio_driver(pilote_);
    if (lecteur_) {
        FL.fluid_player_stop(lecteur_);
        FL.delete_fluid_player(lecteur_);
    }
    // The synthesizer is deleted before the settings it was made from.
    if (synthé_) FL.delete_fluid_synth(synthé_);
    if (réglages_) FL.delete_fluid_settings(réglages_);
}

void LecteurMidi::Silence(const std::string& raison) {
    // signalé_ limits the message to the first failure of this player.
    if (signalé_) return;
    signalé_ = true;
    std::fprintf(stderr, "tovik: pas de musique (%s) ; le jeu continue en silence.\n",
                 raison.c_str());
}

// The synthesizer and the sound output are made on first use, once.
bool LecteurMidi::Prêt() {
    // essayé_ makes the setup a single attempt; later calls return its stored result.
    if (essayé_) return !silencieux_;
    essayé_ = true;
    if (!FL.chargé) {
        silencieux_ = true;
        Silence("bibliothèque FluidSynth introuvable");
        return false;
    }
    // The game speaks for itself; FluidSynth's own messages stay quiet.
    for (int niveau : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        FL.fluid_set_log_function(niveau, nullptr, nullptr);

    const std::string soundfont = TrouverSoundfont();
    if (soundfont.empty()) {
        silencieux_ = true;
        Silence("aucune banque de sons General MIDI trouvée");
        return false;
    }
    réglages_ = FL.new_fluid_settings();
    FL.fluid_settings_setnum(réglages_, "synth.sample-rate", Fréquence);
    FL.fluid_settings_setnum(réglages_, "synth.gain", 0.6);
    // The player follows the samples rendered, with or without a device.
    FL.fluid_settings_setstr(réglages_, "player.timing-source", "sample");
    // Only the instruments the music uses are read from the soundfont.
    FL.fluid_settings_setint(réglages_, "synth.dynamic-sample-loading", 1);
    FL.fluid_settings_setint(réglages_, "synth.polyphony", 64);
    synthé_ = FL.new_fluid_synth(réglages_);
    if (!synthé_ || FL.fluid_synth_sfload(synthé_, soundfont.c_str(), 1) == FLUID_FAILED) {
        silencieux_ = true;
        Silence("banque de sons illisible : " + soundfont);
        return false;
    }
    if (sortie_ == Sortie::CarteSon) {
        // Never JACK: it spends seconds trying to start a server. ALSA only
        // where the machine has a sound card: elsewhere it fills stderr.
        std::error_code ec;
        // A failed check leaves ec set and counts as no card, without throwing.
        const bool carte = std::filesystem::exists("/dev/snd", ec);
        // PulseAudio is tried first; the first driver that starts is kept.
        for (const char* nom : {"pulseaudio", "alsa"}) {
            if (std::string(nom) == "alsa" && !carte) continue;
            FL.fluid_settings_setstr(réglages_, "audio.driver", nom);
            pilote_ = FL.new_fluid_audio_driver(réglages_, synthé_);
            if (pilote_) break;
        }
        if (!pilote_) {
            silencieux_ = true;
            Silence("aucune sortie son");
            // Nothing will ever play: the synthesizer's memory goes back.
            FL.delete_fluid_synth(synthé_);
            synthé_ = nullptr;
            FL.delete_fluid_settings(réglages_);
            réglages_ = nullptr;
            // Hands the freed heap memory back to the system.
            malloc_trim(0);
            return false;
        }
    }
    return true;
}

bool LecteurMidi::Ouvrir(const std::string& chemin) {
    if (!Prêt()) return false;
    // Any previous player is stopped and freed before a new file is opened.
    if (lecteur_) {
        FL.fluid_player_stop(lecteur_);
        FL.delete_fluid_player(lecteur_);
        lecteur_ = nullptr;
    }
    // Channel -1 silences every channel. This runs before the file check, so the old music falls
    // silent even when the new file is refused.
    FL.fluid_synth_all_sounds_off(synthé_, -1);
    if (!FichierMidiSain(chemin)) {
        Silence("fichier de musique absent ou illisible : " + chemin);
        return false;
    }
    lecteur_ = FL.new_fluid_player(synthé_);
    if (!lecteur_ || FL.fluid_player_add(lecteur_, chemin.c_str()) != FLUID_OK) {
        Silence("fichier de musique illisible : " + chemin);
        return false;
    }
    // A loop count of -1 repeats without end.
    FL.fluid_player_set_loop(lecteur_, -1);
    FL.fluid_player_play(lecteur_);
    return true;
}

void LecteurMidi::Jouer() {
    if (!lecteur_) return;
    // Stopping and silencing before seeking to 0 keeps notes that were held from sounding into the
    // restart.
    FL.fluid_player_stop(lecteur_);
    FL.fluid_synth_all_sounds_off(synthé_, -1);
    FL.fluid_player_seek(lecteur_, 0);
    FL.fluid_player_play(lecteur_);
}

void LecteurMidi::Arrêter() {
    if (!lecteur_) return;
    FL.fluid_player_stop(lecteur_);
    FL.fluid_synth_all_sounds_off(synthé_, -1);
}

std::vector<float> LecteurMidi::Rendre(int trames) {
    // Two floats per frame, for left and right. Example: 512 frames give 1024 samples.
    std::vector<float> échantillons(static_cast<std::size_t>(trames) * 2, 0.0f);
    // With a driver, the device pulls from the synthesizer itself, so only a player made with
    // Sortie::Aucune renders here. Without a synthesizer the buffer stays zeros.
    if (!synthé_ || pilote_) return échantillons;
    // Left starts at offset 0 and right at offset 1, each with a stride of 2, which interleaves
    // the samples as L R L R.
    FL.fluid_synth_write_float(synthé_, trames, échantillons.data(), 0, 2, échantillons.data(), 1, 2);
    return échantillons;
}

} // namespace tovik
