#include "platform/music/lecteur_midi.h"

#include "platform/music/morceau_midi.h"

#include <fluidsynth.h>

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <malloc.h>
#include <mutex>
#include <pthread.h>
#include <thread>

namespace tovik {

namespace {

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

const Fluide& FluideChargé() {
    static const Fluide fluide = [] {
        Fluide f;
        void* bibliothèque = nullptr;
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

float VersFlottant(int v) { return float(std::clamp(v, -32768, 32767)) / 32768.0f; }

// Called by the sound driver's thread for every period it needs.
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
        for (int s = 0; s < nbSorties; ++s) sorties[s][i] = VersFlottant(s % 2 ? d : g);
    }
    return FLUID_OK;
}

} // namespace

struct LecteurMidi::Intérieur {
    explicit Intérieur(Sortie s) : sortie(s) {}

    const Sortie sortie;

    // What the window asked for, under `m`.
    std::mutex m;
    std::condition_variable changé, fait;
    std::string chemin;
    std::uint64_t ouvertures = 0; // a new file to render
    std::uint64_t départs = 0;    // a start from the beginning
    bool jouer = false;
    bool fin = false;
    bool terminé = false;   // the worker has closed everything
    bool abandonné = false; // the worker was left behind at the end
    std::uint64_t demandes = 0, traitées = 0;
    std::thread travailleur;
    // Read by the render between blocks without taking `m`.
    std::atomic<std::uint64_t> ouverturesVues{0};
    std::atomic<bool> finVue{false};

    // The worker's own.
    std::uint64_t ouvertureRendue = 0;
    std::uint64_t départJoué = 0;
    std::uint64_t départRéessayé = 0;
    std::unique_ptr<Boucle> boucle;
    // No sound output: nothing plays until the player asks again (the sound
    // server may have come back meanwhile).
    bool sortieMorte = false;
    bool signalé = false;
    fluid_settings_t* réglagesPilote = nullptr;
    fluid_audio_driver_t* pilote = nullptr;
    Flux flux;
    // Sortie::Aucune: the stream the tests pull from.
    std::mutex mFluxVirtuel;
    bool fluxVirtuel = false;

    // Answers for the tests and the benchmark.
    std::atomic<bool> silencieux{false};
    std::atomic<bool> fluxOuvert{false};
    std::atomic<std::size_t> tramesBoucle{0};

    void Demander(const std::function<void()>& changement);
    void Travailler();
    void Appliquer();
    bool Interrompu() const;
    void Préparer(const std::string& fichier);
    bool Synchroniser();
    bool OuvrirFlux();
    void FermerFlux();
    void Silence(const std::string& raison);
};

namespace {
struct Commande {
    std::string chemin;
    std::uint64_t ouvertures, départs;
    bool jouer, fin;
};
} // namespace

void LecteurMidi::Intérieur::Silence(const std::string& raison) {
    FermerFlux();
    boucle.reset();
    tramesBoucle = 0;
    silencieux = true;
    malloc_trim(0);
    if (signalé) return;
    signalé = true;
    std::fprintf(stderr, "tovik: pas de musique (%s) ; le jeu continue en silence.\n",
                 raison.c_str());
}

bool LecteurMidi::Intérieur::Interrompu() const {
    return finVue.load(std::memory_order_relaxed) ||
           ouverturesVues.load(std::memory_order_relaxed) != ouvertureRendue;
}

void LecteurMidi::Intérieur::Travailler() {
    pthread_setname_np(pthread_self(), "tovik-musique");
    std::unique_lock verrou(m);
    while (true) {
        changé.wait(verrou, [&] { return fin || demandes != traitées; });
        if (fin) break;
        const std::uint64_t vues = demandes;
        verrou.unlock();
        try {
            Appliquer();
        } catch (...) {
            // Out of memory while rendering, most likely: the game goes on.
            Silence("erreur interne de la musique");
        }
        verrou.lock();
        traitées = vues;
        fait.notify_all();
    }
    verrou.unlock();
    FermerFlux();
    boucle.reset();
    verrou.lock();
    traitées = demandes;
    terminé = true;
    fait.notify_all();
    // Left behind by a Fermer that could not wait: the state is this
    // thread's to free.
    const bool libérer = abandonné;
    verrou.unlock();
    if (libérer) delete this;
}

void LecteurMidi::Intérieur::Appliquer() {
    Commande c;
    {
        std::lock_guard verrou(m);
        c = {chemin, ouvertures, départs, jouer, fin};
    }
    if (c.fin) return;
    bool réessayer = false;
    if (c.départs != départRéessayé) {
        départRéessayé = c.départs;
        réessayer = sortieMorte;
        sortieMorte = false;
    }
    if (c.ouvertures != ouvertureRendue || réessayer) {
        FermerFlux();
        boucle.reset();
        tramesBoucle = 0;
        ouvertureRendue = c.ouvertures;
        silencieux = false;
        if (sortieMorte)
            silencieux = true;
        else
            Préparer(c.chemin);
        if (Interrompu()) return; // the worker comes back for the newer call
    }
    Synchroniser();
}

// Opens or closes the stream as the window last asked. False once the game is
// silent for good.
bool LecteurMidi::Intérieur::Synchroniser() {
    bool voulu;
    std::uint64_t départ;
    {
        std::lock_guard verrou(m);
        voulu = jouer && !fin;
        départ = départs;
    }
    if (!boucle || silencieux) {
        FermerFlux();
        return false;
    }
    if (!voulu) {
        FermerFlux();
        return true;
    }
    if (fluxOuvert && départ == départJoué) return true;
    FermerFlux();
    départJoué = départ;
    if (OuvrirFlux()) return true;
    sortieMorte = true;
    Silence("aucune sortie son");
    return false;
}

bool LecteurMidi::Intérieur::OuvrirFlux() {
    if (sortie == Sortie::Aucune) {
        std::lock_guard verrou(mFluxVirtuel);
        flux = Flux{boucle.get()};
        fluxVirtuel = true;
        fluxOuvert = true;
        return true;
    }
    flux = Flux{boucle.get()};
    const Fluide& fl = FluideChargé();
    réglagesPilote = fl.new_fluid_settings();
    if (!réglagesPilote) return false;
    fl.fluid_settings_setnum(réglagesPilote, "synth.sample-rate", Fréquence);
    fl.fluid_settings_setint(réglagesPilote, "audio.period-size", TramesParPériode);
    fl.fluid_settings_setint(réglagesPilote, "audio.periods", 2);
    fl.fluid_settings_setint(réglagesPilote, "audio.realtime-prio", 0);
    // An empty role keeps the driver from changing the environment from this
    // thread while the window's thread may be reading it.
    fl.fluid_settings_setstr(réglagesPilote, "audio.pulseaudio.media-role", "");
    // Never JACK: it spends seconds trying to start a server. ALSA only
    // where the machine has a sound card: elsewhere it fills stderr.
    std::error_code ec;
    const bool carte = std::filesystem::exists("/dev/snd", ec);
    for (const char* nom : {"pulseaudio", "alsa"}) {
        if (std::string(nom) == "alsa" && !carte) continue;
        fl.fluid_settings_setstr(réglagesPilote, "audio.driver", nom);
        pilote = fl.new_fluid_audio_driver2(réglagesPilote, &Remplir, &flux);
        if (pilote) break;
    }
    if (!pilote) {
        fl.delete_fluid_settings(réglagesPilote);
        réglagesPilote = nullptr;
        return false;
    }
    fluxOuvert = true;
    return true;
}

void LecteurMidi::Intérieur::FermerFlux() {
    if (sortie == Sortie::Aucune) {
        std::lock_guard verrou(mFluxVirtuel);
        fluxVirtuel = false;
    }
    // Deleting the driver joins its thread: nothing reads the loop after.
    if (pilote) FluideChargé().delete_fluid_audio_driver(pilote);
    pilote = nullptr;
    if (réglagesPilote) FluideChargé().delete_fluid_settings(réglagesPilote);
    réglagesPilote = nullptr;
    fluxOuvert = false;
}

namespace {
// The synthesizer lives only while the tune renders.
struct Synthé {
    fluid_settings_t* réglages = nullptr;
    fluid_synth_t* synthé = nullptr;
    ~Synthé() {
        const Fluide& fl = FluideChargé();
        if (synthé) fl.delete_fluid_synth(synthé);
        if (réglages) fl.delete_fluid_settings(réglages);
        malloc_trim(0);
    }
};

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
    auto rendreJusquÀ = [&](std::size_t cible) {
        while (faites < cible) {
            if (Interrompu()) return false;
            const auto n = std::min(cible - faites, TramesParBloc);
            fl.fluid_synth_write_s16(s.synthé, static_cast<int>(n), b.Début(),
                                     static_cast<int>(2 * faites), 2, b.Début(),
                                     static_cast<int>(2 * faites + 1), 2);
            faites += n;
            b.rendues.store(faites, std::memory_order_release);
            if (!Synchroniser()) return false;
        }
        return true;
    };
    for (const ÉvénementMidi& é : morceau.événements) {
        if (!rendreJusquÀ(é.trame)) return;
        Envoyer(s.synthé, é);
    }
    if (!rendreJusquÀ(b.Trames())) return;

    // Notes still held at the loop point are released, as a player looping
    // the file would; the tail rings until it falls silent.
    fl.fluid_synth_all_notes_off(s.synthé, -1);
    const std::size_t queueMax = std::min(QueueMax, b.Trames());
    std::vector<std::int16_t> queue;
    queue.reserve(2 * queueMax);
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
    b.queue = std::move(queue);
    b.complet.store(true, std::memory_order_release);

    if (std::all_of(b.Début(), b.Fin(), [](std::int16_t v) { return std::abs(v) <= 2; }))
        return Silence("le morceau ne fait entendre aucune note : " + fichier);
    tramesBoucle = b.Trames();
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

LecteurMidi::LecteurMidi(Sortie sortie) : i_(std::make_unique<Intérieur>(sortie)) {}

LecteurMidi::~LecteurMidi() { Fermer(); }

void LecteurMidi::Intérieur::Demander(const std::function<void()>& changement) {
    std::lock_guard verrou(m);
    if (fin) return;
    changement();
    ++demandes;
    ouverturesVues = ouvertures;
    // The thread starts with the first tune, once the game's window is up.
    if (!travailleur.joinable() && ouvertures > 0)
        travailleur = std::thread([this] { Travailler(); });
    changé.notify_all();
}

void LecteurMidi::Ouvrir(const std::string& chemin) {
    if (!i_) return;
    i_->Demander([&] {
        if (i_->ouvertures == 0 || chemin != i_->chemin) {
            i_->chemin = chemin;
            ++i_->ouvertures;
        }
        i_->jouer = true;
        ++i_->départs;
    });
}

void LecteurMidi::Jouer() {
    if (!i_) return;
    i_->Demander([&] {
        i_->jouer = true;
        ++i_->départs;
    });
}

void LecteurMidi::Arrêter() {
    if (!i_) return;
    i_->Demander([&] { i_->jouer = false; });
}

void LecteurMidi::Fermer() {
    if (!i_) return;
    std::unique_lock verrou(i_->m);
    i_->fin = true;
    i_->finVue = true;
    i_->changé.notify_all();
    if (!i_->travailleur.joinable()) return;
    // The worker stops between two blocks of the render and closes the
    // stream at once. A sound server that no longer answers could hold it
    // for ever: the program does not wait for it more than a few seconds,
    // and the worker frees the state itself when it ends.
    if (i_->fait.wait_for(verrou, std::chrono::seconds(3), [&] { return i_->terminé; })) {
        verrou.unlock();
        i_->travailleur.join();
    } else {
        i_->abandonné = true;
        i_->travailleur.detach();
        (void)i_.release(); // the lock is released after, before the worker can free
    }
}

void LecteurMidi::Attendre() {
    if (!i_) return;
    std::unique_lock verrou(i_->m);
    if (!i_->travailleur.joinable()) return;
    i_->fait.wait(verrou, [&] { return i_->traitées == i_->demandes; });
}

// After a worker was left behind, the music is over: silent, no stream.
bool LecteurMidi::Silencieux() const { return !i_ || i_->silencieux; }
bool LecteurMidi::FluxOuvert() const { return i_ && i_->fluxOuvert; }
std::size_t LecteurMidi::TramesBoucle() const { return i_ ? i_->tramesBoucle.load() : 0; }

std::vector<float> LecteurMidi::Rendre(int trames) {
    std::vector<float> gauche(trames), droite(trames), échantillons(2 * std::size_t(trames));
    if (!i_) return échantillons;
    std::lock_guard verrou(i_->mFluxVirtuel);
    if (!i_->fluxVirtuel) return échantillons;
    float* sorties[] = {gauche.data(), droite.data()};
    Remplir(&i_->flux, trames, 0, nullptr, 2, sorties);
    for (int k = 0; k < trames; ++k) {
        échantillons[2 * k] = gauche[k];
        échantillons[2 * k + 1] = droite[k];
    }
    return échantillons;
}

} // namespace tovik
