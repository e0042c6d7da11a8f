// A Standard MIDI File read in full, and checked byte by byte, before the
// synthesizer sees any of it: a truncated or broken file is refused here
// rather than left to a sequencer that trusts the file's lengths.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovik {

// One channel message (note, controller, program, pressure, pitch bend) at
// the frame where it plays. Tempo changes are already folded into the frames.
struct ÉvénementMidi {
    std::uint64_t trame = 0;
    std::uint8_t statut = 0;
    std::uint8_t donnée1 = 0;
    std::uint8_t donnée2 = 0;
};

struct MorceauMidi {
    std::vector<ÉvénementMidi> événements; // in playing order
    std::uint64_t trames = 0;              // the loop's length: the last track's end
};

struct LectureMidi {
    std::optional<MorceauMidi> morceau;
    std::string raison; // why there is no morceau, in French, for the player
};

// Bounds of what the game loops: the tune lives in memory as samples, so a
// long one would cost its length in memory, and a loop shorter than a second
// is a click, not music.
inline constexpr std::size_t TailleMidiMax = 1 << 20;
inline constexpr double DuréeMidiMin = 1.0;
inline constexpr double DuréeMidiMax = 180.0;

// Formats 0 and 1. Running status, SysEx and meta events are understood;
// anything the format does not allow is a refusal, never a guess.
LectureMidi AnalyserMidi(std::string_view octets, int fréquence);
// Reads the file first: missing, a folder, unreadable, empty or too big are
// refusals too.
LectureMidi LireFichierMidi(const std::string& chemin, int fréquence);

} // namespace tovik
