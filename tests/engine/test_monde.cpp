/*
 * Checks the world tick and how a level is won or lost. A fresh Banc writes the level files with
 * Niveau and starts with Démarrer, so every Niveau call here comes before Démarrer. Each test then
 * drives the game with Jouer key strings, menu clicks or flags set by hand, and reads the board
 * through Plan, the Jeu fields and the recording plateforme. The first table compares whole boards
 * after a run of ticks. The later tests cover the falling flag, Raine swallowing a ball, a win
 * moving to the next level, the saved roster, the last level, single-level play and death by
 * explosion.
 */
#include "platform/erreurs.h"
#include "tests/banc.h"

#include <gtest/gtest.h>

namespace tovik::test {
namespace {

class Monde : public ::testing::TestWithParam<CasPlateau> {};

// Each case plays its keys on a fresh Banc and compares the whole board. It also checks that the
// platform was never asked to end the program, so no case may lose or win in a way that stops the
// run.
TEST_P(Monde, LeTicDuMondeFaitSonŒuvre) {
    const auto& cas = GetParam();
    Banc b;
    b.Jouer(cas);
    EXPECT_EQ(b.Plan(), Carte(cas.attendu));
    EXPECT_FALSE(b.plateforme.Terminé());
}

// Each entry holds a case name, a start map, keys and the expected map, and NomDeCas turns the
// name into the gtest name. In QuatreTicsPourQuatreCases the '6' starts in row 1 and drops one row
// per 'w', ending in row 5 after four. In SArrêteSurLaTêteDuJoueur it drops one row, then stays
// put for the last two ticks. In RienSousLaRangée12 the '6' in row 11 reaches row 12, the board's
// last row, and goes no further.
INSTANTIATE_TEST_SUITE_P(
    Table, Monde,
    ::testing::Values(
        CasPlateau{
            "UneCaseParTic", {"6H", "22", "22", "22", "22"}, "w", {"2H", "62", "22", "22", "22"}},
        CasPlateau{"QuatreTicsPourQuatreCases",
                   {"6H", "22", "22", "22", "22"},
                   "wwww",
                   {"2H", "22", "22", "22", "62"}},
        CasPlateau{"UnePileTombeEnsemble", {"6H", "72", "C2", "22"}, "w", {"2H", "62", "72", "C2"}},
        CasPlateau{"SArrêteSurLaTêteDuJoueur", {"6", "2", "H"}, "www", {"2", "6", "H"}},
        CasPlateau{"BombeArméeExploseAuTicSuivant",
                   {"33333", "33033", "33233", "33333", "3H333"},
                   "ww",
                   {"33333", "32223", "32223", "32223", "3H333"}},
        CasPlateau{
            "BombeQuiNAJamaisChuNExplosePas", {"H0", "20", "11"}, "wwww", {"H0", "20", "11"}},
        CasPlateau{"BombeArméeSurLaTêteDuJoueur",
                   {"33333", "33033", "33233", "33H33", "33333"},
                   "w",
                   {"33333", "33233", "33033", "33H33", "33333"}},
        CasPlateau{"ObjetSurBombeAprèsUneChute",
                   {"63333", "23633", "13033", "13333", "1333H"},
                   "ww",
                   {"23333", "62223", "12223", "12223", "1333H"}},
        CasPlateau{"ObjetSurBombeSansChute",
                   {"33333", "23633", "13033", "13333", "1333H"},
                   "wwww",
                   {"33333", "23633", "13033", "13333", "1333H"}},
        CasPlateau{"RocheÉcraseUnKabal",
                   {"33633", "33233", "33833", "33333", "H3333"},
                   "ww",
                   {"33233", "32223", "32223", "32223", "H3333"}},
        CasPlateau{"BouleÉcraseUnSektor",
                   {"33733", "33933", "33333", "3333H"},
                   "w",
                   {"32223", "32223", "32223", "3333H"}},
        CasPlateau{"UneCléNÉcrasePas", {"3C3", "383", "H33"}, "www", {"3C3", "383", "H33"}},
        CasPlateau{"RienSousLaRangée12",
                   {"H22222222222222222", "222222222222222222", "222222222222222222",
                    "222222222222222222", "222222222222222222", "222222222222222222",
                    "222222222222222222", "222222222222222222", "222222222222222222",
                    "222222222222222222", "622222222222222222", "272222222222222222"},
                   "wwww",
                   {"H22222222222222222", "222222222222222222", "222222222222222222",
                    "222222222222222222", "222222222222222222", "222222222222222222",
                    "222222222222222222", "222222222222222222", "222222222222222222",
                    "222222222222222222", "222222222222222222", "672222222222222222"}}),
    [](const auto& info) { return NomDeCas(info.param.nom); });

// The flag is false right after Démarrer. It is set by a tick in which something fell, and cleared
// by the next tick once a rock rests on Raine. NbBoules is 0 here because this level has no ball
// to swallow.
TEST(ChuteEnCours, PoséeParUneChuteLevéeParUnObjetSurRaine) {
    Banc b;
    b.Niveau(1, Carte({"6H", "23", "13", "63", "53"}));
    b.Démarrer();
    Jeu& j = *b.jeu;
    EXPECT_FALSE(j.ChuteEnCours);
    b.Jouer("w"); // the top rock falls; the rock on Raine comes first in the scan
    EXPECT_TRUE(j.ChuteEnCours);
    b.Jouer("w"); // now a rock rests on Raine
    EXPECT_FALSE(j.ChuteEnCours);
    EXPECT_EQ(j.NbBoules, 0);
}

// The 'D' move places the ball over Raine. In the following tick pendantAttente runs during each
// wait and records the picture of tile (2,3). Exactly one wait is expected: it shows blood.JPG,
// lasts 200 ms of platform time and adds one pump of its own.
TEST(Raine, AvaleUneBoulePousséeAuDessusDElle) {
    Banc b;
    b.Niveau(1, Carte({"H722", "1151"}));
    b.Démarrer();
    Jeu& j = *b.jeu;
    EXPECT_EQ(j.NbBoules, 1);
    b.Jouer("D");
    std::vector<std::string> pendant;
    b.plateforme.pendantAttente = [&] {
        pendant.push_back(j.DsnCase(NuméroTuile(2, 3)).Picture()->Nom());
    };
    const auto pompes = b.plateforme.Pompes();
    const auto avant = b.plateforme.Maintenant();
    b.Jouer("w");
    EXPECT_EQ(b.Plan(), Carte({"2H22", "1151"}));
    EXPECT_EQ(j.NbBoules, 0);
    EXPECT_EQ(pendant, std::vector<std::string>{"blood.JPG"});
    EXPECT_EQ(b.plateforme.Maintenant() - avant, 200);
    EXPECT_EQ(b.plateforme.Pompes() - pompes, 2); // before the pause, and at the end of the tick
    // After the pause the tile goes back to Raine's picture, and the swallowed mobile keeps no
    // picture though it stays visible.
    EXPECT_EQ(j.DsnCase(NuméroTuile(2, 3)).Picture(), j.PicRaine);
    EXPECT_EQ(j.DsnMobile(1).Picture(), nullptr);
    EXPECT_TRUE(j.DsnMobile(1).Visible());
    // NbBoules dropped to 0 in the previous tick, so this tick shows Raine exploding.
    b.Jouer("w");
    EXPECT_EQ(j.DsnCase(NuméroTuile(2, 3)).Picture(), j.PicRaineExplode);
}

// The '7' is crushed in the blast, so the cell it was in is empty after two ticks. NbBoules still
// holds 1: a destroyed ball is not taken off the count.
TEST(Raine, UneBouleDétruiteCompteToujours) {
    Banc b;
    b.Niveau(1, Carte({"H3333", "33033", "33233", "33733", "33333"}));
    b.Démarrer();
    b.Jouer("ww");
    EXPECT_EQ(b.jeu->Grille[4][3].Contenu, CodeVide);
    EXPECT_EQ(b.jeu->NbBoules, 1);
}

// The map is shared by BancVictoire and the Progrès table. With no ball on the board, the first
// tick wins it.
const std::vector<std::string> NiveauGagnable = {"H2", "52"};

// Writes levels 1 and 2 in its constructor, before any Démarrer. A test may overwrite them with
// later Niveau calls: Progrès with gagné 1 replaces level 2 with the winnable map.
struct BancVictoire : Banc {
    BancVictoire() {
        // Level 1: no ball; standing on Raine's head wins.
        Niveau(1, Carte(NiveauGagnable));
        // Level 2: a rock above a gap, in a row above level 1's Raine.
        Niveau(2, Carte({"6H2", "222", "111"}));
    }
};

// ChuteEnCours and NiveauMax are set by hand before the winning tick. This shows that the tick
// reloads the flag from level 2's own fall and raises NiveauMax from 1 to 2.
TEST(Victoire, LeNiveauSuivantEstLuEtLeTicContinueDessus) {
    BancVictoire b;
    b.Démarrer();
    Jeu& j = *b.jeu;
    j.ChuteEnCours = true;
    j.NiveauMax = 1;
    b.Jouer("w");
    EXPECT_EQ(j.NiveauCourant, 2);
    EXPECT_EQ(j.NiveauMax, 2);
    // The level menu now enables exactly the levels up to the new NiveauMax.
    EXPECT_EQ(b.plateforme.NiveauxActifs(), (std::set<int>{1, 2}));
    EXPECT_EQ(j.FichierNiveau, b.dossier.Fichier("Level 2.txt"));
    // The rock of row 1 fell in the tick that won level 1.
    EXPECT_EQ(b.Plan(), Carte({"2H2", "622", "111"}));
    EXPECT_TRUE(j.ChuteEnCours);
    EXPECT_TRUE(j.MinMouvement->Enabled());
    EXPECT_EQ(j.DsnTovik.Picture(), j.PicCloseR);
}

// A win never lowers the level a player has reached: a returning player who
// plays level 1 again keeps the fifteen he had.
struct CasProgrès {
    // The name passed to NomDeCas for the gtest case name.
    const char* nom;
    int enregistré; // the player's level in the roster; 0: not there
    // The level won in the test; levels gagné and gagné + 1 are rewritten with the winnable map.
    int gagné;
    int attendu; // NiveauMax afterwards, and the level saved
};

class Progrès : public ::testing::TestWithParam<CasProgrès> {};

// The game starts on level 1, so any higher level to win is reached through the level menu first.
// After the win the test checks the current level, NiveauMax, the enabled menus and the roster
// written on quitting.
TEST_P(Progrès, UneVictoireNeFaitJamaisBaisserLeNiveauAtteint) {
    const CasProgrès& cas = GetParam();
    BancVictoire b;
    b.Niveau(cas.gagné, Carte(NiveauGagnable));
    b.Niveau(cas.gagné + 1, Carte(NiveauGagnable));
    const std::string registre = b.dossier.Fichier("Utilisateur.txt");
    // With no previous record the roster file is not written at all. Otherwise it holds the quoted
    // name and the quoted level, each line ended by CRLF.
    if (cas.enregistré > 0)
        ÉcrireFichier(registre, "\"Zoé\"\r\n\"" + std::to_string(cas.enregistré) + "\"\r\n");
    b.Démarrer("Zoé");
    if (cas.gagné > 1) b.jeu->MnuLevel_Click(cas.gagné);
    b.Jouer("w");
    EXPECT_EQ(b.jeu->NiveauCourant, cas.gagné + 1);
    EXPECT_EQ(b.jeu->NiveauMax, cas.attendu);
    std::set<int> menus;
    for (int i = 1; i <= cas.attendu; ++i) menus.insert(i);
    EXPECT_EQ(b.plateforme.NiveauxActifs(), menus);
    // The quit question is answered No, yet the roster is already written, because quitting saves
    // before it asks.
    b.plateforme.réponses = {Réponse::Non};
    b.jeu->MnuQuit_Click();
    EXPECT_EQ(LireFichierEntier(registre),
              "\"Zoé\"\r\n\"" + std::to_string(cas.attendu) + "\"\r\n");
}

// In every row attendu equals the larger of enregistré and gagné + 1. For example, 15 against 2
// keeps 15, 4 against 5 gives 5, and a new player (0) winning level 1 gets 2.
INSTANTIATE_TEST_SUITE_P(Table, Progrès,
                         ::testing::Values(CasProgrès{"NiveauUnParUnJoueurDuQuinze", 15, 1, 15},
                                           CasProgrès{"PlusBasQueLeRecord", 10, 3, 10},
                                           CasProgrès{"LeDernierAtteint", 4, 4, 5},
                                           CasProgrès{"PlusHautQueLeRecord", 2, 6, 7},
                                           CasProgrès{"NouveauJoueur", 0, 1, 2}),
                         [](const auto& info) { return NomDeCas(info.param.nom); });

// The level is chosen by menu and won at the first tick. NiveauCourant goes to 21, one end screen
// is shown, the world timer stops, and the enemies' timer keeps its state. No pump runs and
// NiveauMax does not change.
TEST(Victoire, LeDernierNiveauMontreLaFinEtArrêteLeMonde) {
    BancVictoire b;
    b.Niveau(20, Carte({"H2", "52", "22", "62", "22"}));
    b.Démarrer();
    Jeu& j = *b.jeu;
    j.MnuLevel_Click(20);
    const bool ennemis = j.MinMechant->Enabled();
    const int pompes = b.plateforme.Pompes();
    const int niveauMax = j.NiveauMax;
    b.Jouer("w");
    EXPECT_EQ(j.NiveauCourant, 21);
    EXPECT_EQ(b.plateforme.FinsMontrées(), 1);
    EXPECT_FALSE(j.MinMouvement->Enabled());
    EXPECT_EQ(j.MinMechant->Enabled(), ennemis);
    EXPECT_EQ(b.plateforme.Pompes(), pompes); // the tick ended at once
    EXPECT_EQ(j.NiveauMax, niveauMax);
    // The scan stopped at Raine's row: the rock below it fell, nothing above.
    EXPECT_EQ(b.Plan(), Carte({"H2", "52", "22", "22", "62"}));
    b.Jouer("wwww"); // the world stays still
    EXPECT_EQ(b.Plan(), Carte({"H2", "52", "22", "22", "62"}));
}

// The tools play a level alone: its win stops the world and the enemies on
// the won board, and no next level is read, though one is there.
TEST(Victoire, UnNiveauSeulSArrêteSurLePlateauGagné) {
    // In single-level mode a win calls surVictoire once and increments NiveauCourant to 2, but
    // FichierNiveau still names level 1. Both timers stop, and no end screen or message appears.
    BancVictoire b;
    b.Niveau(1, Carte({"H2222", "52222", "92222"}));
    b.Démarrer();
    Jeu& j = *b.jeu;
    j.niveauSeul = true;
    int victoires = 0;
    j.surVictoire = [&victoires] { ++victoires; };
    ASSERT_TRUE(j.MinMechant->Enabled());
    const int pompes = b.plateforme.Pompes();
    b.Jouer("w");
    EXPECT_EQ(victoires, 1);
    EXPECT_EQ(j.NiveauCourant, 2);
    EXPECT_EQ(j.FichierNiveau, b.dossier.Fichier("Level 1.txt"));
    EXPECT_FALSE(j.MinMouvement->Enabled());
    EXPECT_FALSE(j.MinMechant->Enabled());
    EXPECT_EQ(b.plateforme.FinsMontrées(), 0);
    EXPECT_EQ(b.plateforme.Pompes(), pompes); // the tick ended at once
    EXPECT_TRUE(b.plateforme.Messages().empty());
    const auto gagné = Carte({"H2222", "52222", "92222"});
    EXPECT_EQ(b.Plan(), gagné);
    // Nothing on the board moves any more, and no second victory is counted.
    b.Jouer("...."); // nothing moves any more, the Sektor neither
    EXPECT_EQ(b.Plan(), gagné);
    EXPECT_EQ(victoires, 1);
}

// Without Tovik on Raine's head there is no win, so the level stays 1. Still, with no ball on the
// board, tile (2,2) shows the explosion at the first tick.
TEST(Victoire, SansBouleRaineÉclateDèsLePremierTic) {
    Banc b;
    b.Niveau(1, Carte({"H2", "25"}));
    b.Démarrer();
    b.Jouer("w");
    EXPECT_EQ(b.jeu->DsnCase(NuméroTuile(2, 2)).Picture(), b.jeu->PicRaineExplode);
    EXPECT_EQ(b.jeu->NiveauCourant, 1);
}

// Only level 1 exists, so the win looks for Level 2.txt. It shows one message naming that file and
// ends the program with FinProgramme.
TEST(Victoire, NiveauSuivantIntrouvablePrévientEtTermine) {
    Banc b;
    b.Niveau(1, Carte(NiveauGagnable));
    b.Démarrer();
    EXPECT_THROW(b.Jouer("w"), FinProgramme);
    ASSERT_EQ(b.plateforme.Messages().size(), 1u);
    EXPECT_NE(b.plateforme.Messages()[0].texte.find("Level 2.txt"), std::string::npos);
}

// The board used by NonEnregistreEtTermine. The first 'w' arms the bomb, and the second lands it
// beside Tovik.
const std::vector<std::string> NiveauPiégé = {"33333", "33033", "33233", "3H333", "33333"};

// The Yes is queued before the first tick. The hook then raises a flag if a message had already
// appeared at any wait while MortExplosion was set. The test expects no such message during the
// tick and exactly one after it.
TEST(MortExplosion, LeMessageVientUneFoisÀLaFinDuTic) {
    Banc b;
    // Two armed bombs land beside Tovik in the same tick.
    b.Niveau(1, Carte({"3333333", "3303033", "3323233", "333H333", "3333333"}));
    b.Démarrer();
    Jeu& j = *b.jeu;
    b.plateforme.réponses = {Réponse::Oui};
    b.Jouer("w");
    bool mortPendantLeTic = false;
    b.plateforme.pendantAttente = [&] {
        if (j.MortExplosion && !b.plateforme.Messages().empty()) mortPendantLeTic = true;
    };
    b.Jouer("w");
    EXPECT_FALSE(mortPendantLeTic);
    ASSERT_EQ(b.plateforme.Messages().size(), 1u);
    EXPECT_EQ(b.plateforme.Messages()[0].texte, "Vous êtes mort!!!! voulez vous recommencer?");
    EXPECT_EQ(b.plateforme.Messages()[0].titre, "FIN DE PARTIE");
    // Yes: the level is back, the flags cleared, both timers on.
    EXPECT_EQ(b.Plan(), Carte({"3333333", "3303033", "3323233", "333H333", "3333333"}));
    EXPECT_FALSE(j.MortExplosion);
    EXPECT_TRUE(j.MinMouvement->Enabled());
    EXPECT_TRUE(j.MinMechant->Enabled());
}

// No answer is queued for the death prompt. The game ends with status 0, and the roster file
// exists afterwards, so the save happened on the way out.
TEST(MortExplosion, NonEnregistreEtTermine) {
    Banc b;
    b.Niveau(1, Carte(NiveauPiégé));
    b.Démarrer("Zoé");
    b.Jouer("w");
    EXPECT_THROW(b.Jouer("w"), FinProgramme);
    EXPECT_EQ(b.plateforme.StatutFin(), 0);
    EXPECT_TRUE(std::filesystem::exists(b.dossier.Fichier("Utilisateur.txt")));
}

} // namespace
} // namespace tovik::test
