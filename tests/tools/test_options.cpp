// The tools' command-line reader: what it takes, and what it refuses with a
// message that names the fault.
#include "tools/options/options.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace tovik::test {
namespace {

using outils::Langue;
using outils::LigneDeCommande;

// What a tool like tovik-sim declares.
struct Lu {
    bool drapeau = false;
    std::string texte = "défaut";
    int petit = 7;
    std::int64_t grand = 5;
};

struct Cas {
    std::vector<std::string> arguments;
    std::string erreur; // empty: the line is taken
    Lu attendu;
    std::vector<std::string> libres;
};

TEST(LigneDeCommande, PrendOuRefuse) {
    const std::int64_t max64 = std::numeric_limits<std::int64_t>::max();
    const Cas cas[] = {
        {{}, "", {}, {}},
        {{"--vite", "f.txt", "--t", "D", "--n", "3", "--grand", "0", "g.txt"},
         "",
         {true, "D", 3, 0},
         {"f.txt", "g.txt"}},
        // Last one wins; a value is the next argument, whatever it looks like.
        {{"--n", "1", "--n", "20", "--t", "--vite"}, "", {false, "--vite", 20, 5}, {}},
        {{"--grand", std::to_string(max64)}, "", {false, "défaut", 7, max64}, {}},
        {{"--grand", "-3"}, "", {false, "défaut", 7, -3}, {}},
        {{"-", "-x"}, "", {}, {"-", "-x"}},
        {{"f.txt", "--lent"}, "option inconnue --lent", {}, {}},
        {{"--vite="}, "option inconnue --vite=", {}, {}},
        {{"--n"}, "--n attend une valeur", {}, {}},
        {{"--vite", "--t"}, "--t attend une valeur", {}, {}},
        {{"--n", "deux"}, "--n attend un nombre entier, pas « deux »", {}, {}},
        {{"--n", ""}, "--n attend un nombre entier, pas «  »", {}, {}},
        {{"--n", "3x"}, "--n attend un nombre entier, pas « 3x »", {}, {}},
        {{"--n", " 3"}, "--n attend un nombre entier, pas «  3 »", {}, {}},
        {{"--n", "+3"}, "--n attend un nombre entier, pas « +3 »", {}, {}},
        {{"--n", "2.5"}, "--n attend un nombre entier, pas « 2.5 »", {}, {}},
        {{"--n", "0"}, "--n hors de 1..20 : 0", {}, {}},
        {{"--n", "21"}, "--n hors de 1..20 : 21", {}, {}},
        // Too big for any integer: out of range, not unreadable, and never
        // wrapped into the range.
        {{"--n", "4294967297"}, "--n hors de 1..20 : 4294967297", {}, {}},
        {{"--grand", "99999999999999999999"},
         "--grand hors de -5.." + std::to_string(max64) + " : 99999999999999999999",
         {},
         {}},
        {{"--grand", "-99999999999999999999"},
         "--grand hors de -5.." + std::to_string(max64) + " : -99999999999999999999",
         {},
         {}},
    };
    for (const auto& c : cas) {
        Lu lu;
        LigneDeCommande ligne("outil", "outil [--vite] [--t T] [--n N] F", Langue::Français);
        ligne.Drapeau("--vite", lu.drapeau);
        ligne.Texte("--t", lu.texte);
        ligne.Entier("--n", 1, 20, lu.petit);
        ligne.Entier("--grand", -5, max64, lu.grand);
        std::string ligneLue;
        for (const auto& a : c.arguments) ligneLue += a + " ";
        const bool pris = ligne.Lire(c.arguments);
        EXPECT_EQ(pris, c.erreur.empty()) << ligneLue;
        EXPECT_EQ(ligne.Erreur(), c.erreur) << ligneLue;
        if (!pris) continue;
        EXPECT_EQ(lu.drapeau, c.attendu.drapeau) << ligneLue;
        EXPECT_EQ(lu.texte, c.attendu.texte) << ligneLue;
        EXPECT_EQ(lu.petit, c.attendu.petit) << ligneLue;
        EXPECT_EQ(lu.grand, c.attendu.grand) << ligneLue;
        EXPECT_EQ(ligne.Libres(), c.libres) << ligneLue;
        EXPECT_EQ(ligne.Donnée("--vite"), c.attendu.drapeau) << ligneLue;
    }
}

// A refused value leaves the tool's default alone.
TEST(LigneDeCommande, UnRefusNeChangeRien) {
    int n = 7;
    LigneDeCommande ligne("outil", "outil --n N", Langue::Français);
    ligne.Entier("--n", 1, 20, n);
    EXPECT_FALSE(ligne.Lire({"--n", "30"}));
    EXPECT_EQ(n, 7);
    EXPECT_FALSE(ligne.Donnée("--n"));
}

// "--" ends the options of a tool that asks for it: a file may then be named
// like an option. Any other tool still refuses "--" as an unknown option.
TEST(LigneDeCommande, FinDesOptions) {
    struct CasFin {
        std::vector<std::string> arguments;
        bool pris;
        bool vite;
        std::vector<std::string> libres;
    };
    const CasFin cas[] = {
        {{"--", "--vite", "--", "-x"}, true, false, {"--vite", "--", "-x"}},
        {{"--vite", "a", "--", "--n"}, true, true, {"a", "--n"}},
        {{"--"}, true, false, {}},
        {{"a", "--x", "--", "b"}, false, false, {}},
    };
    for (const auto& c : cas) {
        bool vite = false;
        LigneDeCommande ligne("outil", "outil [--vite] F...", Langue::Anglais);
        ligne.Drapeau("--vite", vite);
        ligne.FinDesOptions();
        EXPECT_EQ(ligne.Lire(c.arguments), c.pris) << c.arguments.front();
        if (!c.pris) continue;
        EXPECT_EQ(vite, c.vite);
        EXPECT_EQ(ligne.Libres(), c.libres);
    }
    LigneDeCommande autre("outil", "outil F...", Langue::Anglais);
    EXPECT_FALSE(autre.Lire({"--", "f"}));
    EXPECT_EQ(autre.Erreur(), "unknown option --");
}

// A free argument read as a number, and a tool that speaks English.
TEST(LigneDeCommande, NombreLibreEtAnglais) {
    LigneDeCommande ligne("outil", "outil F", Langue::Anglais);
    EXPECT_FALSE(ligne.Lire({"--x"}));
    EXPECT_EQ(ligne.Erreur(), "unknown option --x");
    EXPECT_FALSE(ligne.Lire({"f", "--y"}));
    EXPECT_EQ(ligne.Erreur(), "unknown option --y");
    std::int64_t n = 1;
    EXPECT_FALSE(ligne.Nombre("the first level", "x", 1, 20, n));
    EXPECT_EQ(ligne.Erreur(), "the first level takes a whole number, not 'x'");
    EXPECT_FALSE(ligne.Nombre("the first level", "0", 1, 20, n));
    EXPECT_EQ(ligne.Erreur(), "the first level out of 1..20: 0");
    EXPECT_TRUE(ligne.Nombre("the first level", "20", 1, 20, n));
    EXPECT_EQ(n, 20);
}

// The refusal is one line on stderr with the tool's name and its usage, and
// the exit code of a bad command line.
TEST(LigneDeCommande, RefusSurUneLigne) {
    LigneDeCommande ligne("outil", "outil [--n N] F", Langue::Français);
    int n = 1;
    ligne.Entier("--n", 1, 20, n);
    ASSERT_FALSE(ligne.Lire({"--n"}));
    testing::internal::CaptureStderr();
    EXPECT_EQ(ligne.Refuser(), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "outil: --n attend une valeur (usage : outil [--n N] F)\n");
}

} // namespace
} // namespace tovik::test
