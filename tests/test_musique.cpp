// The background music, rendered without a sound card.
#include "banc.h"
#include "musique/lecteur_midi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace tovik::test {
namespace {

// Root mean square of the samples, used as the loudness measure; an empty buffer gives 0 instead
// of dividing by zero. For example, {0.3, -0.4} gives sqrt((0.09 + 0.16) / 2) ≈ 0.354.
double Rms(const std::vector<float>& s) {
    double somme = 0;
    for (float x : s) somme += double(x) * x;
    return s.empty() ? 0 : std::sqrt(somme / s.size());
}

// The game's own piece, found under the asset folder that the build passes in as TOVIK_ASSETS.
const std::string MusiqueDuJeu = std::string(TOVIK_ASSETS) + "/mk.mid";

TEST(Musique, MkMidJoueEtBoucle) {
    // Without a sound bank the synthesizer has nothing to render with, so the test is skipped
    // rather than failed.
    if (LecteurMidi::TrouverSoundfont().empty()) GTEST_SKIP() << "pas de banque de sons";
    // Sortie::Aucune keeps the samples in memory, where the test pulls them with Rendre instead of
    // a sound card playing them.
    LecteurMidi lecteur(LecteurMidi::Sortie::Aucune);
    ASSERT_TRUE(lecteur.Ouvrir(MusiqueDuJeu));
    EXPECT_FALSE(lecteur.Silencieux());
    // Three seconds, then the rest of the piece, then its restart: the loop
    // never falls silent.
    const int seconde = 44100;
    const auto début = lecteur.Rendre(3 * seconde);
    EXPECT_GT(Rms(début), 0.005);
    for (float x : début) ASSERT_LT(std::fabs(x), 1.0f); // no clipping
    // These 58 seconds are thrown away so the next 4-second window, from 61 s to 65 s, falls on
    // the piece's restart.
    lecteur.Rendre(58 * seconde);
    EXPECT_GT(Rms(lecteur.Rendre(4 * seconde)), 0.005); // back at the start
    lecteur.Arrêter();
    // The first second after Arrêter is skipped because notes fade out; only the second after it
    // must be almost silent (below 0.0005).
    lecteur.Rendre(seconde); // the release dies away
    EXPECT_LT(Rms(lecteur.Rendre(seconde)), 0.0005);
    // Jouer after Arrêter must bring the sound back on the same player.
    lecteur.Jouer();
    EXPECT_GT(Rms(lecteur.Rendre(3 * seconde)), 0.005);
}

TEST(Musique, FichierAbsentOuAbîméLaisseLeJeuSilencieux) {
    if (LecteurMidi::TrouverSoundfont().empty()) GTEST_SKIP() << "pas de banque de sons";
    DossierTemporaire d;
    // The file starts with the standard MIDI header tag but holds no valid data, so it gets past a
    // check of the tag alone.
    ÉcrireFichier(d.Fichier("abîmé.mid"), "MThd pas vraiment de la musique");
    LecteurMidi lecteur(LecteurMidi::Sortie::Aucune);
    // Capture covers both failed opens and the Jouer/Arrêter calls, so the single-line count below
    // holds for all of them together.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(lecteur.Ouvrir(d.Fichier("absent.mid")));
    EXPECT_FALSE(lecteur.Ouvrir(d.Fichier("abîmé.mid")));
    lecteur.Jouer();
    lecteur.Arrêter();
    const std::string erreurs = testing::internal::GetCapturedStderr();
    // After the failures, Jouer must not have started anything audible.
    EXPECT_LT(Rms(lecteur.Rendre(44100)), 0.0001);
    // Said once, on stderr.
    EXPECT_EQ(std::count(erreurs.begin(), erreurs.end(), '\n'), 1) << erreurs;
    // And the game's own file still plays on the same synthesizer.
    EXPECT_TRUE(lecteur.Ouvrir(MusiqueDuJeu));
    EXPECT_GT(Rms(lecteur.Rendre(2 * 44100)), 0.005);
}

TEST(Musique, SansBanqueDeSonsSilencieux) {
    setenv("TOVIK_SOUNDFONT", "/nulle/part.sf2", 1);
    LecteurMidi lecteur(LecteurMidi::Sortie::Aucune);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(lecteur.Ouvrir(MusiqueDuJeu));
    EXPECT_FALSE(lecteur.Ouvrir(MusiqueDuJeu));
    lecteur.Jouer();
    const std::string erreurs = testing::internal::GetCapturedStderr();
    unsetenv("TOVIK_SOUNDFONT");
    EXPECT_TRUE(lecteur.Silencieux());
    EXPECT_EQ(std::count(erreurs.begin(), erreurs.end(), '\n'), 1) << erreurs;
}

TEST(Musique, SansSortieSonLeJeuEstSilencieuxSansBloquer) {
    if (std::filesystem::exists("/dev/snd")) GTEST_SKIP() << "cette machine a une carte son";
    setenv("PULSE_SERVER", "unix:/nulle/part", 1);
    LecteurMidi lecteur(LecteurMidi::Sortie::CarteSon);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(lecteur.Ouvrir(MusiqueDuJeu));
    lecteur.Jouer();
    lecteur.Arrêter();
    EXPECT_FALSE(lecteur.Ouvrir(MusiqueDuJeu));
    const std::string erreurs = testing::internal::GetCapturedStderr();
    unsetenv("PULSE_SERVER");
    EXPECT_TRUE(lecteur.Silencieux());
    EXPECT_EQ(std::count(erreurs.begin(), erreurs.end(), '\n'), 1) << erreurs;
}

TEST(Musique, LeJeuOuvreMkMidDeSonDossierÀChaqueDémarrage) {
    Banc b;
    b.Niveau(1, Carte({"H"}));
    b.Démarrer();
    b.plateforme.saisies.push_back("Autre");
    b.jeu->MnuNew_Click();
    const std::string ouvrir = "ouvrir " + b.dossier.Fichier("mk.mid");
    EXPECT_EQ(b.plateforme.Musique(), (std::vector<std::string>{ouvrir, ouvrir}));
}

} // namespace
} // namespace tovik::test
