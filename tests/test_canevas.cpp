/*
 * Tests the board's drawing: where the 216 tiles sit on the canvas, how drawing a level numbers
 * its objects and enemies and places the player, which cells get a tile picture, and what clearing
 * the canvas leaves. Each board test builds a Banc, gives it level 1 through Avec, starts it, then
 * reads Jeu's grid, counters and image arrays. Positions and sizes are in twips, 750 to a cell.
 * The last two tests use TableauImages and Image on their own, with an observer that records each
 * change notice.
 */
#include "banc.h"

#include <gtest/gtest.h>

namespace tovik::test {
namespace {

// Rows padded with empty cells (a short row in a file would be padded with bombs).
std::vector<std::string> Avec(std::vector<std::string> rangées) {
    // Each row is cut or padded to 18 cells and the grid to 12 rows with '2', the code these tests
    // read as empty; e.g. {"H8"} becomes "H8" followed by sixteen '2', then eleven rows of '2'.
    for (auto& r : rangées) r.resize(18, '2');
    while (rangées.size() < 12) rangées.push_back("222222222222222222");
    return rangées;
}

TEST(Canevas, TuilesÀLeurPlace) {
    Banc b;
    b.Niveau(1, Avec({}));
    b.Démarrer();
    // Tile k sits at column (k-1)%18 and row (k-1)/18, 750 twips apart: tile 19 opens row 2 at top
    // 750, and tile 216 is column 18, row 12, at 17*750 = 12750 and 11*750 = 8250.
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
    // 217 counts element zero with the 216 tiles, as Nombre does in the TableauImages test below.
    EXPECT_EQ(b.jeu->DsnCase.Nombre(), 217);
    EXPECT_EQ(b.jeu->DsnTovik.Width(), 750);
    // No player cell: the row and column members keep what the canvas left.
    EXPECT_EQ(b.jeu->LigneJoueur, 12);
    EXPECT_EQ(b.jeu->ColonneJoueur, 18);
    EXPECT_EQ(b.jeu->DsnTovik.Picture(), nullptr);
    EXPECT_EQ(b.jeu->DsnTovik.Left(), 0);
    EXPECT_EQ(b.jeu->DsnTovik.Top(), 840);
}

TEST(Afficher, NuméroteDansLOrdreDeLecture) {
    Banc b;
    b.Niveau(1, Avec({"26022722222222222C", "6222282229222222H2", "2222222222222222H2",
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
    EXPECT_EQ(j.Grille[12][18].IndexMobile, 6);
    EXPECT_EQ(j.Grille[2][6].IndexMechant, 1); // Kabal
    EXPECT_EQ(j.Grille[2][10].IndexMechant, 2); // Sektor
    EXPECT_EQ(j.NbMobiles, 6);
    EXPECT_EQ(j.NbMechants, 2);
    // Both 7 cells count, the one in row 12 among them.
    EXPECT_EQ(j.NbBoules, 2);
    EXPECT_EQ(j.DsnMobile(1).Picture(), j.PicRock);
    EXPECT_EQ(j.DsnMobile(2).Picture(), j.PicBomb);
    EXPECT_EQ(j.DsnMobile(3).Picture(), j.PicBall);
    EXPECT_EQ(j.DsnMobile(4).Picture(), j.PicKey);
    EXPECT_EQ(j.DsnMechant(1).Picture(), j.PicKabalL);
    EXPECT_EQ(j.DsnMechant(2).Picture(), j.PicSektorL);
    EXPECT_TRUE(j.DsnMobile(6).Visible());
    EXPECT_EQ(j.DsnMobile(6).Left(), 12750);
    EXPECT_EQ(j.DsnMobile(6).Top(), 8250);
    // An enemy image takes its cell's place: column 10 gives (10-1)*750, row 2 gives 750.
    EXPECT_EQ(j.DsnMechant(2).Left(), 9 * 750);
    EXPECT_EQ(j.DsnMechant(2).Top(), 750);
    EXPECT_EQ(j.DsnMechant(2).Tag(), "");
    // Several player cells: the last in reading order holds the player.
    EXPECT_EQ(j.LigneJoueur, 3);
    EXPECT_EQ(j.ColonneJoueur, 17);
    EXPECT_EQ(j.DsnTovik.Left(), 16 * 750);
    EXPECT_EQ(j.DsnTovik.Top(), 2 * 750);
    EXPECT_EQ(j.DsnTovik.Picture(), j.PicCloseR);
    // The earlier player cell at row 2 keeps the player code in the grid, though the player is
    // placed at row 3.
    EXPECT_EQ(j.Grille[2][17].Contenu, CodeJoueur);
    // A Sektor on the board switches the enemy timer on; with a Kabal alone it stays off, as the
    // test below shows.
    EXPECT_TRUE(j.MinMechant->Enabled());
    // Left at 13 and 19, one past the 12 rows and 18 columns read.
    EXPECT_EQ(j.Ligne, 13);
    EXPECT_EQ(j.Colonne, 19);
}

TEST(Afficher, TuilesSeulementPourLesDécors) {
    Banc b;
    b.Niveau(1, Avec({"1345S2H0"}));
    b.Démarrer();
    Jeu& j = *b.jeu;
    EXPECT_EQ(j.DsnCase(1).Picture(), j.PicMetal);
    EXPECT_EQ(j.DsnCase(2).Picture(), j.PicJunk);
    EXPECT_EQ(j.DsnCase(3).Picture(), j.PicBrique);
    EXPECT_EQ(j.DsnCase(4).Picture(), j.PicRaine);
    EXPECT_EQ(j.DsnCase(5).Picture(), j.PicLock);
    // The cells at 6, 7 and 8 hold empty, the player and an object: none of them gets a tile
    // picture.
    for (int k = 6; k <= 216; ++k) EXPECT_EQ(j.DsnCase(k).Picture(), nullptr) << k;
}

TEST(Afficher, KabalSeulNAllumePasLesEnnemis) {
    Banc b;
    b.Niveau(1, Avec({"H8"}));
    b.Démarrer();
    EXPECT_FALSE(b.jeu->MinMechant->Enabled());
    // The lone Kabal is still counted though the timer stays off.
    EXPECT_EQ(b.jeu->NbMechants, 1);
}

TEST(ViderCanevas, BlanchitRetireEtLaisseLeJoueur) {
    Banc b;
    b.Niveau(1, Avec({"1H0678C"}));
    // Row 1 holds metal, the player at column 2, four object codes (0, 6, 7, C) and one enemy code
    // (8).
    b.Démarrer();
    Jeu& j = *b.jeu;
    j.ViderCanevas();
    for (int k = 1; k <= 216; ++k) EXPECT_EQ(j.DsnCase(k).Picture(), nullptr);
    // Only element zero stays in each array; the player image keeps its picture and its column-2
    // position at 750.
    EXPECT_EQ(j.DsnMobile.Nombre(), 1);
    EXPECT_EQ(j.DsnMechant.Nombre(), 1);
    EXPECT_EQ(j.DsnTovik.Picture(), j.PicCloseR);
    EXPECT_EQ(j.DsnTovik.Left(), 750);
    EXPECT_EQ(j.Ligne, 5); // one more than the four objects removed
    EXPECT_EQ(j.Colonne, 19);
    // Twice in a row is harmless.
    j.ViderCanevas();
    // With no objects left to remove, Ligne ends at 1.
    EXPECT_EQ(j.Ligne, 1);
    EXPECT_EQ(j.DsnMobile.Nombre(), 1);
    // And the level can be drawn again on it.
    j.Afficher();
    // The level is drawn afresh on the emptied arrays, numbering its four objects again.
    EXPECT_EQ(j.NbMobiles, 4);
    EXPECT_EQ(j.DsnCase(1).Picture(), j.PicMetal);
}

// Créer copies element zero's position, size and tag but leaves the new image hidden; creating an
// index that exists, deleting element zero or a missing index, or reading a missing one throws
// std::logic_error.
TEST(TableauImages, CréerCopieLÉlémentZéroEtRefuseLesErreurs) {
    Image zéro;
    zéro.Move(0, 1680);
    zéro.SetWidth(750);
    zéro.SetHeight(750);
    zéro.SetVisible(true);
    zéro.SetTag("modèle");
    TableauImages t("DsnMobile", zéro);
    t.Créer(1);
    EXPECT_EQ(t(1).Top(), 1680);
    EXPECT_EQ(t(1).Width(), 750);
    EXPECT_EQ(t(1).Tag(), "modèle");
    EXPECT_FALSE(t(1).Visible());
    EXPECT_EQ(t.Nombre(), 2);
    EXPECT_THROW(t.Créer(1), std::logic_error);
    EXPECT_THROW(t.Supprimer(2), std::logic_error);
    EXPECT_THROW(t.Supprimer(0), std::logic_error);
    EXPECT_THROW(t(2), std::logic_error);
    t.Supprimer(1);
    EXPECT_EQ(t.Nombre(), 1);
}

// The board widget repaints only what an image change makes visible.
struct Espion : ObservateurImages {
    // Each notice as the rectangle before and after the change, nullopt on a side where nothing
    // was seen.
    std::vector<std::pair<std::optional<RectTwips>, std::optional<RectTwips>>> vus;
    void ImageModifiée(const RectTwips* a, const RectTwips* b) override {
        vus.push_back({a ? std::optional(*a) : std::nullopt, b ? std::optional(*b) : std::nullopt});
    }
};

// A notice comes only when what is seen changes: nothing before a picture is set, the first
// picture gives no old rectangle and the new one, a move gives both, hiding gives no new one.
TEST(Image, SignaleSeulementCeQuiSeVoit) {
    Espion espion;
    Image i;
    i.SetObservateur(&espion);
    i.Move(750, 750);
    i.SetWidth(750);
    i.SetHeight(750);
    EXPECT_TRUE(espion.vus.empty()); // hidden, no picture: nothing to see
    i.SetVisible(true);
    EXPECT_TRUE(espion.vus.empty()); // still no picture
    auto d = std::make_shared<Dessin>("d");
    i.SetPicture(d);
    ASSERT_EQ(espion.vus.size(), 1u);
    EXPECT_FALSE(espion.vus[0].first.has_value());
    EXPECT_EQ(espion.vus[0].second->Left, 750);
    i.SetPicture(d); // same picture: nothing changed
    i.SetTag(TagArmée);
    EXPECT_EQ(espion.vus.size(), 1u);
    i.SetTop(937.5);
    ASSERT_EQ(espion.vus.size(), 2u);
    EXPECT_EQ(espion.vus[1].first->Top, 750);
    EXPECT_EQ(espion.vus[1].second->Top, 937.5);
    i.SetVisible(false);
    ASSERT_EQ(espion.vus.size(), 3u);
    EXPECT_FALSE(espion.vus[2].second.has_value());
}

} // namespace
} // namespace tovik::test
