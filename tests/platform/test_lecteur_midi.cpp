// The background music's player: the loop rendered once and streamed, the
// stream opened and closed by the music commands, and the silence that any
// bad file gives. The loop is pulled without a sound card (Sortie::Aucune);
// a private PulseAudio server on a null sink checks the real stream.
#include "platform/music/lecteur_midi.h"
#include "platform/music/morceau_midi.h"
#include "tests/banc.h"
#include "tests/platform/midi_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace tovik::test {
namespace {

constexpr int Seconde = LecteurMidi::Fréquence;

double Rms(const float* s, std::size_t n) {
    double somme = 0;
    for (std::size_t i = 0; i < n; ++i) somme += double(s[i]) * s[i];
    return n == 0 ? 0 : std::sqrt(somme / n);
}
double Rms(const std::vector<float>& s) { return Rms(s.data(), s.size()); }

class ÉcouteStderr {
  public:
    ÉcouteStderr() { testing::internal::CaptureStderr(); }
    std::string Lignes() {
        if (!fini_) texte_ = testing::internal::GetCapturedStderr();
        fini_ = true;
        return texte_;
    }
    ~ÉcouteStderr() { Lignes(); }

  private:
    bool fini_ = false;
    std::string texte_;
};
long NbLignes(const std::string& s) { return std::count(s.begin(), s.end(), '\n'); }

bool BanqueDeSons() { return !LecteurMidi::TrouverSoundfont().empty(); }

// ---- The loop, pulled as a sound server would ----------------------------

TEST(Musique, MkMidRenduUneFoisSonneEtRepartDuDébut) {
    if (!BanqueDeSons()) GTEST_SKIP() << "pas de banque de sons";
    LecteurMidi lecteur(LecteurMidi::Sortie::Aucune);
    lecteur.Ouvrir(MusiqueDuJeu);
    lecteur.Attendre();
    ASSERT_FALSE(lecteur.Silencieux());
    EXPECT_TRUE(lecteur.FluxOuvert());
    // The whole tune: 32 bars at 128 a minute.
    EXPECT_EQ(lecteur.TramesBoucle(), std::size_t(60 * Seconde));
    const auto tour = lecteur.Rendre(60 * Seconde);
    for (int s = 0; s < 60; ++s)
        EXPECT_GT(Rms(tour.data() + 2 * s * Seconde, 2 * Seconde), 0.005) << "seconde " << s;
    EXPECT_LT(*std::max_element(tour.begin(), tour.end(),
                                [](float a, float b) { return std::fabs(a) < std::fabs(b); }),
              1.0f); // no clipping

    // Stop, start, stop: the stream closes, and opens again from the start.
    lecteur.Arrêter();
    lecteur.Attendre();
    EXPECT_FALSE(lecteur.FluxOuvert());
    EXPECT_EQ(Rms(lecteur.Rendre(Seconde)), 0.0);
    lecteur.Jouer();
    lecteur.Attendre();
    EXPECT_TRUE(lecteur.FluxOuvert());
    const auto reprise = lecteur.Rendre(Seconde);
    EXPECT_TRUE(std::equal(reprise.begin(), reprise.end(), tour.begin()));
    lecteur.Arrêter();
    lecteur.Attendre();
    EXPECT_FALSE(lecteur.FluxOuvert());

    // A new game opens the same file: no second render, the tune restarts.
    lecteur.Ouvrir(MusiqueDuJeu);
    lecteur.Attendre();
    EXPECT_TRUE(lecteur.FluxOuvert());
    const auto encore = lecteur.Rendre(Seconde);
    EXPECT_TRUE(std::equal(encore.begin(), encore.end(), tour.begin()));
}

TEST(Musique, LaBoucleSeRejointSansTrou) {
    if (!BanqueDeSons()) GTEST_SKIP() << "pas de banque de sons";
    // Two seconds: an organ held from the start to the loop point, and a
    // piano struck after one second that is still ringing at the loop point.
    DossierTemporaire d;
    ÉcrireFichier(d.Fichier("boucle.mid"),
                  Smf({{0x00, 0xC0, 0x10, 0x00, 0xC1, 0x00,                   // organ, piano
                        0x00, 0x90, 0x39, 0x50,                               // organ on
                        0x87, 0x40, 0x91, 0x45, 0x70,                         // piano at 1 s
                        0x87, 0x40, 0x80, 0x39, 0x00, 0x00, 0x81, 0x45, 0x00, // both off at 2 s
                        0x00, 0xFF, 0x2F, 0x00}}));
    LecteurMidi lecteur(LecteurMidi::Sortie::Aucune);
    lecteur.Ouvrir(d.Fichier("boucle.mid"));
    lecteur.Attendre();
    ASSERT_FALSE(lecteur.Silencieux());
    ASSERT_EQ(lecteur.TramesBoucle(), std::size_t(2 * Seconde));
    const auto trois = lecteur.Rendre(6 * Seconde);
    const double moyenne = Rms(trois);
    ASSERT_GT(moyenne, 0.01);
    // Every 5 ms holds sound, across both joins too.
    const int fenêtre = Seconde / 200;
    for (std::size_t t = 0; t + fenêtre <= trois.size() / 2; t += fenêtre)
        ASSERT_GT(Rms(trois.data() + 2 * t, 2 * fenêtre), 0.25 * moyenne) << "trame " << t;
    // What rang on at the loop point (the piano's release, the reverb) is
    // heard at the start of the next pass, and of every pass after.
    const int début = Seconde / 10;
    std::vector<float> queue(2 * début);
    for (int i = 0; i < 2 * début; ++i) queue[i] = trois[4 * Seconde + i] - trois[i];
    EXPECT_GT(Rms(queue), 0.002);
    EXPECT_TRUE(std::equal(trois.begin() + 4 * Seconde, trois.begin() + 8 * Seconde,
                           trois.begin() + 8 * Seconde));
}

TEST(Musique, ArrêterPendantLeRenduPuisDémarrer) {
    if (!BanqueDeSons()) GTEST_SKIP() << "pas de banque de sons";
    LecteurMidi lecteur(LecteurMidi::Sortie::Aucune);
    lecteur.Ouvrir(MusiqueDuJeu);
    lecteur.Arrêter();
    lecteur.Attendre();
    EXPECT_FALSE(lecteur.FluxOuvert());
    EXPECT_EQ(lecteur.TramesBoucle(), std::size_t(60 * Seconde)); // rendered all the same
    lecteur.Jouer();
    lecteur.Arrêter();
    lecteur.Jouer();
    lecteur.Attendre();
    EXPECT_TRUE(lecteur.FluxOuvert());
    EXPECT_GT(Rms(lecteur.Rendre(2 * Seconde)), 0.005);
}

TEST(Musique, QuitterPendantLeRenduTermineAussitôt) {
    if (!BanqueDeSons()) GTEST_SKIP() << "pas de banque de sons";
    for (int attente_ms : {0, 1, 5, 20}) {
        LecteurMidi lecteur(LecteurMidi::Sortie::Aucune);
        lecteur.Ouvrir(MusiqueDuJeu);
        std::this_thread::sleep_for(std::chrono::milliseconds(attente_ms));
        lecteur.Fermer(); // joins the worker: a hang here is the fault
        EXPECT_FALSE(lecteur.FluxOuvert());
        lecteur.Jouer(); // after the end, nothing happens
        lecteur.Attendre();
        EXPECT_FALSE(lecteur.FluxOuvert());
    }
}

// ---- Bad files: silence, one line on stderr, never a crash ----------------

struct FichierAbîmé {
    const char* nom;
    std::function<void(const std::string& chemin)> créer;
};

std::vector<FichierAbîmé> FichiersAbîmés() {
    auto contenu = [](std::string octets) {
        return [octets](const std::string& c) { ÉcrireFichier(c, octets); };
    };
    std::string énorme = Smf({FinDePiste});
    énorme.resize(TailleMidiMax + 10, '\0');
    return {
        {"absent", [](const std::string&) {}},
        {"vide", contenu("")},
        {"n'importe quoi", contenu("MThd pas vraiment de la musique")},
        {"mk.mid tronqué", contenu(Lire(MusiqueDuJeu).substr(0, 6000))},
        {"une seule note",
         contenu(Smf({{0x00, 0x90, 0x3C, 0x64, 0x60, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00}}, 0, 96))},
        {"un fichier énorme", contenu(énorme)},
        {"deux secondes sans une note",
         contenu(Smf({{0x00, 0xB0, 0x07, 0x64, 0x8F, 0x00, 0xFF, 0x2F, 0x00}}))},
        {"un dossier", [](const std::string& c) { std::filesystem::create_directory(c); }},
    };
}

void VérifierSilence(LecteurMidi::Sortie sortie, const std::function<void()>& aprèsChaque = {}) {
    for (const FichierAbîmé& f : FichiersAbîmés()) {
        SCOPED_TRACE(f.nom);
        DossierTemporaire d;
        const std::string chemin = d.Fichier("mk.mid");
        f.créer(chemin);
        ÉcouteStderr stderr_;
        {
            LecteurMidi lecteur(sortie);
            lecteur.Ouvrir(chemin);
            lecteur.Jouer();
            lecteur.Attendre();
            EXPECT_TRUE(lecteur.Silencieux());
            EXPECT_FALSE(lecteur.FluxOuvert());
            lecteur.Arrêter();
            lecteur.Ouvrir(chemin); // a new game
            lecteur.Jouer();
            lecteur.Attendre();
            EXPECT_FALSE(lecteur.FluxOuvert());
            EXPECT_EQ(Rms(lecteur.Rendre(Seconde / 10)), 0.0);
            if (aprèsChaque) aprèsChaque();
        }
        const std::string lignes = stderr_.Lignes();
        EXPECT_EQ(NbLignes(lignes), 1) << lignes;
        EXPECT_NE(lignes.find("pas de musique"), std::string::npos) << lignes;
    }
}

TEST(Musique, FichierAbîméSilencieuxUneLigneSurStderr) {
    if (!BanqueDeSons()) GTEST_SKIP() << "pas de banque de sons";
    VérifierSilence(LecteurMidi::Sortie::Aucune);
}

TEST(Musique, UnBonFichierAprèsUnMauvaisJoue) {
    if (!BanqueDeSons()) GTEST_SKIP() << "pas de banque de sons";
    DossierTemporaire d;
    ÉcouteStderr stderr_;
    LecteurMidi lecteur(LecteurMidi::Sortie::Aucune);
    lecteur.Ouvrir(d.Fichier("absent.mid"));
    lecteur.Ouvrir(MusiqueDuJeu); // replaces it while it is looked at
    lecteur.Attendre();
    EXPECT_FALSE(lecteur.Silencieux());
    EXPECT_GT(Rms(lecteur.Rendre(2 * Seconde)), 0.005);
}

TEST(Musique, SansBanqueDeSonsSilencieux) {
    setenv("TOVIK_SOUNDFONT", "/nulle/part.sf2", 1);
    ÉcouteStderr stderr_;
    LecteurMidi lecteur(LecteurMidi::Sortie::Aucune);
    lecteur.Ouvrir(MusiqueDuJeu);
    lecteur.Ouvrir(MusiqueDuJeu + ".autre");
    lecteur.Jouer();
    lecteur.Attendre();
    unsetenv("TOVIK_SOUNDFONT");
    EXPECT_TRUE(lecteur.Silencieux());
    EXPECT_FALSE(lecteur.FluxOuvert());
    EXPECT_EQ(NbLignes(stderr_.Lignes()), 1) << stderr_.Lignes();
}

TEST(Musique, SansSortieSonLeJeuEstSilencieuxSansBloquer) {
    if (std::filesystem::exists("/dev/snd")) GTEST_SKIP() << "cette machine a une carte son";
    if (!BanqueDeSons()) GTEST_SKIP() << "pas de banque de sons";
    setenv("PULSE_SERVER", "unix:/nulle/part", 1);
    ÉcouteStderr stderr_;
    LecteurMidi lecteur(LecteurMidi::Sortie::CarteSon);
    lecteur.Ouvrir(MusiqueDuJeu);
    lecteur.Jouer();
    lecteur.Arrêter();
    lecteur.Ouvrir(MusiqueDuJeu);
    lecteur.Attendre();
    unsetenv("PULSE_SERVER");
    EXPECT_TRUE(lecteur.Silencieux());
    EXPECT_FALSE(lecteur.FluxOuvert());
    EXPECT_EQ(lecteur.TramesBoucle(), 0u); // nothing rendered for nobody
    EXPECT_EQ(NbLignes(stderr_.Lignes()), 1) << stderr_.Lignes();
}

// ---- A real sound server: a private PulseAudio playing into a null sink ---

class ServeurPulse {
  public:
    ServeurPulse() {
        if (Exécuter("for c in pulseaudio pactl parec; do command -v $c; done | wc -l").texte !=
            "3\n")
            return;
        dossier_ = d_.Fichier("run");
        std::filesystem::create_directory(dossier_);
        std::filesystem::permissions(dossier_, std::filesystem::perms::owner_all);
        ancien_ = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
        setenv("XDG_RUNTIME_DIR", dossier_.c_str(), 1);
        unsetenv("PULSE_SERVER");
        const char* argv[] = {"pulseaudio",
                              "-n",
                              "--exit-idle-time=-1",
                              "--daemonize=no",
                              "--disallow-exit",
                              "--log-target=stderr",
                              "--log-level=0",
                              "-L",
                              "module-null-sink sink_name=nul",
                              "-L",
                              "module-native-protocol-unix auth-anonymous=1",
                              nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&pid_, "pulseaudio", &actions, nullptr, const_cast<char**>(argv),
                         environ) != 0)
            pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        for (int i = 0; pid_ && i < 100 && !Prêt(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ~ServeurPulse() {
        if (pid_) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (!dossier_.empty()) {
            if (ancien_.empty())
                unsetenv("XDG_RUNTIME_DIR");
            else
                setenv("XDG_RUNTIME_DIR", ancien_.c_str(), 1);
        }
    }
    bool Prêt() const {
        return pid_ && Exécuter("pactl list short sinks 2>/dev/null").texte.find("nul") !=
                           std::string::npos;
    }
    int NbFlux() const {
        return static_cast<int>(
            NbLignes(Exécuter("pactl list short sink-inputs 2>/dev/null").texte));
    }
    // What the sink plays for a little while, as interleaved 16-bit stereo.
    double RmsÉcouté(double secondes) const {
        const std::string octets =
            Exécuter("timeout " + std::to_string(secondes) +
                     " parec --latency-msec=50 -d nul.monitor --format=s16le --rate=44100"
                     " --channels=2 2>/dev/null")
                .texte;
        // Without a short latency parec hands over nothing for its first two
        // seconds, and an empty recording would be blamed on the music.
        EXPECT_GT(octets.size(), 4 * 44100 * secondes / 2) << "parec n'a presque rien enregistré";
        std::vector<float> s(octets.size() / 2);
        for (std::size_t i = 0; i < s.size(); ++i)
            s[i] =
                std::int16_t(std::uint8_t(octets[2 * i]) | (std::uint8_t(octets[2 * i + 1]) << 8)) /
                32768.0f;
        return Rms(s);
    }

  private:
    DossierTemporaire d_;
    std::string dossier_, ancien_;
    pid_t pid_ = 0;
};

// Sink inputs come and go a moment after the client asks.
bool Devient(const std::function<bool()>& condition) {
    for (int i = 0; i < 40; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

TEST(MusiqueAvecServeurDeSon, LeFluxSuitLesCommandes) {
    if (!BanqueDeSons()) GTEST_SKIP() << "pas de banque de sons";
    ServeurPulse serveur;
    if (!serveur.Prêt()) GTEST_SKIP() << "pas de serveur PulseAudio privé";
    {
        LecteurMidi lecteur(LecteurMidi::Sortie::CarteSon);
        lecteur.Ouvrir(MusiqueDuJeu);
        lecteur.Attendre();
        ASSERT_FALSE(lecteur.Silencieux());
        EXPECT_TRUE(Devient([&] { return serveur.NbFlux() == 1; }));
        // Heard on the server: the first notes reach the sink's monitor about a
        // second after the stream opens (two driver periods and the sink's own
        // latency), so a shorter listen may hear only silence.
        EXPECT_GT(serveur.RmsÉcouté(3.0), 0.005);
        for (int tour = 0; tour < 2; ++tour) {
            lecteur.Arrêter();
            lecteur.Attendre();
            EXPECT_TRUE(Devient([&] { return serveur.NbFlux() == 0; }));
            lecteur.Jouer();
            lecteur.Attendre();
            EXPECT_TRUE(Devient([&] { return serveur.NbFlux() == 1; }));
        }
        lecteur.Ouvrir(MusiqueDuJeu); // a new game: still one stream
        lecteur.Attendre();
        EXPECT_TRUE(Devient([&] { return serveur.NbFlux() == 1; }));
    }
    EXPECT_TRUE(Devient([&] { return serveur.NbFlux() == 0; })); // the end closes it
}

// The sound server is gone when the player asks for the music, then comes
// back: the next "Démarrer" plays again, without restarting the game.
TEST(MusiqueAvecServeurDeSon, LeServeurRevenuLaMusiqueRevientAuDémarrer) {
    if (!BanqueDeSons()) GTEST_SKIP() << "pas de banque de sons";
    auto serveur = std::make_unique<ServeurPulse>();
    if (!serveur->Prêt()) GTEST_SKIP() << "pas de serveur PulseAudio privé";
    ÉcouteStderr stderr_;
    LecteurMidi lecteur(LecteurMidi::Sortie::CarteSon);
    lecteur.Ouvrir(MusiqueDuJeu);
    lecteur.Attendre();
    ASSERT_TRUE(lecteur.FluxOuvert());
    serveur.reset();
    // Nothing answers now, and nothing may start a server in its place.
    setenv("PULSE_SERVER", "unix:/nulle-part", 1);
    lecteur.Arrêter();
    lecteur.Jouer();
    lecteur.Attendre();
    EXPECT_FALSE(lecteur.FluxOuvert());
    unsetenv("PULSE_SERVER");
    ServeurPulse revenu;
    ASSERT_TRUE(revenu.Prêt());
    lecteur.Jouer();
    lecteur.Attendre();
    EXPECT_TRUE(lecteur.FluxOuvert());
    EXPECT_FALSE(lecteur.Silencieux());
    EXPECT_TRUE(Devient([&] { return revenu.NbFlux() == 1; }));
    EXPECT_LE(NbLignes(stderr_.Lignes()), 1) << stderr_.Lignes(); // said once
}

TEST(MusiqueAvecServeurDeSon, FichierAbîméNOuvreAucunFlux) {
    if (!BanqueDeSons()) GTEST_SKIP() << "pas de banque de sons";
    ServeurPulse serveur;
    if (!serveur.Prêt()) GTEST_SKIP() << "pas de serveur PulseAudio privé";
    VérifierSilence(LecteurMidi::Sortie::CarteSon, [&] { EXPECT_EQ(serveur.NbFlux(), 0); });
}

TEST(MusiqueAvecServeurDeSon, UnServeurQuiNeRépondPlusNeRetientPasLaFin) {
    if (!BanqueDeSons()) GTEST_SKIP() << "pas de banque de sons";
    // A socket that takes connections and never answers: the sound server of
    // a desktop that hangs. Connecting to it blocks the music's thread.
    DossierTemporaire d;
    const std::string chemin = d.Fichier("muet");
    const int muet = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    ASSERT_LT(chemin.size(), sizeof adresse.sun_path);
    std::copy(chemin.begin(), chemin.end(), adresse.sun_path);
    ASSERT_EQ(bind(muet, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse), 0);
    ASSERT_EQ(listen(muet, 8), 0);
    setenv("PULSE_SERVER", ("unix:" + chemin).c_str(), 1);
    {
        ÉcouteStderr stderr_;
        LecteurMidi lecteur(LecteurMidi::Sortie::CarteSon);
        lecteur.Ouvrir(MusiqueDuJeu);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        lecteur.Fermer(); // returns, without the thread if need be
        EXPECT_FALSE(lecteur.FluxOuvert());
        lecteur.Jouer(); // the music is over: nothing happens
        lecteur.Attendre();
    }
    unsetenv("PULSE_SERVER");
    // The server goes: the thread left behind ends and frees what it held.
    close(muet);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
}

} // namespace
} // namespace tovik::test
