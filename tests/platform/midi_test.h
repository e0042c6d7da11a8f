// What the music's tests share: the game's own tune, and Standard MIDI Files
// written byte for byte.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tovik::test {

inline const std::string MusiqueDuJeu = std::string(TOVIK_ASSETS) + "/mk.mid";

inline std::string Lire(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// A Standard MIDI File from its tracks' event bytes (deltas included).
inline std::string Smf(const std::vector<std::vector<int>>& pistes, int format = 1,
                       int division = 480) {
    std::string s = "MThd";
    auto mot = [&s](std::uint32_t v, int n) {
        for (int k = n - 1; k >= 0; --k) s += char((v >> (8 * k)) & 0xFF);
    };
    mot(6, 4);
    mot(format, 2);
    mot(pistes.size(), 2);
    mot(division, 2);
    for (const auto& p : pistes) {
        s += "MTrk";
        mot(p.size(), 4);
        for (int o : p) s += char(o);
    }
    return s;
}
// 0x83 0x60 is a delta of 480 ticks: a beat, half a second at 120 a minute.
inline const std::vector<int> FinDePiste = {0x00, 0xFF, 0x2F, 0x00};

} // namespace tovik::test
