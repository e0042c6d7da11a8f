#include "lecteur_midi.h"

#include <fluidsynth.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace tovik {

namespace {
constexpr double Fréquence = 44100.0;
}

std::string LecteurMidi::TrouverSoundfont() {
    std::error_code ec;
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
    if (pilote_) delete_fluid_audio_driver(pilote_);
    if (lecteur_) {
        fluid_player_stop(lecteur_);
        delete_fluid_player(lecteur_);
    }
    if (synthé_) delete_fluid_synth(synthé_);
    if (réglages_) delete_fluid_settings(réglages_);
}

void LecteurMidi::Silence(const std::string& raison) {
    if (signalé_) return;
    signalé_ = true;
    std::fprintf(stderr, "tovik: pas de musique (%s) ; le jeu continue en silence.\n",
                 raison.c_str());
}

// The synthesizer and the sound output are made on first use, once.
bool LecteurMidi::Prêt() {
    if (essayé_) return !silencieux_;
    essayé_ = true;
    // The game speaks for itself; FluidSynth's own messages stay quiet.
    for (int niveau : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(niveau, nullptr, nullptr);

    const std::string soundfont = TrouverSoundfont();
    if (soundfont.empty()) {
        silencieux_ = true;
        Silence("aucune banque de sons General MIDI trouvée");
        return false;
    }
    réglages_ = new_fluid_settings();
    fluid_settings_setnum(réglages_, "synth.sample-rate", Fréquence);
    fluid_settings_setnum(réglages_, "synth.gain", 0.6);
    // The player follows the samples rendered, with or without a device.
    fluid_settings_setstr(réglages_, "player.timing-source", "sample");
    synthé_ = new_fluid_synth(réglages_);
    if (!synthé_ || fluid_synth_sfload(synthé_, soundfont.c_str(), 1) == FLUID_FAILED) {
        silencieux_ = true;
        Silence("banque de sons illisible : " + soundfont);
        return false;
    }
    if (sortie_ == Sortie::CarteSon) {
        // Never JACK: it spends seconds trying to start a server. ALSA only
        // where the machine has a sound card: elsewhere it fills stderr.
        std::error_code ec;
        const bool carte = std::filesystem::exists("/dev/snd", ec);
        for (const char* nom : {"pulseaudio", "alsa"}) {
            if (std::string(nom) == "alsa" && !carte) continue;
            fluid_settings_setstr(réglages_, "audio.driver", nom);
            pilote_ = new_fluid_audio_driver(réglages_, synthé_);
            if (pilote_) break;
        }
        if (!pilote_) {
            silencieux_ = true;
            Silence("aucune sortie son");
            return false;
        }
    }
    return true;
}

bool LecteurMidi::Ouvrir(const std::string& chemin) {
    if (!Prêt()) return false;
    if (lecteur_) {
        fluid_player_stop(lecteur_);
        delete_fluid_player(lecteur_);
        lecteur_ = nullptr;
    }
    fluid_synth_all_sounds_off(synthé_, -1);
    if (!fluid_is_midifile(chemin.c_str())) {
        Silence("fichier de musique absent ou illisible : " + chemin);
        return false;
    }
    lecteur_ = new_fluid_player(synthé_);
    if (!lecteur_ || fluid_player_add(lecteur_, chemin.c_str()) != FLUID_OK) {
        Silence("fichier de musique illisible : " + chemin);
        return false;
    }
    fluid_player_set_loop(lecteur_, -1);
    fluid_player_play(lecteur_);
    return true;
}

void LecteurMidi::Jouer() {
    if (!lecteur_) return;
    fluid_player_stop(lecteur_);
    fluid_synth_all_sounds_off(synthé_, -1);
    fluid_player_seek(lecteur_, 0);
    fluid_player_play(lecteur_);
}

void LecteurMidi::Arrêter() {
    if (!lecteur_) return;
    fluid_player_stop(lecteur_);
    fluid_synth_all_sounds_off(synthé_, -1);
}

std::vector<float> LecteurMidi::Rendre(int trames) {
    std::vector<float> échantillons(static_cast<std::size_t>(trames) * 2, 0.0f);
    if (!synthé_ || pilote_) return échantillons;
    fluid_synth_write_float(synthé_, trames, échantillons.data(), 0, 2, échantillons.data(), 1, 2);
    return échantillons;
}

} // namespace tovik
