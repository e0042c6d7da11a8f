// Any bytes as mk.mid: the MIDI reader refuses them with a reason or gives a
// tune the renderer can trust (every event inside the loop, in order, of a
// length the game accepts). The reader is the only code that sees the file's
// bytes before the synthesizer does.
#include "platform/music/morceau_midi.h"

#include <cstdint>
#include <cstdlib>

using namespace tovik;

namespace {
void Exiger(bool condition) {
    if (!condition) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* données, std::size_t taille) {
    constexpr int Fréquence = 44100;
    const LectureMidi l = AnalyserMidi({reinterpret_cast<const char*>(données), taille}, Fréquence);
    if (!l.morceau) {
        Exiger(!l.raison.empty());
        return 0;
    }
    const MorceauMidi& m = *l.morceau;
    Exiger(m.trames >= DuréeMidiMin * Fréquence - 1 && m.trames <= DuréeMidiMax * Fréquence + 1);
    std::uint64_t avant = 0;
    for (const ÉvénementMidi& é : m.événements) {
        Exiger(é.trame >= avant && é.trame <= m.trames);
        Exiger(é.statut >= 0x80 && é.statut < 0xF0 && é.donnée1 < 0x80 && é.donnée2 < 0x80);
        avant = é.trame;
    }
    return 0;
}
