/*
 * Checks level changes and every way a game can end. The level menu, self-destruct and a new game
 * each reload a level from its file and reset the per-level state. Quitting, closing, a signal, a
 * missing level file and a refused death prompt end or continue the game, and each keeps the
 * player's reached level in Utilisateur.txt, whose lines are quoted names and levels ended by
 * CRLF. Every test starts from a Banc that writes its levels before Démarrer. The ending cases
 * catch FinProgramme and then read the recorded exit status.
 */
#include "platform/erreurs.h"
#include "tests/banc.h"

#include <gtest/gtest.h>

namespace tovik::test {
namespace {

// After this map is loaded the board holds one ball, as the tests count from NbBoules.
const std::vector<std::string> Niveau1 = {"H337", "1111"};
// Loading this map gives one ball, one mobile, one enemy and two mobile sprites, as the menu test
// checks.
const std::vector<std::string> Niveau2 = {"2H9", "3111", "7111"};

// Writes levels 1, 2 and 20; no level 3 file exists.
struct BancNiveaux : Banc {
    BancNiveaux() {
        Niveau(1, Carte(Niveau1));
        Niveau(2, Carte(Niveau2));
        Niveau(20, Carte({"2H"}));
    }
};

// The 'G' move turns Tovik left, and the two flags are set by hand beforehand. This shows that
// choosing a level clears them and restarts both timers, but keeps the facing, the move count and
// NiveauMax.
TEST(MenuNiveau, JoueLeNiveauChoisiDepuisSonFichier) {
    BancNiveaux b;
    b.Démarrer();
    Jeu& j = *b.jeu;
    b.Jouer("G");
    j.ChuteEnCours = true;
    j.MortExplosion = true;
    const int avant = j.NbDeplacements;
    j.MnuLevel_Click(2);
    EXPECT_EQ(j.NiveauCourant, 2);
    EXPECT_EQ(j.NiveauMax, 1); // unchanged by the menu
    EXPECT_EQ(b.Plan(), Carte(Niveau2));
    EXPECT_EQ(j.FichierNiveau, b.dossier.Fichier("Level 2.txt"));
    EXPECT_EQ(j.NbBoules, 1);
    EXPECT_EQ(j.NbMobiles, 1);
    EXPECT_EQ(j.NbMechants, 1);
    EXPECT_EQ(j.DsnMobile.Nombre(), 2);
    EXPECT_FALSE(j.ChuteEnCours);
    EXPECT_FALSE(j.MortExplosion);
    EXPECT_TRUE(j.MinMouvement->Enabled());
    EXPECT_TRUE(j.MinMechant->Enabled());
    EXPECT_EQ(j.LigneJoueur, 1);
    EXPECT_EQ(j.ColonneJoueur, 2);
    EXPECT_EQ(j.DsnTovik.Picture(), j.PicCloseR);
    EXPECT_EQ(j.DsnTovik.Tag(), TagJoueurGauche); // the facing survives the change
    EXPECT_EQ(j.NbDeplacements, avant);
}

// After two moves the board differs from the file. Choosing the same level reloads it from disk,
// and the ball count returns to 1.
TEST(MenuNiveau, LeMêmeNiveauRecommenceDepuisSonFichier) {
    BancNiveaux b;
    b.Démarrer();
    b.Jouer("DD");
    ASSERT_NE(b.Plan(), Carte(Niveau1));
    b.jeu->MnuLevel_Click(1);
    EXPECT_EQ(b.Plan(), Carte(Niveau1));
    EXPECT_EQ(b.jeu->NbBoules, 1);
}

// Answering No leaves the board as the moves left it. Yes reloads level 1 from its file, and the
// program keeps running.
TEST(AutoDestruction, OuiRecommenceNonNeChangeRien) {
    BancNiveaux b;
    b.Démarrer();
    b.Jouer("DD");
    const auto après = b.Plan();
    b.plateforme.réponses = {Réponse::Non};
    b.jeu->MnuDestruct_Click();
    EXPECT_EQ(b.Plan(), après);
    ASSERT_EQ(b.plateforme.Messages().size(), 1u);
    EXPECT_EQ(b.plateforme.Messages()[0].texte, "Êtes vous bien sur de vouloir vous suicider?");
    EXPECT_EQ(b.plateforme.Messages()[0].titre, "FIN DE PARTIE");
    b.plateforme.réponses = {Réponse::Oui};
    b.jeu->MnuDestruct_Click();
    EXPECT_EQ(b.Plan(), Carte(Niveau1));
    EXPECT_FALSE(b.plateforme.Terminé());
}

// NiveauCourant 21 means the last level was won. Self-destruct then reloads level 20, whose map is
// {"2H"}.
TEST(AutoDestruction, AprèsLeDernierNiveauRejoueLeVingtième) {
    BancNiveaux b;
    b.Démarrer();
    b.jeu->NiveauCourant = 21; // the last level has been won
    b.plateforme.réponses = {Réponse::Oui};
    b.jeu->MnuDestruct_Click();
    EXPECT_FALSE(b.plateforme.Terminé());
    EXPECT_EQ(b.jeu->NiveauCourant, 20);
    EXPECT_EQ(b.Plan(), Carte({"2H"}));
}

// The roster holds Zoé at 3 and Jean at 2. The new game asks for a name a second time and finds
// Jean in roster slot 2. Only his levels 1 and 2 are enabled, and level 1 is loaded. The move
// count keeps the earlier 'G', and every picture was loaded twice, once per start.
TEST(NouvellePartie, RedemandeLeNomEtAjouteSesNiveaux) {
    BancNiveaux b;
    ÉcrireFichier(b.dossier.Fichier("Utilisateur.txt"),
                  "\"Zoé\"\r\n\"3\"\r\n\"Jean\"\r\n\"2\"\r\n");
    b.Démarrer("Zoé");
    b.jeu->MnuLevel_Click(2); // enemy images on the board
    b.Jouer("G");
    b.plateforme.saisies.push_back("Jean");
    b.jeu->MnuNew_Click();
    Jeu& j = *b.jeu;
    EXPECT_EQ(b.plateforme.Saisies().size(), 2u);
    EXPECT_EQ(j.NomJoueur, "Jean");
    EXPECT_EQ(b.plateforme.Titre(), "Tovik Owning Game ---> Jean");
    EXPECT_EQ(j.IndexJoueur, 2);
    EXPECT_EQ(j.NiveauMax, 2);
    // Only Jean's levels: Zoé's level 3 is hers.
    EXPECT_EQ(b.plateforme.NiveauxActifs(), (std::set<int>{1, 2}));
    EXPECT_EQ(j.NiveauCourant, 1);
    EXPECT_EQ(b.Plan(), Carte(Niveau1));
    EXPECT_EQ(j.NbBoules, 1);
    // These sprite counts are the ones level 1 gives, so the enemy sprites from level 2 are not
    // kept.
    EXPECT_EQ(j.DsnCase.Nombre(), 217);
    EXPECT_EQ(j.DsnMechant.Nombre(), 1);
    EXPECT_EQ(j.DsnMobile.Nombre(), 2);
    EXPECT_EQ(j.NbDeplacements, 1); // never reset
    EXPECT_EQ(b.plateforme.DessinsChargés().size(), 2 * NomsDesDessins().size());
}

// On No the roster already holds Zoé at level 1, because quitting writes it before asking. The
// board and the program stay as they were.
TEST(Quitter, NonEnregistreEtLaPartieContinue) {
    BancNiveaux b;
    b.Démarrer("Zoé");
    b.Jouer("D");
    const auto avant = b.Plan();
    b.plateforme.réponses = {Réponse::Non};
    b.jeu->MnuQuit_Click();
    EXPECT_EQ(LireFichierEntier(b.dossier.Fichier("Utilisateur.txt")), "\"Zoé\"\r\n\"1\"\r\n");
    ASSERT_EQ(b.plateforme.Messages().size(), 1u);
    EXPECT_EQ(b.plateforme.Messages()[0].texte, "Êtes vous bien sur de vouloir quitter?");
    EXPECT_EQ(b.plateforme.Messages()[0].titre, "FIN DE PARTIE");
    EXPECT_EQ(b.Plan(), avant);
    EXPECT_FALSE(b.plateforme.Terminé());
}

// The answer hook checks that the file exists and then deletes it. The file is found again
// afterwards, which proves a second save after the Yes, and the exit status is 0.
TEST(Quitter, OuiEnregistreDeuxFoisEtTermine) {
    BancNiveaux b;
    b.Démarrer("Zoé");
    const std::string registre = b.dossier.Fichier("Utilisateur.txt");
    b.plateforme.répondre = [&](const PlateformeVirtuelle::Message&) {
        // Saved before the question...
        EXPECT_TRUE(std::filesystem::exists(registre));
        std::filesystem::remove(registre);
        return Réponse::Oui;
    };
    EXPECT_THROW(b.jeu->MnuQuit_Click(), FinProgramme);
    // ...and once more after it.
    EXPECT_EQ(LireFichierEntier(registre), "\"Zoé\"\r\n\"1\"\r\n");
    EXPECT_EQ(b.plateforme.StatutFin(), 0);
}

// The level file is deleted after the start. The menu choice shows one message naming it and ends
// with status 1.
TEST(NextLevel, NiveauSansFichierPrévientEtTermine) {
    BancNiveaux b;
    b.Démarrer();
    std::filesystem::remove(b.dossier.Fichier("Level 2.txt"));
    EXPECT_THROW(b.jeu->MnuLevel_Click(2), FinProgramme);
    ASSERT_EQ(b.plateforme.Messages().size(), 1u);
    EXPECT_NE(b.plateforme.Messages()[0].texte.find("Level 2.txt"), std::string::npos);
    EXPECT_EQ(b.plateforme.StatutFin(), 1);
}

// Every way out of a game keeps what the player won: Anna, recorded at
// level 1, wins level 1, then leaves one way or another.
struct CasSortie {
    const char* nom;
    // Performs the way out; it may throw FinProgramme, which the test catches.
    std::function<void(Banc&)> sortir;
    std::optional<int> statut; // the program's end, if it ends
    std::string registre;      // the roster afterwards
};

class Sorties : public ::testing::TestWithParam<CasSortie> {};

// Level 1 is won at the first tick, so the roster must end with Anna at level 2 whichever exit
// follows. FinProgramme is caught so the status and the file are checked in both cases.
TEST_P(Sorties, ChaqueSortieGardeLaProgression) {
    const CasSortie& cas = GetParam();
    Banc b;
    b.Niveau(1, Carte({"H2", "52"})); // won at the first tick
    b.Niveau(2, Carte(Niveau2));
    const std::string registre = b.dossier.Fichier("Utilisateur.txt");
    ÉcrireFichier(registre, "\"Anna\"\r\n\"1\"\r\n");
    b.Démarrer("Anna");
    b.Jouer("w");
    ASSERT_EQ(b.jeu->NiveauCourant, 2);
    try {
        cas.sortir(b);
    } catch (const FinProgramme&) {
    }
    EXPECT_EQ(b.plateforme.StatutFin(), cas.statut);
    EXPECT_EQ(LireFichierEntier(registre), cas.registre);
}

// The close button ends with status 0. The signal exit passes 128 + 15 and ends with 143. Level 3
// has no file, which ends with 1. A refused death prompt ends with 0. Bert's new game adds him at
// level 1 after Anna, and her level 2 is kept.
INSTANTIATE_TEST_SUITE_P(
    Table, Sorties,
    ::testing::Values(CasSortie{"BoutonFermer", [](Banc& b) { b.jeu->Fermer(0, true); }, 0,
                                "\"Anna\"\r\n\"2\"\r\n"},
                      CasSortie{"SignalDuSystème", [](Banc& b) { b.jeu->Fermer(128 + 15, false); },
                                143, "\"Anna\"\r\n\"2\"\r\n"},
                      CasSortie{"FichierDeNiveauManquant",
                                [](Banc& b) { b.jeu->MnuLevel_Click(3); }, 1,
                                "\"Anna\"\r\n\"2\"\r\n"},
                      CasSortie{"MortPuisNon",
                                [](Banc& b) {
                                    b.plateforme.réponses = {Réponse::Non};
                                    b.jeu->MortDuJoueur(
                                        "Vous êtes mort!!!! voulez vous recommencer?");
                                },
                                0, "\"Anna\"\r\n\"2\"\r\n"},
                      CasSortie{"NouvellePartieParBertPuisQuitter",
                                [](Banc& b) {
                                    b.plateforme.saisies.push_back("Bert");
                                    b.jeu->MnuNew_Click();
                                    // Bert is new to the roster, so only level 1 is enabled.
                                    EXPECT_EQ(b.plateforme.NiveauxActifs(), std::set<int>{1});
                                    b.plateforme.réponses = {Réponse::Oui};
                                    b.jeu->MnuQuit_Click();
                                },
                                0, "\"Anna\"\r\n\"2\"\r\n\"Bert\"\r\n\"1\"\r\n"}),
    [](const auto& info) { return NomDeCas(info.param.nom); });

// A save that fails while the system ends the game opens no box: the
// desktop may be going away, and nobody would answer it.
TEST(Sorties, UnSignalNOuvreAucuneBoîte) {
    // A directory takes the roster's path, so the save fails. Closing on a signal still throws
    // FinProgramme with status 143 and adds no message to the platform.
    Banc b;
    b.Niveau(1, Carte(Niveau1));
    b.Démarrer("Anna");
    std::filesystem::create_directory(b.dossier.Fichier("Utilisateur.txt"));
    const auto avant = b.plateforme.Messages().size();
    EXPECT_THROW(b.jeu->Fermer(143, false), FinProgramme);
    EXPECT_EQ(b.plateforme.Messages().size(), avant);
    EXPECT_EQ(b.plateforme.StatutFin(), 143);
}

} // namespace
} // namespace tovik::test
