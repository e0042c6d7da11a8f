// The canvas: its fixed tiles, and clearing it for the next level.
#include "tests/banc.h"

#include <gtest/gtest.h>

namespace tovik::test {
namespace {

TEST(Canevas, TuilesÀLeurPlace) {
    Banc b;
    b.Niveau(1, CarteOuverte({}));
    b.Démarrer();
    const struct {
        int tuile;
        double left, top;
    } cas[] = {{1, 0, 0}, {18, 12750, 0}, {19, 0, 750}, {216, 12750, 8250}};
    for (const auto& c : cas) {
        const Image& t = b.jeu->DsnCase(c.tuile);
        EXPECT_EQ(t.Left(), c.left) << c.tuile;
        EXPECT_EQ(t.Top(), c.top) << c.tuile;
        EXPECT_EQ(t.Width(), 750);
        EXPECT_EQ(t.Height(), 750);
        EXPECT_TRUE(t.Visible());
    }
    EXPECT_EQ(b.jeu->DsnCase.Nombre(), 217);
    EXPECT_EQ(b.jeu->DsnTovik.Width(), 750);
    // No player cell: the row and column members keep what the canvas left.
    EXPECT_EQ(b.jeu->LigneJoueur, 12);
    EXPECT_EQ(b.jeu->ColonneJoueur, 18);
    EXPECT_EQ(b.jeu->DsnTovik.Picture(), nullptr);
    EXPECT_EQ(b.jeu->DsnTovik.Left(), 0);
    EXPECT_EQ(b.jeu->DsnTovik.Top(), 840);
}

TEST(ViderCanevas, BlanchitRetireEtLaisseLeJoueur) {
    Banc b;
    b.Niveau(1, CarteOuverte({"1H0678C"}));
    b.Démarrer();
    Jeu& j = *b.jeu;
    j.ViderCanevas();
    for (int k = 1; k <= 216; ++k) EXPECT_EQ(j.DsnCase(k).Picture(), nullptr);
    EXPECT_EQ(j.DsnMobile.Nombre(), 1);
    EXPECT_EQ(j.DsnMechant.Nombre(), 1);
    EXPECT_EQ(j.DsnTovik.Picture(), j.PicCloseR);
    EXPECT_EQ(j.DsnTovik.Left(), 750);
    EXPECT_EQ(j.Ligne, 5); // one more than the four objects removed
    EXPECT_EQ(j.Colonne, 19);
    // Twice in a row is harmless.
    j.ViderCanevas();
    EXPECT_EQ(j.Ligne, 1);
    EXPECT_EQ(j.DsnMobile.Nombre(), 1);
    // And the level can be drawn again on it.
    j.Afficher();
    EXPECT_EQ(j.NbMobiles, 4);
    EXPECT_EQ(j.DsnCase(1).Picture(), j.PicMetal);
}

} // namespace
} // namespace tovik::test
