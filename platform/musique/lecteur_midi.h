// The background music: one General MIDI synthesizer for the whole run,
// playing a MIDI file in a loop. Without a soundfont, a sound device or a
// playable file, the game plays silently and says so once on stderr.
#pragma once

#include <string>
#include <vector>

struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_player_t;
struct _fluid_audio_driver_t;

namespace tovik {

class LecteurMidi {
  public:
    enum class Sortie { CarteSon, Aucune };

    // Sortie::Aucune makes no sound: the music is only rendered on demand
    // with Rendre (to prove it plays on a machine without sound).
    explicit LecteurMidi(Sortie sortie = Sortie::CarteSon);
    ~LecteurMidi();
    LecteurMidi(const LecteurMidi&) = delete;
    LecteurMidi& operator=(const LecteurMidi&) = delete;

    // Opens a file and plays it in a loop without end, from its start;
    // whatever played before stops. False when it cannot be played.
    bool Ouvrir(const std::string& chemin);
    // Plays the open file again from its start.
    void Jouer();
    void Arrêter();

    // Renders the next frames of the music as interleaved stereo samples.
    std::vector<float> Rendre(int trames);

    bool Silencieux() const { return silencieux_; }

    // The soundfont: $TOVIK_SOUNDFONT, else the usual Debian places.
    static std::string TrouverSoundfont();

  private:
    bool Prêt();
    void Silence(const std::string& raison);

    Sortie sortie_;
    bool essayé_ = false;
    bool silencieux_ = false;
    bool signalé_ = false;
    _fluid_hashtable_t* réglages_ = nullptr;
    _fluid_synth_t* synthé_ = nullptr;
    _fluid_player_t* lecteur_ = nullptr;
    _fluid_audio_driver_t* pilote_ = nullptr;
};

} // namespace tovik
