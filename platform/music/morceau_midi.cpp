/*
 * Turns the bytes of a Standard MIDI File into channel messages timed in output frames, refusing
 * anything malformed by throwing Refus. Curseur keeps every read inside one chunk. LirePiste
 * decodes one track's events and tempo changes. Analyser reads the header and each MTrk chunk,
 * merges the tracks by tick, and converts ticks to seconds through the tempo map, then to frames.
 * The two public functions catch Refus and hand its reason back in LectureMidi.
 */
#include "platform/music/morceau_midi.h"

#include "platform/erreurs.h"
#include "platform/lecture_fichier.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace tovik {

namespace {

// Thrown for every malformed input and caught only in AnalyserMidi, where its text becomes
// LectureMidi::raison.
struct Refus {
    std::string raison;
};

// Reads bytes inside one chunk; running past its end is a refusal.
class Curseur {
  public:
    Curseur(std::string_view octets) : octets_(octets) {}
    bool Fini() const { return i_ >= octets_.size(); }
    // Cannot wrap below zero: Octet and Octets never move i_ past the end.
    std::size_t Reste() const { return octets_.size() - i_; }
    std::uint8_t Octet() {
        if (Fini()) throw Refus{"piste tronquée"};
        return static_cast<std::uint8_t>(octets_[i_++]);
    }
    // Big-endian: with n = 4, the bytes 00 00 01 E0 give 480.
    std::uint32_t Mot(int n) {
        std::uint32_t v = 0;
        for (int k = 0; k < n; ++k) v = (v << 8) | Octet();
        return v;
    }
    // A variable-length quantity: at most four bytes, 28 bits.
    std::uint32_t Variable() {
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k) {
            const std::uint8_t o = Octet();
            v = (v << 7) | (o & 0x7F);
            if (!(o & 0x80)) return v;
        }
        throw Refus{"longueur variable invalide"};
    }
    std::string_view Octets(std::size_t n) {
        if (n > Reste()) throw Refus{"piste tronquée"};
        const auto s = octets_.substr(i_, n);
        i_ += n;
        return s;
    }

  private:
    std::string_view octets_;
    std::size_t i_ = 0;
};

struct Brut {
    std::uint64_t tic;
    int piste;
    ÉvénementMidi événement;
};

struct Tempo {
    std::uint64_t tic;
    std::uint32_t microsecondesParNoire;
};

// One track: its channel messages and tempo changes, and the tick of its end.
std::uint64_t LirePiste(std::string_view octets, int piste, std::vector<Brut>& sortie,
                        std::vector<Tempo>& tempos) {
    Curseur c(octets);
    std::uint64_t tic = 0;
    std::uint8_t courant = 0; // running status
    // Ends only at the end-of-track meta event, or by a throw once the bytes run out.
    while (true) {
        tic += c.Variable();
        std::uint8_t statut = c.Octet();
        std::uint8_t premier = 0;
        bool donnéeLue = false;
        // Running status: a data byte here reuses the last channel status. SysEx and meta events
        // clear that status, so data after them is refused.
        if (statut < 0x80) {
            if (!courant) throw Refus{"donnée sans statut"};
            premier = statut;
            donnéeLue = true;
            statut = courant;
        }
        if (statut < 0xF0) {
            courant = statut;
            // Program change and channel pressure carry one data byte; every other channel message
            // carries two.
            const bool deux = (statut & 0xF0) != 0xC0 && (statut & 0xF0) != 0xD0;
            ÉvénementMidi é;
            é.statut = statut;
            é.donnée1 = donnéeLue ? premier : c.Octet();
            é.donnée2 = deux ? c.Octet() : 0;
            if (é.donnée1 & 0x80 || é.donnée2 & 0x80) throw Refus{"donnée hors limites"};
            sortie.push_back({tic, piste, é});
        } else if (statut == 0xF0 || statut == 0xF7) {
            courant = 0;
            c.Octets(c.Variable()); // SysEx: nothing the game's music needs
        } else if (statut == 0xFF) {
            courant = 0;
            const std::uint8_t genre = c.Octet();
            const std::string_view données = c.Octets(c.Variable());
            if (genre == 0x2F) return tic; // what follows the end is ignored
            if (genre == 0x51) {
                if (données.size() != 3) throw Refus{"tempo invalide"};
                // Big-endian microseconds per quarter note. Zero is refused because it would make
                // every later tick take no time.
                const std::uint32_t t = (std::uint32_t(std::uint8_t(données[0])) << 16) |
                                        (std::uint32_t(std::uint8_t(données[1])) << 8) |
                                        std::uint8_t(données[2]);
                if (t == 0) throw Refus{"tempo nul"};
                tempos.push_back({tic, t});
            }
        } else {
            throw Refus{"message système interdit dans un fichier"};
        }
    }
}

MorceauMidi Analyser(std::string_view octets, int fréquence) {
    Curseur fichier(octets);
    // Fourteen bytes is the smallest header: "MThd", a 4-byte length, and three 2-byte fields. A
    // longer header is accepted, and its extra bytes are ignored.
    if (octets.size() < 14 || octets.substr(0, 4) != "MThd") throw Refus{"pas un fichier MIDI"};
    fichier.Octets(4);
    const std::uint32_t longueurEnTête = fichier.Mot(4);
    if (longueurEnTête < 6) throw Refus{"en-tête invalide"};
    Curseur enTête(fichier.Octets(longueurEnTête));
    const unsigned format = enTête.Mot(2);
    const unsigned nbPistes = enTête.Mot(2);
    const unsigned division = enTête.Mot(2);
    if (format > 1) throw Refus{"format MIDI non pris en charge"};
    if (nbPistes == 0 || (format == 0 && nbPistes != 1)) throw Refus{"nombre de pistes invalide"};
    if (division == 0) throw Refus{"division invalide"};

    std::vector<Brut> bruts;
    std::vector<Tempo> tempos;
    std::uint64_t fin = 0;
    unsigned lues = 0;
    // Only MTrk chunks count toward nbPistes, so unknown chunks are skipped without ending the
    // loop.
    while (lues < nbPistes) {
        if (fichier.Reste() < 8) throw Refus{"fichier tronqué"};
        const std::string_view genre = fichier.Octets(4);
        const std::uint32_t longueur = fichier.Mot(4);
        if (longueur > fichier.Reste()) throw Refus{"fichier tronqué"};
        const std::string_view contenu = fichier.Octets(longueur);
        if (genre != "MTrk") continue; // chunks of other kinds are skipped
        // The loop's length is the latest end among all tracks, so every event tick is at or below
        // fin.
        fin = std::max(fin, LirePiste(contenu, static_cast<int>(lues), bruts, tempos));
        ++lues;
    }

    // Stable sorts keep file order among entries with equal ticks: tempos stay in track order, so
    // the last one read applies, and ties among events go to the lower track.
    std::stable_sort(tempos.begin(), tempos.end(),
                     [](const Tempo& a, const Tempo& b) { return a.tic < b.tic; });
    std::stable_sort(bruts.begin(), bruts.end(), [](const Brut& a, const Brut& b) {
        return a.tic != b.tic ? a.tic < b.tic : a.piste < b.piste;
    });
    const bool smpte = division & 0x8000;
    // In SMPTE division the high byte is minus the frames per second and the low byte is ticks per
    // frame. For 0xE728, 0xE7 is -25, giving 25 fps at 40 ticks each, so 1 ms per tick.
    const int images = -static_cast<std::int8_t>(division >> 8), parImage = division & 0xFF;
    if (smpte && (images <= 0 || parImage == 0)) throw Refus{"division invalide"};
    // Ticks to seconds through the tempo map, asked in increasing order.
    std::size_t prochain = 0;
    std::uint64_t depuis = 0;
    double àDepuis = 0;
    // SMPTE time has a fixed number of ticks a second and no tempo; otherwise
    // 120 beats a minute until told.
    double parTic = smpte ? 1.0 / (double(images) * parImage) : 500000.0 / 1e6 / division;
    // Ticks must be asked for in non-decreasing order, since prochain, depuis and àDepuis only
    // move forward. Example with division 480 and a tempo of 1000000 at tick 960: tick 1440 gives
    // 960 × 0.5/480 = 1.0 s, plus 480 / 480 = 2.0 s.
    auto secondes = [&](std::uint64_t tic) {
        if (!smpte)
            for (; prochain < tempos.size() && tempos[prochain].tic < tic; ++prochain) {
                àDepuis += double(tempos[prochain].tic - depuis) * parTic;
                depuis = tempos[prochain].tic;
                parTic = tempos[prochain].microsecondesParNoire / 1e6 / division;
            }
        return àDepuis + double(tic - depuis) * parTic;
    };

    MorceauMidi m;
    m.événements.reserve(bruts.size());
    for (Brut& b : bruts) {
        const double s = secondes(b.tic);
        if (!(s <= DuréeMidiMax)) throw Refus{"morceau trop long"};
        // Seconds times the sample rate, rounded: 2.0 s at 44100 Hz is frame 88200.
        b.événement.trame = static_cast<std::uint64_t>(std::llround(s * fréquence));
        m.événements.push_back(b.événement);
    }
    const double durée = secondes(fin);
    if (!(durée <= DuréeMidiMax)) throw Refus{"morceau trop long"};
    if (durée < DuréeMidiMin) throw Refus{"morceau trop court pour une boucle"};
    m.trames = static_cast<std::uint64_t>(std::llround(durée * fréquence));
    // Keeps every event within the loop, so the render never aims past the last frame.
    for (ÉvénementMidi& é : m.événements) é.trame = std::min(é.trame, m.trames);
    return m;
}

} // namespace

// Only Refus is caught; any other exception leaves this function.
LectureMidi AnalyserMidi(std::string_view octets, int fréquence) {
    LectureMidi l;
    try {
        l.morceau = Analyser(octets, fréquence);
    } catch (const Refus& r) {
        l.raison = r.raison;
    }
    return l;
}

LectureMidi LireFichierMidi(const std::string& chemin, int fréquence) {
    LectureMidi l;
    std::string octets;
    // The game's own file checks: a FIFO or a device in its place is refused
    // before anything waits on it, and the reason says what it is.
    try {
        // Errors from reading the file are reported as they are; the path is appended only to
        // parse refusals below.
        octets = LireFichierOrdinaire(chemin, {TailleMidiMax, AuDelà::Refuser});
    } catch (const ErreurFichier& e) {
        l.raison = e.what();
        return l;
    }
    l = AnalyserMidi(octets, fréquence);
    if (!l.morceau) l.raison += " : " + chemin;
    return l;
}

} // namespace tovik
