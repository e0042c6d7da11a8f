// Writes the music as the game renders it (one pass of the loop, 16-bit
// stereo WAV), for bench/musique.sh to stream with paplay: the floor of what
// playing the tune can cost.
// Usage: tovik-render-wav FICHIER.mid SORTIE.wav
#include "platform/music/lecteur_midi.h"
#include "tools/options/options.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    tovik::outils::LigneDeCommande ligne("tovik-render-wav",
                                         "tovik-render-wav FICHIER.mid SORTIE.wav",
                                         tovik::outils::Langue::Français);
    // Lire failing, or any count of free arguments but two, ends through Refuser.
    if (!ligne.Lire(argc, argv)) return ligne.Refuser();
    if (ligne.Libres().size() != 2) return ligne.Refuser(ligne.ArgumentsIncomplets());
    const std::string& midi = ligne.Libres()[0];
    const std::string& wav = ligne.Libres()[1];
    tovik::LecteurMidi lecteur(tovik::LecteurMidi::Sortie::Aucune);
    lecteur.Ouvrir(midi);
    lecteur.Attendre();
    // A file that yields no sound writes nothing and exits with 1.
    if (lecteur.Silencieux()) {
        std::fprintf(stderr, "tovik-render-wav: pas de musique à rendre dans %s\n", midi.c_str());
        return 1;
    }
    // One pass of the loop, as interleaved 16-bit stereo: each sample takes two bytes.
    const auto échantillons = lecteur.Rendre(static_cast<int>(lecteur.TramesBoucle()));
    std::ofstream f(wav, std::ios::binary);
    // Writes v little-endian in octets bytes: mot(16, 4) puts 10 00 00 00.
    auto mot = [&f](std::uint32_t v, int octets) {
        for (int k = 0; k < octets; ++k) f.put(char((v >> (8 * k)) & 0xFF));
    };
    const std::uint32_t taille = static_cast<std::uint32_t>(échantillons.size() * 2);
    const std::uint32_t fréquence = tovik::LecteurMidi::Fréquence;
    f << "RIFF";
    // 36 is the header after this field: "WAVE" (4), the fmt chunk with its header (24) and the
    // data header (8).
    mot(36 + taille, 4);
    f << "WAVEfmt ";
    mot(16, 4);
    mot(1, 2); // PCM
    mot(2, 2);
    mot(fréquence, 4);
    // Bytes per second: two channels of two bytes per frame; the block size below is the same 4.
    mot(fréquence * 4, 4);
    mot(4, 2);
    mot(16, 2);
    f << "data";
    mot(taille, 4);
    // With the scale of 32768, 1.0 clamps to 32767 and -1.0 gives -32768; the unsigned cast keeps
    // the two's-complement bits.
    for (float x : échantillons)
        mot(static_cast<std::uint16_t>(static_cast<std::int16_t>(
                std::lround(std::clamp(x * 32768.0f, -32768.0f, 32767.0f)))),
            2);
    // The stream is checked once, after every write, so a failed open or any failed write is
    // reported.
    if (f) return 0;
    std::fprintf(stderr, "tovik-render-wav: %s ne peut pas être écrit\n", wav.c_str());
    return 1;
}
