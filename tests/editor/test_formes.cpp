// The drawing tools on the model: the cells a stroke, a line, a rectangle
// and a fill paint, a piece copied and pasted, each one change undone and
// redone whole.
#include "editor/document.h"
#include "editor/formes.h"
#include "tests/banc.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace tovik::test {
namespace {

// Tests the board editor's tools on a Document. Mouse strokes are built from Segment between
// successive positions. Rectangles, fills, copy-paste and erasing are each applied as one change,
// and warnings are mapped back to cells. Each test first loads a board through Charger, which
// paints every cell and then clears the history, so Historique holds only what the tool under test
// adds. Strokes and live shapes are bracketed by CommencerTrait and FinirTrait, and the tests
// require each bracket to leave exactly one history entry that undo and redo restore whole. Shapes
// are functions of the loaded Plan, so fills and copies read the board they act on.
std::int16_t Code(char c) { return Plan::DepuisRangées({std::string(1, c)}).Case(1, 1); }

// Pairs each cell, in order and with any duplicates, with the code that the board parser gives the
// one character, as read back by Code.
std::vector<Pose> Peint(const std::vector<Cellule>& cellules, char ch) {
    std::vector<Pose> r;
    for (const Cellule& c : cellules) r.push_back({c, Code(ch)});
    return r;
}

// A document on a board given as rows (padded with empty cells), with no
// history.
void Charger(Document& d, const std::vector<std::string>& rangées) {
    // CarteOuverte fills out the rows first, so p has a code for every cell from (1,1) to
    // (NbLignes, NbColonnes); cells are 1-based.
    const Plan p = Plan::DepuisRangées(CarteOuverte(rangées));
    std::vector<Pose> tout;
    for (int l = 1; l <= NbLignes; ++l)
        for (int c = 1; c <= NbColonnes; ++c) tout.push_back({{l, c}, p.Case(l, c)});
    // Every cell is painted, including those already at their default, so the document matches the
    // board whatever it held before.
    d.Peindre(tout);
    // Without this the load would be counted, and each test's check of count() and its undo back
    // to the loaded board would fail.
    d.Historique().clear();
}

// ---- A stroke: every cell between two positions of the mouse ----

struct CasTrait {
    const char* nom;
    std::vector<Cellule> souris; // where the mouse was seen, press to release
    // Rows of the board after release, padded by CarteOuverte before comparison just as Charger
    // pads its rows.
    std::vector<std::string> attendu;
};

class Trait : public ::testing::TestWithParam<CasTrait> {};

TEST_P(Trait, PeintChaqueCaseEntreDeuxPositions) {
    const CasTrait& cas = GetParam();
    Document d;
    Charger(d, {});
    d.CommencerTrait("trait");
    // Starting from the first sample makes the first segment a single cell, which is all a lone
    // click ("un_clic") paints.
    Cellule avant = cas.souris.front();
    for (const Cellule& ici : cas.souris) {
        // Each mouse sample paints the segment from the previous sample, so a fast drag seen only
        // at its ends still fills every cell between them; the joint cells are painted twice.
        d.Peindre(Peint(Segment(avant, ici), '1'));
        avant = ici;
    }
    // Closing the stroke here is what the count check relies on: all the Peindre calls made since
    // CommencerTrait must merge into one history entry.
    d.FinirTrait();
    EXPECT_EQ(d.LePlan().Rangées(), CarteOuverte(cas.attendu));
    EXPECT_EQ(d.Historique().count(), 1);
    d.Historique().undo();
    // Undo must bring back the padded board that Charger({}) loaded, not just the last segment.
    EXPECT_EQ(d.LePlan().Rangées(), CarteOuverte({}));
    d.Historique().redo();
    EXPECT_EQ(d.LePlan().Rangées(), CarteOuverte(cas.attendu));
}

// In "retour_en_arriere" the drag paints row 5 from column 5 out to 9, repaints 9 back to 7, then
// steps down to (6,7), so the expected rows show only row 5 columns 5 to 9 and (6,7).
INSTANTIATE_TEST_SUITE_P(
    Éditeur, Trait,
    ::testing::Values(
        CasTrait{"un_clic", {{2, 3}}, {"", "221"}},
        // The fault this guards: a fast drag seen at its two ends only.
        CasTrait{"toute_une_rangee_d_un_coup", {{2, 2}, {2, 17}}, {"", "211111111111111112"}},
        CasTrait{
            "une_colonne_vers_le_haut",
            {{11, 4}, {2, 4}},
            {"", "2221", "2221", "2221", "2221", "2221", "2221", "2221", "2221", "2221", "2221"}},
        CasTrait{"diagonale", {{1, 1}, {4, 4}}, {"1", "21", "221", "2221"}},
        CasTrait{"pente_douce", {{1, 1}, {3, 9}}, {"11122", "2221111", "222222211"}},
        CasTrait{"retour_en_arriere",
                 {{5, 5}, {5, 9}, {5, 7}, {6, 7}},
                 {"", "", "", "", "222211111", "2222221"}}),
    [](const auto& info) { return NomDeCas(info.param.nom); });

// Each cell of a segment is one step from the one before, both ends are in
// it, and it is as short as it can be.
TEST(Éditeur, UnSegmentVaDeProcheEnProcheDUnBoutÀLAutre) {
    // Start cells are sampled every 3 rows and 4 columns, while end cells cover the whole board,
    // so every direction and length is tried, including the zero-length segment.
    for (int l0 = 1; l0 <= NbLignes; l0 += 3)
        for (int c0 = 1; c0 <= NbColonnes; c0 += 4)
            for (int l1 = 1; l1 <= NbLignes; ++l1)
                for (int c1 = 1; c1 <= NbColonnes; ++c1) {
                    const auto s = Segment({l0, c0}, {l1, c1});
                    ASSERT_EQ(s.front(), (Cellule{l0, c0}));
                    ASSERT_EQ(s.back(), (Cellule{l1, c1}));
                    // The length is the larger of the two distances plus one: from (1,1) to (3,9)
                    // that is max(2, 8) + 1 = 9 cells, as in "pente_douce". With the step check
                    // below, this forces every step to move exactly one cell, so no cell repeats.
                    ASSERT_EQ(s.size(), static_cast<std::size_t>(
                                            std::max(std::abs(l1 - l0), std::abs(c1 - c0)) + 1));
                    // Steps may be diagonal: a change of one in both row and column counts as one.
                    for (std::size_t i = 1; i < s.size(); ++i)
                        ASSERT_LE(std::max(std::abs(s[i].ligne - s[i - 1].ligne),
                                           std::abs(s[i].colonne - s[i - 1].colonne)),
                                  1);
                }
}

// ---- Shapes, each one change ----

struct CasForme {
    const char* nom;
    std::vector<std::string> départ;
    // Called with the plan as loaded, so a fill or a copy reads the starting board; rectangles and
    // erasing ignore it.
    std::function<std::vector<Pose>(const Plan&)> forme;
    std::vector<std::string> attendu;
};

class Forme : public ::testing::TestWithParam<CasForme> {};

TEST_P(Forme, UnSeulChangementQuiSeDéfaitEtSeRefait) {
    const CasForme& cas = GetParam();
    Document d;
    Charger(d, cas.départ);
    // The whole list of poses goes in as one named change, whatever its size.
    d.Appliquer("forme", cas.forme(d.LePlan()));
    EXPECT_EQ(d.LePlan().Rangées(), CarteOuverte(cas.attendu));
    // A shape that changes no cell must add nothing to the history, as in
    // "remplissage_du_meme_genre_rien"; the undo and redo that follow must then leave the board as
    // it was.
    const bool changé = CarteOuverte(cas.attendu) != CarteOuverte(cas.départ);
    EXPECT_EQ(d.Historique().count(), changé ? 1 : 0);
    d.Historique().undo();
    EXPECT_EQ(d.LePlan().Rangées(), CarteOuverte(cas.départ));
    d.Historique().redo();
    EXPECT_EQ(d.LePlan().Rangées(), CarteOuverte(cas.attendu));
}

// A piece copied from one zone and pasted with its corner on a cell.
std::function<std::vector<Pose>(const Plan&)> CopierColler(Zone z, Cellule coin) {
    // The copy is taken inside the call, from the plan before any pose is applied. That is why
    // "coller_sur_soi_decale" gives "66789": the piece 6789 is read first, then written over
    // columns 2 to 5.
    return [z, coin](const Plan& p) { return Collage(Copier(p, z), coin); };
}

INSTANTIATE_TEST_SUITE_P(Éditeur, Forme,
                         ::
                             testing::
                                 Values(CasForme{"rectangle_vide",
                                                 {},
                                                 [](const Plan&) {
                                                     // An empty rectangle from (2,2) to (5,6) paints rows
                                                     // 2 and 5 across columns 2 to 6, and only columns 2
                                                     // and 6 on rows 3 and 4.
                                                     return Peint(Rectangle({2, 2}, {5, 6}, false),
                                                                  '4');
                                                 },
                                                 {"", "244444", "242224", "242224", "244444"}},
                                        // The corners in any order give the same rectangle.
                                        CasForme{
                                            "rectangle_plein_coins_inverses",
                                            {},
                                            [](const Plan&) {
                                                // Corners (4,5) and (2,3) are sorted into rows 2 to
                                                // 4 and columns 3 to 5, all filled.
                                                return Peint(Rectangle({4, 5}, {2, 3}, true), '3');
                                            },
                                            {"", "22333", "22333", "22333"}},
                                        CasForme{
                                            "rectangle_d_une_case",
                                            {},
                                            [](const Plan&) {
                                                return Peint(Rectangle({3, 3}, {3, 3}, false), '6');
                                            },
                                            {"", "", "226"}},
                                        CasForme{
                                            "rectangle_d_une_ligne",
                                            {},
                                            [](const Plan&) {
                                                return Peint(Rectangle({2, 2}, {2, 5}, false), '1');
                                            },
                                            {"", "21111"}},
                                        // A fill stops at cells of another kind and never goes
                                        // through a corner.
                                        CasForme{
                                            "remplissage_dans_un_enclos",
                                            {"222222", "211112", "212212", "211122", "222212"},
                                            [](const Plan& p) {
                                                // The fill from (3,3) covers only (3,3) and (3,4);
                                                // no other cell of that kind touches them by a side.
                                                return Peint(Remplissage(p, {3, 3}), '3');
                                            },
                                            {"222222", "211112", "213312", "211122", "222212"}},
                                        CasForme{"remplissage_par_les_cotes_seulement",
                                                 {"122222222222222222", "212222222222222222",
                                                  "221222222222222222"},
                                                 [](const Plan& p) {
                                                     // (1,1), (2,2) and (3,3) touch only at corners, so
                                                     // only (1,1) is repainted.
                                                     return Peint(Remplissage(p, {1, 1}), '4');
                                                 },
                                                 {"422222222222222222", "212222222222222222",
                                                  "221222222222222222"}},
                                        CasForme{"remplissage_de_tout_le_vide",
                                                 {"1", "", "", "", "", "", "", "", "", "", "",
                                                  "222222222222222221"},
                                                 [](const Plan& p) {
                                                     // All cells but the two corners (1,1) and (12,18)
                                                     // are one region reached by sides from (6,9), so the
                                                     // fill spans the whole board except those two.
                                                     return Peint(Remplissage(p, {6, 9}), '3');
                                                 },
                                                 {"133333333333333333", "333333333333333333",
                                                  "333333333333333333", "333333333333333333",
                                                  "333333333333333333", "333333333333333333",
                                                  "333333333333333333", "333333333333333333",
                                                  "333333333333333333", "333333333333333333",
                                                  "333333333333333333", "333333333333333331"}},
                                        CasForme{"remplissage_du_meme_genre_rien",
                                                 {"2212"},
                                                 [](const Plan& p) {
                                                     // Filling with the start cell's own code changes
                                                     // nothing, so the history must stay empty.
                                                     return Peint(Remplissage(p, {1, 1}), '2');
                                                 },
                                                 {"2212"}},
                                        CasForme{"copier_coller",
                                                 {"67", "04"},
                                                 CopierColler({{1, 1}, {2, 2}}, {5, 3}),
                                                 {"67", "04", "", "", "2267", "2204"}},
                                        // Pasted half off the board: the part outside is dropped.
                                        CasForme{"coller_au_bord",
                                                 {"6789"},
                                                 CopierColler({{1, 1}, {1, 4}}, {12, 16}),
                                                 {"6789", "", "", "", "", "", "", "", "", "", "",
                                                  "222222222222222678"}},
                                        // Pasted over itself, shifted: the piece was copied before.
                                        CasForme{"coller_sur_soi_decale",
                                                 {"6789"},
                                                 CopierColler({{1, 1}, {1, 4}}, {1, 2}),
                                                 {"66789"}},
                                        // Tovik in the piece: he is moved, never doubled.
                                        CasForme{"coller_tovik_le_deplace",
                                                 {"H3"},
                                                 CopierColler({{1, 1}, {1, 2}}, {3, 3}),
                                                 {"23", "", "22H3"}},
                                        CasForme{"effacer_une_zone",
                                                 {"6789", "0134"},
                                                 [](const Plan&) {
                                                     // The zone corners are given in reverse order; rows
                                                     // 1 to 2, columns 2 to 3 are cleared to the same
                                                     // code that pads the rows.
                                                     return Effacement({{2, 3}, {1, 2}});
                                                 },
                                                 {"6229", "0224"}}),
                         [](const auto& info) { return NomDeCas(info.param.nom); });

// A line or a rectangle follows the mouse while the button is held: only
// its last shape stays, as one change.
TEST(Éditeur, UneFormeSuitLaSourisPuisResteSeule) {
    Document d;
    Charger(d, {"", "2222H"});
    d.CommencerTrait("ligne");
    // This first line crosses Tovik at (2,5); the expected board still shows him there, because
    // each RemplacerTrait puts back what the previous shape covered.
    d.RemplacerTrait(Peint(Segment({2, 2}, {2, 9}), '6'));
    d.RemplacerTrait(Peint(Segment({2, 2}, {6, 2}), '6'));
    d.RemplacerTrait(Peint(Segment({2, 2}, {4, 4}), '6'));
    d.FinirTrait();
    // Only the last shape, the diagonal from (2,2) to (4,4), remains.
    EXPECT_EQ(d.LePlan().Rangées(), CarteOuverte({"", "2622H", "2262", "2226"}));
    EXPECT_EQ(d.Historique().count(), 1);
    d.Historique().undo();
    EXPECT_EQ(d.LePlan().Rangées(), CarteOuverte({"", "2222H"}));
}

TEST(Éditeur, CopierUneZoneQuiDépasseLePlateauEnGardeLaPartieDedans) {
    const Plan p = Plan::DepuisRangées(CarteOuverte({"67", "04"}));
    // The zone from (0,0) to (1,1) meets the board only at (1,1), so the piece is 1 by 1 and holds
    // that cell's code.
    const Morceau m = Copier(p, {{0, 0}, {1, 1}});
    EXPECT_EQ(m.lignes, 1);
    EXPECT_EQ(m.colonnes, 1);
    EXPECT_EQ(m.codes, std::vector<std::int16_t>{CodeRoche});
    // A 2 by 4 piece pasted at (12,17) fits only the last row and its last two columns, so the
    // pasted zone is clipped to (12,17)-(12,18).
    EXPECT_EQ(ZoneDuCollage(Copier(p, {{1, 1}, {2, 4}}), {12, 17}), (Zone{{12, 17}, {12, 18}}));
}

// ---- The warnings point at their cells ----

TEST(Éditeur, UnAvertissementMontreSesCases) {
    const Plan p = Plan::DepuisRangées(
        CarteOuverte({"1H2222H", "1222226", "1222220", "", "", "", "", "", "", "", "", "222227"}));
    std::vector<std::vector<Cellule>> cases;
    // One list of cells per Constat, in the order VérifierPlan returns them; attendu depends on
    // that order.
    for (const Constat& c : VérifierPlan(p.Rangées())) cases.push_back(CasesDuConstat(p, c));
    const std::vector<std::vector<Cellule>> attendu = {
        {{1, 2}, {1, 7}}, // two Toviks
        {},               // no Raine
        {{2, 7}},         // a rock on a bomb
        {{12, 6}},        // a ball in the bottom row
    };
    EXPECT_EQ(cases, attendu);
}

} // namespace
} // namespace tovik::test
