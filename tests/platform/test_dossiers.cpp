#include "platform/dossiers.h"
#include "tests/banc.h"

#include <gtest/gtest.h>

#include <map>

namespace tovik::test {
namespace {

namespace fs = std::filesystem;

struct CasDossiers {
    const char* nom;
    bool assetsÀCôté;                       // an "assets" folder beside the executable
    std::map<std::string, std::string> env; // HOME, XDG_DATA_HOME
    std::string données, registre;          // relative to the test's root folder
};

class Dossiers : public ::testing::TestWithParam<CasDossiers> {};

TEST_P(Dossiers, DonnéesEtRegistre) {
    const CasDossiers& cas = GetParam();
    DossierTemporaire racine;
    const fs::path bin = racine.Chemin() / "usr/bin";
    fs::create_directories(bin);
    if (cas.assetsÀCôté) fs::create_directories(bin / "assets");
    auto variable = [&](const char* nom) -> const char* {
        auto it = cas.env.find(nom);
        return it == cas.env.end() ? nullptr : it->second.c_str();
    };
    const DossiersJeu d = DossiersPour(bin.string(), variable);
    const std::string r = racine.Chemin().string();
    EXPECT_EQ(d.données, r + cas.données);
    // A relative roster folder would depend on the working directory.
    EXPECT_EQ(d.registre, cas.registre.front() == '/' ? cas.registre : r + "/" + cas.registre);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, Dossiers,
    ::testing::Values(
        // A build folder keeps the roster beside its data, whatever the player's folders.
        CasDossiers{"DossierDeConstruction",
                    true,
                    {{"HOME", "/home/zoe"}, {"XDG_DATA_HOME", "/x"}},
                    "/usr/bin/assets",
                    "usr/bin/assets"},
        CasDossiers{"InstalléAvecXdg",
                    false,
                    {{"HOME", "/home/zoe"}, {"XDG_DATA_HOME", "/x/d"}},
                    "/usr/share/tovik",
                    "/x/d/tovik"},
        CasDossiers{"InstalléSansXdg",
                    false,
                    {{"HOME", "/home/zoe"}},
                    "/usr/share/tovik",
                    "/home/zoe/.local/share/tovik"},
        CasDossiers{"XdgVide",
                    false,
                    {{"HOME", "/home/zoe"}, {"XDG_DATA_HOME", ""}},
                    "/usr/share/tovik",
                    "/home/zoe/.local/share/tovik"},
        // A relative XDG_DATA_HOME is not valid and is ignored.
        CasDossiers{"XdgRelatif",
                    false,
                    {{"HOME", "/home/zoe"}, {"XDG_DATA_HOME", "donnees"}},
                    "/usr/share/tovik",
                    "/home/zoe/.local/share/tovik"}),
    [](const auto& info) { return NomDeCas(info.param.nom); });

TEST(Dossiers, SansHomeLeCompteDuJoueur) {
    DossierTemporaire racine;
    const DossiersJeu d = DossiersPour((racine.Chemin() / "bin").string(),
                                       [](const char*) -> const char* { return nullptr; });
    EXPECT_EQ(d.données, (racine.Chemin() / "share/tovik").string());
    ASSERT_FALSE(d.registre.empty());
    EXPECT_EQ(d.registre.front(), '/');
    EXPECT_TRUE(d.registre.ends_with("/.local/share/tovik")) << d.registre;
}

// Without HOME and without a home in the user database, the roster has no
// place: never a folder that other users share, such as /tmp.
TEST(Dossiers, SansAucunDossierPersonnelPasDeRegistre) {
    DossierTemporaire racine;
    const std::string bin = (racine.Chemin() / "bin").string();
    auto sansVariable = [](const char*) -> const char* { return nullptr; };
    EXPECT_EQ(DossiersPour(bin, sansVariable, [] { return std::string("/home/zoe"); }).registre,
              "/home/zoe/.local/share/tovik");
    for (const char* compte : {"", "relatif"}) {
        const DossiersJeu d = DossiersPour(bin, sansVariable, [&] { return std::string(compte); });
        EXPECT_EQ(d.données, (racine.Chemin() / "share/tovik").string());
        EXPECT_EQ(d.registre, "") << compte;
    }
}

// The roster folder of an installed game does not exist before the first
// save: the save makes it, and nothing is written beside the data.
TEST(Dossiers, LeRegistreVaDansSonDossierCrééÀLaPremièreSauvegarde) {
    Banc b;
    DossierTemporaire maison;
    const fs::path registre = maison.Chemin() / "share/tovik";
    b.plateforme.dossierRegistre = registre.string();
    b.Niveau(1, Carte({"H2"}));
    b.Démarrer("Zoé");
    EXPECT_FALSE(fs::exists(registre));
    b.plateforme.réponses.push_back(Réponse::Non);
    b.jeu->MnuQuit_Click();
    EXPECT_EQ(LireFichierEntier((registre / "Utilisateur.txt").string()), "\"Zoé\"\r\n\"1\"\r\n");
    EXPECT_FALSE(fs::exists(b.dossier.Chemin() / "Utilisateur.txt"));

    // The next run reads it back from there.
    ÉcrireFichier((registre / "Utilisateur.txt").string(), "\"Zoé\"\r\n\"3\"\r\n");
    Banc suivant;
    suivant.plateforme.dossierRegistre = registre.string();
    suivant.Niveau(1, Carte({"H2"}));
    suivant.Démarrer("Zoé");
    EXPECT_EQ(suivant.jeu->NiveauMax, 3);
}

} // namespace
} // namespace tovik::test
