// The render: the tune played once through FluidSynth into the loop, while
// the stream already plays what is rendered; and where the soundfont is.
#include "platform/music/fluidsynth.h"
#include "platform/music/interieur.h"
#include "platform/music/morceau_midi.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <vector>

namespace tovik {

using musique::Fluide;
using musique::FluideChargé;
using musique::QueueMax;
using musique::TramesParBloc;

namespace {
// The synthesizer lives only while the tune renders.
struct Synthé {
    fluid_settings_t* réglages = nullptr;
    fluid_synth_t* synthé = nullptr;
    // Runs on every return path of Préparer, so the synthesizer and its settings are freed as soon
    // as the render stops. The synthesizer goes before the settings it was made from, and
    // malloc_trim then hands the freed heap back to the system.
    ~Synthé() {
        const Fluide& fl = FluideChargé();
        if (synthé) fl.delete_fluid_synth(synthé);
        if (réglages) fl.delete_fluid_settings(réglages);
        malloc_trim(0);
    }
};

// A note-on with velocity 0 is sent as a note-off. Unknown status nibbles are ignored.
void Envoyer(fluid_synth_t* s, const ÉvénementMidi& é) {
    const Fluide& fl = FluideChargé();
    const int canal = é.statut & 0x0F;
    switch (é.statut & 0xF0) {
    case 0x80:
        fl.fluid_synth_noteoff(s, canal, é.donnée1);
        break;
    case 0x90:
        if (é.donnée2)
            fl.fluid_synth_noteon(s, canal, é.donnée1, é.donnée2);
        else
            fl.fluid_synth_noteoff(s, canal, é.donnée1);
        break;
    case 0xA0:
        fl.fluid_synth_key_pressure(s, canal, é.donnée1, é.donnée2);
        break;
    case 0xB0:
        fl.fluid_synth_cc(s, canal, é.donnée1, é.donnée2);
        break;
    case 0xC0:
        fl.fluid_synth_program_change(s, canal, é.donnée1);
        break;
    case 0xD0:
        fl.fluid_synth_channel_pressure(s, canal, é.donnée1);
        break;
    case 0xE0:
        // 14-bit bend: donnée1 holds the low seven bits and donnée2 the high seven. Bytes 00 40
        // give 8192, the centre.
        fl.fluid_synth_pitch_bend(s, canal, é.donnée1 | (é.donnée2 << 7));
        break;
    }
}
} // namespace

void LecteurMidi::Intérieur::Préparer(const std::string& fichier) {
    const Fluide& fl = FluideChargé();
    if (!fl.chargé) return Silence("bibliothèque FluidSynth introuvable");
    const std::string soundfont = TrouverSoundfont();
    if (soundfont.empty()) return Silence("aucune banque de sons General MIDI trouvée");
    LectureMidi lecture = LireFichierMidi(fichier, Fréquence);
    if (!lecture.morceau) return Silence("musique illisible, " + lecture.raison);
    const MorceauMidi& morceau = *lecture.morceau;

    // The loop exists before the stream opens, so Synchroniser has something to play. If
    // Synchroniser returns false, Silence has already freed everything.
    boucle = std::make_unique<Boucle>(morceau.trames);
    Boucle& b = *boucle;
    // The stream opens first: without a sound output nothing more is loaded.
    // Then it plays the frames as they come; the render runs far ahead.
    if (!Synchroniser()) return;

    Synthé s;
    s.réglages = fl.new_fluid_settings();
    if (!s.réglages) return Silence("FluidSynth ne démarre pas");
    fl.fluid_settings_setnum(s.réglages, "synth.sample-rate", Fréquence);
    fl.fluid_settings_setnum(s.réglages, "synth.gain", 0.6);
    // Only the instruments the tune uses are read from the soundfont.
    fl.fluid_settings_setint(s.réglages, "synth.dynamic-sample-loading", 1);
    fl.fluid_settings_setint(s.réglages, "synth.polyphony", 256);
    fl.fluid_settings_setint(s.réglages, "synth.threadsafe-api", 0);
    s.synthé = fl.new_fluid_synth(s.réglages);
    if (!s.synthé || fl.fluid_synth_sfload(s.synthé, soundfont.c_str(), 1) == FLUID_FAILED)
        return Silence("banque de sons illisible : " + soundfont);

    std::size_t faites = 0;
    // Renders in blocks of at most TramesParBloc frames, checking Interrompu before each block and
    // Synchroniser after it, so a new file or Fermer is noticed within one block. From 0, a target
    // of 5000 takes blocks of 2048, 2048 and 904.
    auto rendreJusquÀ = [&](std::size_t cible) {
        while (faites < cible) {
            if (Interrompu()) return false;
            const auto n = std::min(cible - faites, TramesParBloc);
            // Writes interleaved stereo: left samples from offset 2·faites with a stride of 2,
            // right samples one further.
            fl.fluid_synth_write_s16(s.synthé, static_cast<int>(n), b.Début(),
                                     static_cast<int>(2 * faites), 2, b.Début(),
                                     static_cast<int>(2 * faites + 1), 2);
            faites += n;
            // Published with release only after the write, so the driver never reads a frame being
            // written.
            b.rendues.store(faites, std::memory_order_release);
            if (!Synchroniser()) return false;
        }
        return true;
    };
    // Each message is sent only once every frame before its own is rendered, so it starts sounding
    // at its frame.
    for (const ÉvénementMidi& é : morceau.événements) {
        if (!rendreJusquÀ(é.trame)) return;
        Envoyer(s.synthé, é);
    }
    // Renders the frames after the last event up to the loop's end.
    if (!rendreJusquÀ(b.Trames())) return;

    // Notes still held at the loop point are released, as a player looping
    // the file would; the tail rings until it falls silent.
    fl.fluid_synth_all_notes_off(s.synthé, -1);
    // The tail is capped at QueueMax and at the loop's length, because it is mixed only into the
    // loop's first frames.
    const std::size_t queueMax = std::min(QueueMax, b.Trames());
    std::vector<std::int16_t> queue;
    queue.reserve(2 * queueMax);
    // Renders block by block until the newest block stays within ±2, which is near silence, or
    // until the cap is reached. The quiet block is kept.
    while (queue.size() / 2 < queueMax) {
        if (Interrompu()) return;
        const std::size_t début = queue.size(), n = std::min(queueMax - début / 2, TramesParBloc);
        queue.resize(début + 2 * n);
        fl.fluid_synth_write_s16(s.synthé, static_cast<int>(n), queue.data(),
                                 static_cast<int>(début), 2, queue.data(),
                                 static_cast<int>(début + 1), 2);
        if (std::all_of(queue.begin() + début, queue.end(),
                        [](std::int16_t v) { return std::abs(v) <= 2; }))
            break;
    }
    queue.shrink_to_fit();
    // The tail is stored before complet is released, so a driver thread that acquires complet also
    // sees the tail.
    b.queue = std::move(queue);
    b.complet.store(true, std::memory_order_release);

    // A loop where every sample is within ±2 counts as silent, and tramesBoucle then stays 0.
    if (std::all_of(b.Début(), b.Fin(), [](std::int16_t v) { return std::abs(v) <= 2; }))
        return Silence("le morceau ne fait entendre aucune note : " + fichier);
    tramesBoucle = b.Trames();
}

std::string LecteurMidi::TrouverSoundfont() {
    std::error_code ec;
    // A non-empty TOVIK_SOUNDFONT wins outright: if it does not name a regular file, the result is
    // empty rather than one of the usual places.
    if (const char* choisi = std::getenv("TOVIK_SOUNDFONT"); choisi && *choisi)
        return std::filesystem::is_regular_file(choisi, ec) ? choisi : "";
    for (const char* chemin :
         {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
          "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/soundfonts/default.sf2"})
        if (std::filesystem::is_regular_file(chemin, ec)) return chemin;
    return "";
}

} // namespace tovik
