// The background music. The tune is a loop that never changes, so it is
// rendered once to samples on a worker thread, the synthesizer and its
// soundfont are freed, and the samples are streamed in a loop: playing costs
// what streaming a sound file costs. "Stopped" closes the sound stream.
// Without a soundfont, a sound output or a playable file, the game plays
// silently and says so once on stderr.
//
// The music commands return at once: the worker opens, renders and closes;
// the window's thread never waits for the synthesizer or the sound server
// while the game runs. Only the end of the program waits for the worker to
// close the stream, and for at most 3 s (a sound server that no longer
// answers is left behind).
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tovik {

class LecteurMidi {
  public:
    enum class Sortie { CarteSon, Aucune };

    // 16-bit stereo at 44.1 kHz: the loop of the game's tune is 60 s, 10 MiB.
    static constexpr int Fréquence = 44100;

    // Sortie::Aucune makes no sound: the stream is pulled with Rendre, as a
    // sound server would pull it (to test the loop on a machine without sound).
    explicit LecteurMidi(Sortie sortie = Sortie::CarteSon);
    // Closes the stream and stops the worker, even in the middle of a render.
    ~LecteurMidi();
    LecteurMidi(const LecteurMidi&) = delete;
    LecteurMidi& operator=(const LecteurMidi&) = delete;

    // Plays a file in a loop from its start. A file already rendered is not
    // rendered again; another file replaces it.
    void Ouvrir(const std::string& chemin);
    // Opens the stream again, from the start of the tune. Where no sound
    // output could be opened before, it is tried again (and the tune
    // rendered again): the sound server may be back.
    void Jouer();
    // Closes the stream.
    void Arrêter();
    // What the destructor does; nothing plays afterwards.
    void Fermer();

    // Waits until the worker has carried out every call so far and the
    // render is over (tests and benchmarks).
    void Attendre();
    bool Silencieux() const;
    bool FluxOuvert() const;
    // Frames of the rendered loop, 0 while none is complete.
    std::size_t TramesBoucle() const;

    // Sortie::Aucune: the next frames of the open stream, interleaved stereo;
    // silence when the stream is closed.
    std::vector<float> Rendre(int trames);

    // The soundfont: $TOVIK_SOUNDFONT, else the usual Debian places.
    static std::string TrouverSoundfont();

  private:
    struct Intérieur;
    std::unique_ptr<Intérieur> i_;
};

} // namespace tovik
