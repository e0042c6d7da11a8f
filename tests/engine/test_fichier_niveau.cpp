/*
 * Checks how a Jeu turns one character into a cell code and how LireFichier fills the play area
 * from a level file. The table test writes each case's text into a Banc's folder, points
 * FichierNiveau at it, reads it, and compares the Banc's plan with twelve expected rows. Other
 * tests seed Grille cells before a read to see what it must leave alone. The last tests check
 * which ErreurFichier kind a missing, short or oversized file raises.
 */
#include "platform/erreurs.h"
#include "tests/banc.h"

#include <gtest/gtest.h>

namespace tovik::test {
namespace {

// Digits map to themselves and H, C, S to 10, 11 and 12; lower-case letters, blanks, the empty
// string, punctuation, accented and control characters all give 0.
TEST(Traduction, DonneLeCodeDeChaqueCaractère) {
    PlateformeVirtuelle p("/nulle/part");
    Jeu jeu(p, p);
    const std::vector<std::pair<std::string, int>> cas = {
        {"0", 0},  {"1", 1},  {"2", 2}, {"5", 5}, {"9", 9},  {"H", 10},
        {"C", 11}, {"S", 12}, {"h", 0}, {"c", 0}, {"s", 0},  {" ", 0},
        {"", 0},   {",", 0},  {"é", 0}, {"A", 0}, {"\"", 0}, {"\x01", 0}};
    // The streamed text names the failing case, since two codes alone would not say which
    // character went wrong.
    for (const auto& [texte, code] : cas) EXPECT_EQ(jeu.Traduction(texte), code) << texte;
}

struct CasNiveau {
    const char* nom;
    std::string contenu;
    // contenu is written to the file exactly as given, so the cases can hold byte order marks,
    // quotes and CRLF endings.
    std::vector<std::string> attendu; // 12 rows in the level alphabet
};

// Plein and Bombes are both eighteen cells, a full row's width: one all '1', one all '0'.
const std::string Plein = "111111111111111111";
const std::string Bombes = "000000000000000000";

// Pads the list to twelve with copies of reste and leaves a longer list as it is;
// Rangées({"1H32C0S"}, Plein) gives that row then eleven Plein rows.
std::vector<std::string> Rangées(std::vector<std::string> début, const std::string& reste) {
    while (début.size() < 12) début.push_back(reste);
    return début;
}

class LireFichierTable : public ::testing::TestWithParam<CasNiveau> {};

TEST_P(LireFichierTable, RemplitLaZoneDeJeu) {
    const auto& cas = GetParam();
    Banc b;
    ÉcrireFichier(b.dossier.Fichier("n.txt"), cas.contenu);
    // The file has to exist before FichierNiveau names it and LireFichier runs.
    b.jeu->FichierNiveau = b.dossier.Fichier("n.txt");
    b.jeu->LireFichier();
    EXPECT_EQ(b.Plan(), cas.attendu);
}

// Worked case: "1212,H3" becomes two rows, "1212" and "H3", each padded with '0' to eighteen. The
// file's twelfth line is then a thirteenth row and is not read. Inside quotes, "12,34" keeps its
// comma as a cell of code 0 instead of ending the row. In the unknown-characters case, "é" takes
// one cell, which puts the 'C' in column 14.
INSTANTIATE_TEST_SUITE_P(
    Niveaux, LireFichierTable,
    ::testing::Values(
        CasNiveau{"MurDeMétal", Lignes(Rangées({}, Plein)), Rangées({}, Plein)},
        // The worked example: a short row is padded with bombs.
        CasNiveau{"RangéeCourte", Lignes(Rangées({"1H32C0S"}, Plein)),
                  Rangées({"1H32C0S00000000000"}, Plein)},
        CasNiveau{"LigneVideToutEnBombes", Lignes(Rangées({""}, Plein)), Rangées({Bombes}, Plein)},
        CasNiveau{"CaractèresInconnusEnBombes", Lignes(Rangées({"1h c s!x2é3ABCDEFG"}, Plein)),
                  Rangées({"1000000020300C0000"}, Plein)},
        CasNiveau{"EspacesDeTêteSautés", Lignes(Rangées({"   H22222222222222222"}, Plein)),
                  Rangées({"H22222222222222222"}, Plein)},
        CasNiveau{"VirguleCoupeLaRangée", Lignes(Rangées({"1212,H3"}, Plein)),
                  Rangées({"121200000000000000", "H30000000000000000"}, Plein)},
        CasNiveau{"GuillemetsAvecVirgule", Lignes(Rangées({"\"12,34\""}, Plein)),
                  Rangées({"120340000000000000"}, Plein)},
        CasNiveau{"PlusDe12Lignes", Lignes(Rangées({}, Plein)) + "222222222222222222\r\n",
                  Rangées({}, Plein)},
        CasNiveau{"CaractèresAuDelàDu18eIgnorés", Lignes(Rangées({Plein + "2222"}, Plein)),
                  Rangées({}, Plein)},
        // Saved by an editor that marks UTF-8: the mark is no cell.
        CasNiveau{"MarqueDOrdreUtf8",
                  "\xEF\xBB\xBF" + Lignes(Rangées({"H2222222222222222C"}, Plein)),
                  Rangées({"H2222222222222222C"}, Plein)},
        // Past its limit a level file is not read: its twelve rows are long
        // before it, so a huge file plays like its start.
        CasNiveau{"TrèsLongFichierCoupé",
                  Lignes(Rangées({}, Plein)) + std::string(3 * TailleMaxNiveau, 'x'),
                  Rangées({}, Plein)},
        CasNiveau{"PlusieursJoueurs", Lignes(Rangées({"H2H"}, Plein)),
                  Rangées({"H2H000000000000000"}, Plein)}),
    [](const auto& info) { return NomDeCas(info.param.nom); });

// Cells outside the level area, [0][0] and [13][19], must keep what was seeded. The inside cell
// [3][4] gets Contenu CodeVide and IndexMobile 0, but its IndexMechant of 6 is kept.
TEST(LireFichier, TouchePasLaBordureNiIndexMechant) {
    Banc b;
    b.Niveau(1, Rangées({}, "222222222222222222"));
    b.jeu->Grille[0][0] = {7, 7, 7};
    b.jeu->Grille[13][19] = {7, 7, 7};
    b.jeu->Grille[3][4] = {9, 5, 6};
    b.jeu->FichierNiveau = b.dossier.Fichier("Level 1.txt");
    b.jeu->LireFichier();
    EXPECT_EQ(b.jeu->Grille[0][0].Contenu, 7);
    EXPECT_EQ(b.jeu->Grille[13][19].IndexMobile, 7);
    EXPECT_EQ(b.jeu->Grille[3][4].Contenu, CodeVide);
    EXPECT_EQ(b.jeu->Grille[3][4].IndexMobile, 0);
    EXPECT_EQ(b.jeu->Grille[3][4].IndexMechant, 6);
    EXPECT_EQ(b.jeu->Ligne, 13);
    EXPECT_EQ(b.jeu->Colonne, 19);
}

// A last row that begins past the limit is not read: the file is too big
// to be a level (calling it incomplete would send the player looking for
// what it lacks).
TEST(LireFichier, RangéeAuDelàDeLaLimite) {
    Banc b;
    // The first row alone is TailleMaxNiveau characters, so the rows after it begin past the
    // limit.
    ÉcrireFichier(b.dossier.Fichier("n.txt"),
                  Lignes(Rangées({std::string(TailleMaxNiveau, '1')}, Plein)));
    b.jeu->FichierNiveau = b.dossier.Fichier("n.txt");
    try {
        b.jeu->LireFichier();
        // Reached only when LireFichier returns normally, which is itself the failure.
        FAIL();
    } catch (const ErreurFichier& e) {
        EXPECT_EQ(e.Quoi(), ErreurFichier::Genre::TropGrand);
        EXPECT_NE(e.MessageJoueur().find("trop grand : plus de 64 Ko"), std::string::npos)
            << e.MessageJoueur();
    }
}

// One Banc serves both reads: a missing file gives Introuvable, and a file with too few rows gives
// FinDeFichier with its own path.
TEST(LireFichier, FichierManquantOuTropCourt) {
    Banc b;
    b.jeu->FichierNiveau = b.dossier.Fichier("absent.txt");
    try {
        b.jeu->LireFichier();
        FAIL();
    } catch (const ErreurFichier& e) {
        EXPECT_EQ(e.Quoi(), ErreurFichier::Genre::Introuvable);
    }
    // Eleven rows, one short of twelve, so the file ends before the last row is read.
    ÉcrireFichier(b.dossier.Fichier("court.txt"), Lignes(std::vector<std::string>(11, Plein)));
    b.jeu->FichierNiveau = b.dossier.Fichier("court.txt");
    try {
        b.jeu->LireFichier();
        FAIL();
    } catch (const ErreurFichier& e) {
        EXPECT_EQ(e.Quoi(), ErreurFichier::Genre::FinDeFichier);
        EXPECT_EQ(e.Chemin(), b.dossier.Fichier("court.txt"));
    }
}

} // namespace
} // namespace tovik::test
