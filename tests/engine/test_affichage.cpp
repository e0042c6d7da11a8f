// Drawing a level onto the canvas: which cell gets which image, and in what order.
#include "tests/banc.h"

#include <gtest/gtest.h>

namespace tovik::test {
namespace {

TEST(Afficher, NuméroteDansLOrdreDeLecture) {
    Banc b;
    // The map is 12 rows of 18 columns; Grille counts from 1, so the first string is row 1 and its
    // first character is column 1.
    b.Niveau(1, CarteOuverte({"26022722222222222C", "6222282229222222H2", "2222222222222222H2",
                              "222222222222222222", "222222222222222222", "222222222222222222",
                              "222222222222222222", "222222222222222222", "222222222222222222",
                              "222222222222222222", "222222222222222222", "222222222222222227"}));
    b.Démarrer();
    Jeu& j = *b.jeu;
    // Objects share one numbering, enemies another, row 1 first.
    EXPECT_EQ(j.Grille[1][2].IndexMobile, 1);  // rock
    EXPECT_EQ(j.Grille[1][3].IndexMobile, 2);  // bomb
    EXPECT_EQ(j.Grille[1][6].IndexMobile, 3);  // ball
    EXPECT_EQ(j.Grille[1][18].IndexMobile, 4); // key
    EXPECT_EQ(j.Grille[2][1].IndexMobile, 5);  // rock
    // The ball in the bottom-right corner is the sixth object, after the row 2 rock, because
    // numbering goes row by row.
    EXPECT_EQ(j.Grille[12][18].IndexMobile, 6);
    EXPECT_EQ(j.Grille[2][6].IndexMechant, 1);  // Kabal
    EXPECT_EQ(j.Grille[2][10].IndexMechant, 2); // Sektor
    EXPECT_EQ(j.NbMobiles, 6);
    EXPECT_EQ(j.NbMechants, 2);
    EXPECT_EQ(j.NbBoules, 2);
    EXPECT_EQ(j.DsnMobile(1).Picture(), j.PicRock);
    EXPECT_EQ(j.DsnMobile(2).Picture(), j.PicBomb);
    EXPECT_EQ(j.DsnMobile(3).Picture(), j.PicBall);
    EXPECT_EQ(j.DsnMobile(4).Picture(), j.PicKey);
    EXPECT_EQ(j.DsnMechant(1).Picture(), j.PicKabalL);
    EXPECT_EQ(j.DsnMechant(2).Picture(), j.PicSektorL);
    EXPECT_TRUE(j.DsnMobile(6).Visible());
    // Images sit at (column − 1) × 750 and (row − 1) × 750: column 18 gives 17 × 750 = 12750 and
    // row 12 gives 11 × 750 = 8250.
    EXPECT_EQ(j.DsnMobile(6).Left(), 12750);
    EXPECT_EQ(j.DsnMobile(6).Top(), 8250);
    EXPECT_EQ(j.DsnMechant(2).Left(), 9 * 750);
    EXPECT_EQ(j.DsnMechant(2).Top(), 750);
    EXPECT_EQ(j.DsnMechant(2).Tag(), "");
    // Several player cells: the last in reading order holds the player.
    EXPECT_EQ(j.LigneJoueur, 3);
    EXPECT_EQ(j.ColonneJoueur, 17);
    EXPECT_EQ(j.DsnTovik.Left(), 16 * 750);
    EXPECT_EQ(j.DsnTovik.Top(), 2 * 750);
    EXPECT_EQ(j.DsnTovik.Picture(), j.PicCloseR);
    // The row 2 player cell keeps the player code, though Tovik's position and image are on row 3.
    EXPECT_EQ(j.Grille[2][17].Contenu, CodeJoueur);
    // The enemy timer is on because the map holds a Sektor; the last test shows a Kabal alone
    // leaves it off.
    EXPECT_TRUE(j.MinMechant->Enabled());
    // 13 and 19 are one past the last row (12) and the last column (18).
    EXPECT_EQ(j.Ligne, 13);
    EXPECT_EQ(j.Colonne, 19);
}

TEST(Afficher, TuilesSeulementPourLesDécors) {
    Banc b;
    b.Niveau(1, CarteOuverte({"1345S2H0"}));
    b.Démarrer();
    Jeu& j = *b.jeu;
    EXPECT_EQ(j.DsnCase(1).Picture(), j.PicMetal);
    EXPECT_EQ(j.DsnCase(2).Picture(), j.PicJunk);
    EXPECT_EQ(j.DsnCase(3).Picture(), j.PicBrique);
    EXPECT_EQ(j.DsnCase(4).Picture(), j.PicRaine);
    EXPECT_EQ(j.DsnCase(5).Picture(), j.PicLock);
    // 216 = 12 × 18 tiles; only the first five characters are scenery, so the empty cell, the
    // player, the bomb and every later tile have no picture.
    for (int k = 6; k <= 216; ++k) EXPECT_EQ(j.DsnCase(k).Picture(), nullptr) << k;
}

TEST(Afficher, KabalSeulNAllumePasLesEnnemis) {
    Banc b;
    b.Niveau(1, CarteOuverte({"H8"}));
    b.Démarrer();
    EXPECT_FALSE(b.jeu->MinMechant->Enabled());
    EXPECT_EQ(b.jeu->NbMechants, 1);
}

} // namespace
} // namespace tovik::test
