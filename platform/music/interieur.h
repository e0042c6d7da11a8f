// The music player's inside, shared by its files: the worker thread and its
// commands (lecteur_midi.cpp), the render (rendu.cpp).
#pragma once

#include "platform/music/flux.h"
#include "platform/music/lecteur_midi.h"

#include <fluidsynth.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace tovik {

using musique::Boucle;
using musique::Flux;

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

} // namespace tovik
