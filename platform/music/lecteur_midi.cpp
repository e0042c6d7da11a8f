#include "platform/music/lecteur_midi.h"

#include "platform/music/fluidsynth.h"
#include "platform/music/interieur.h"

#include <fluidsynth.h>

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

using musique::Fluide;
using musique::FluideChargé;
using musique::Remplir;
using musique::TramesParPériode;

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
