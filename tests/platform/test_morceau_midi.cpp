// The MIDI reader: events timed by the tempo map, and every file it must
// refuse.
#include "platform/music/morceau_midi.h"
#include "tests/platform/midi_test.h"

#include <gtest/gtest.h>

namespace tovik::test {
namespace {

TEST(MorceauMidi, TempsDesÉvénementsSelonLaCarteDesTempos) {
    // Track 0: a tempo change to 240 a minute after two beats. Track 1: a
    // note on after one beat (running status for its note off), a
    // controller after three beats, the end after four.
    const std::string smf =
        Smf({{0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,       // 120 a minute
              0x87, 0x40, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90, // 240 a minute at tick 960
              0x00, 0xFF, 0x2F, 0x00},
             {0x83, 0x60, 0x90, 0x3C, 0x64,    // tick 480: note on
              0x83, 0x60, 0x3C, 0x00,          // tick 960: note off by running status
              0x83, 0x60, 0xB1, 0x07, 0x50,    // tick 1440: channel 2 volume
              0x83, 0x60, 0xFF, 0x2F, 0x00}}); // tick 1920
    const LectureMidi l = AnalyserMidi(smf, 1000);
    ASSERT_TRUE(l.morceau) << l.raison;
    const auto& é = l.morceau->événements;
    ASSERT_EQ(é.size(), 3u);
    EXPECT_EQ(é[0].trame, 500u);
    EXPECT_EQ(é[0].statut, 0x90);
    EXPECT_EQ(é[1].trame, 1000u);
    EXPECT_EQ(é[1].statut, 0x90);
    EXPECT_EQ(é[1].donnée2, 0);
    EXPECT_EQ(é[2].trame, 1250u); // half as long a beat after the change
    EXPECT_EQ(é[2].statut, 0xB1);
    EXPECT_EQ(l.morceau->trames, 1500u);
}

TEST(MorceauMidi, FichiersRefusés) {
    const std::vector<int> note = {0x00, 0x90, 0x3C, 0x64, 0x8F, 0x00, 0x80, 0x3C, 0x00};
    auto avec = [&](std::vector<int> fin) {
        auto p = note;
        p.insert(p.end(), fin.begin(), fin.end());
        return p;
    };
    const std::string bon = Smf({avec(FinDePiste)});
    ASSERT_TRUE(AnalyserMidi(bon, 1000).morceau) << AnalyserMidi(bon, 1000).raison;
    const std::string mk = Lire(MusiqueDuJeu);
    ASSERT_TRUE(AnalyserMidi(mk, 44100).morceau);
    struct Cas {
        const char* nom;
        std::string octets;
    };
    const Cas cas[] = {
        {"vide", ""},
        {"n'importe quoi", std::string(5000, '\x93')},
        {"en-tête seul", bon.substr(0, 14)},
        {"tronqué au milieu d'une piste", bon.substr(0, bon.size() - 3)},
        {"mk.mid tronqué", mk.substr(0, 6000)},
        {"piste sans fin", Smf({note})},
        {"une note de moins d'une seconde",
         Smf({{0x00, 0x90, 0x3C, 0x64, 0x83, 0x60, 0x80, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00}})},
        {"donnée sans statut", Smf({{0x00, 0x3C, 0x64, 0x00, 0xFF, 0x2F, 0x00}})},
        {"donnée de plus de 127", Smf({avec({0x00, 0x90, 0x3C, 0xE4}), FinDePiste})},
        {"longueur variable de cinq octets",
         Smf({{0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0x2F, 0x00}})},
        {"plus de trois minutes",
         Smf({{0x00, 0x90, 0x3C, 0x64, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0x2F, 0x00}})},
        {"format 0 à deux pistes", Smf({avec(FinDePiste), avec(FinDePiste)}, 0)},
        {"format 2", Smf({avec(FinDePiste)}, 2)},
        {"moins de pistes que l'en-tête", Smf({avec(FinDePiste)}).replace(11, 1, "\x02")},
        {"tempo nul",
         Smf({avec({0x00, 0xFF, 0x51, 0x03, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x2F, 0x00})})},
        {"division nulle", Smf({avec(FinDePiste)}, 1, 0)},
        {"message système", Smf({avec({0x00, 0xF2, 0x00, 0x00, 0x00, 0xFF, 0x2F, 0x00})})},
    };
    for (const Cas& c : cas) {
        const LectureMidi l = AnalyserMidi(c.octets, 1000);
        EXPECT_FALSE(l.morceau) << c.nom;
        EXPECT_FALSE(l.raison.empty()) << c.nom;
    }
}

} // namespace
} // namespace tovik::test
