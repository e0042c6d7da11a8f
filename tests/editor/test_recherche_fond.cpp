// The search behind the editor's Solve: a win found within a limit and
// played back, "none found" on a level that cannot be won, the limit, and a
// cancel honoured, on the caller's thread and on the editor's worker thread.
#include "editor/recherche_fond.h"
#include "editor/verification_recueil.h"
#include "levels/recherche.h"
#include "levels/simulateur.h"
#include "tests/banc.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

namespace tovik::test {
namespace {

using Issue = RésultatRecherche::Issue;

struct CasRecherche {
    const char* nom;
    std::vector<std::string> niveau; // as Carte
    long limite;
    Issue issue;
};

class Recherche : public ::testing::TestWithParam<CasRecherche> {};

TEST_P(Recherche, TrouveOuDitCeQuIlAFait) {
    const CasRecherche& cas = GetParam();
    DossierTemporaire dossier;
    const std::string fichier = dossier.Fichier("niveau.txt");
    ÉcrireFichier(fichier, Lignes(Carte(cas.niveau)));
    OptionsRecherche o;
    o.maxÉtats = cas.limite;
    long vus = 0;
    const RésultatRecherche r =
        Chercher(fichier, o, nullptr, [&vus](const ProgrèsRecherche& p) { vus = p.plateaux; });
    EXPECT_EQ(r.issue, cas.issue);
    EXPECT_GT(r.plateaux, 0);
    EXPECT_LE(vus, r.plateaux);
    // "Within N boards" means N: never one more.
    if (cas.issue == Issue::Limite) {
        EXPECT_EQ(r.plateaux, cas.limite);
        EXPECT_FALSE(r.tempsÉcoulé);
    }
    if (cas.issue != Issue::Gagné) {
        EXPECT_TRUE(r.script.empty());
        return;
    }
    // The script found wins when the level simulator plays it.
    auto sim = Simulateur::DepuisFichier(fichier, false);
    EXPECT_EQ(sim->Jouer(r.script).statut, RésultatSimulation::Statut::Gagné) << r.script;
    EXPECT_EQ(r.profondeur, static_cast<int>(r.script.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Éditeur, Recherche,
    ::testing::Values(
        // Push the ball along, let it fall on Raine, stand above it.
        CasRecherche{
            "gagnable", {"1", "1H2722221", "1222222221", "1111115111"}, 100000, Issue::Gagné},
        // The ball sits in a pit of metal: nothing Tovik does reaches it.
        CasRecherche{
            "impossible", {"1", "1H2222221", "1222222271", "1111115111"}, 100000, Issue::Épuisé},
        CasRecherche{"limite",
                     {"1", "1H3333333333333331", "1333333333333333371", "1333333333333333351"},
                     200,
                     Issue::Limite}),
    [](const auto& info) { return NomDeCas(info.param.nom); });

TEST(Éditeur, UneRechercheAnnuléeSArrête) {
    // The last level is far too big to search in a test: only a cancel ends it.
    const std::string niveau = std::string(TOVIK_ASSETS) + "/Level 20.txt";
    std::atomic<bool> annuler{false};
    OptionsRecherche o;
    o.maxÉtats = 50'000'000;
    const RésultatRecherche r =
        Chercher(niveau, o, &annuler, [&annuler](const ProgrèsRecherche& p) {
            if (p.plateaux > 3000) annuler = true;
        });
    EXPECT_EQ(r.issue, Issue::Annulé);
    EXPECT_LT(r.plateaux, 50'000);

    // On the editor's worker thread: progress can be read while it runs.
    RechercheDeFond fond;
    std::string texte;
    {
        std::ifstream f(niveau, std::ios::binary);
        texte.assign(std::istreambuf_iterator<char>(f), {});
    }
    fond.Lancer(texte, o);
    EXPECT_TRUE(fond.EnCours());
    const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (fond.Progrès().plateaux < 3000 && std::chrono::steady_clock::now() < fin)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GE(fond.Progrès().plateaux, 3000);
    EXPECT_FALSE(fond.Résultat().has_value());
    fond.Annuler();
    fond.Attendre();
    EXPECT_FALSE(fond.EnCours());
    const auto résultat = fond.Résultat();
    ASSERT_TRUE(résultat.has_value()) << fond.Erreur();
    EXPECT_EQ(résultat->issue, Issue::Annulé);
}

TEST(Éditeur, UneRechercheDeFondTrouveEtDonneLeRésultatUneFois) {
    RechercheDeFond fond;
    OptionsRecherche o;
    o.maxÉtats = 100000;
    fond.Lancer(Lignes(Carte({"1", "1H2722221", "1222222221", "1111115111"})), o);
    fond.Attendre();
    auto r = fond.Résultat();
    ASSERT_TRUE(r.has_value()) << fond.Erreur();
    EXPECT_EQ(r->issue, Issue::Gagné);
    EXPECT_FALSE(fond.Résultat().has_value());
}

// TMPDIR naming a folder that is gone: the search still runs (in /tmp).
TEST(Éditeur, UneRechercheSansTmpdirValableSeFaitQuandMême) {
    const std::string ancien = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    setenv("TMPDIR", "/nulle-part/tovik", 1);
    RechercheDeFond fond;
    OptionsRecherche o;
    o.maxÉtats = 100000;
    fond.Lancer(Lignes(Carte({"1", "1H2722221", "1222222221", "1111115111"})), o);
    fond.Attendre();
    if (ancien.empty())
        unsetenv("TMPDIR");
    else
        setenv("TMPDIR", ancien.c_str(), 1);
    const auto r = fond.Résultat();
    ASSERT_TRUE(r.has_value()) << fond.Erreur();
    EXPECT_EQ(r->issue, Issue::Gagné);
}

// The editor's search gives up after its time as well as after its boards.
TEST(Éditeur, UneRechercheRenonceAprèsSaDurée) {
    OptionsRecherche o;
    o.maxÉtats = 50'000'000;
    o.duréeMax = std::chrono::milliseconds(50);
    const RésultatRecherche r = Chercher(std::string(TOVIK_ASSETS) + "/Level 20.txt", o);
    EXPECT_EQ(r.issue, Issue::Limite);
    EXPECT_TRUE(r.tempsÉcoulé);
    EXPECT_LT(r.plateaux, o.maxÉtats);
}

// "Vérifier le recueil" on a tiny pack: a winnable level proved and its
// script given, an unwinnable one told, an unreadable one named; a kept
// solution proved by playing it; a spoilt one searched again.
TEST(VérificationDuRecueil, ProuveChaqueNiveauOuDitPourquoi) {
    using V = VerdictDeNiveau::Issue;
    const std::string gagnable = Lignes(Carte({"1", "1H2722221", "1222222221", "1111115111"}));
    const std::string perdu = Lignes(Carte({"1", "1H2222221", "1222222271", "1111115111"}));
    OptionsRecherche o;
    o.maxÉtats = 100000;
    VérificationDuRecueil v;
    v.Lancer({{1, gagnable, "", ""}, {2, perdu, "", ""}, {4, "", "", "il s'arrête"}}, o);
    v.Attendre();
    const auto verdicts = v.Verdicts();
    ASSERT_EQ(verdicts.size(), 3u);
    EXPECT_EQ(verdicts[0].issue, V::Prouvé);
    EXPECT_EQ(Simulateur::DepuisTexte(gagnable, "n", false)->Jouer(verdicts[0].script).statut,
              RésultatSimulation::Statut::Gagné);
    EXPECT_EQ(verdicts[1].issue, V::SansSolution);
    EXPECT_EQ(verdicts[2].numéro, 4);
    EXPECT_EQ(verdicts[2].issue, V::Illisible);
    EXPECT_EQ(verdicts[2].détail, "il s'arrête");
    EXPECT_EQ(v.LeProgrès().faits, 3);

    // Checked again: the script kept proves it at once; a kept script that
    // no longer wins, or that is not a script, sends it to the search.
    v.Lancer({{1, gagnable, verdicts[0].script, ""},
              {2, gagnable, "GGGG", ""},
              {3, gagnable, "pas un script", ""}},
             o);
    v.Attendre();
    const auto encore = v.Verdicts();
    ASSERT_EQ(encore.size(), 3u);
    EXPECT_EQ(encore[0].issue, V::DéjàProuvé);
    EXPECT_EQ(encore[0].plateaux, 0);
    EXPECT_EQ(encore[1].issue, V::Prouvé);
    EXPECT_EQ(encore[2].issue, V::Prouvé);
}

TEST(VérificationDuRecueil, UneAnnulationArrêteToutLeRecueil) {
    std::string grand;
    {
        std::ifstream f(std::string(TOVIK_ASSETS) + "/Level 20.txt", std::ios::binary);
        grand.assign(std::istreambuf_iterator<char>(f), {});
    }
    OptionsRecherche o;
    o.maxÉtats = 50'000'000;
    VérificationDuRecueil v;
    v.Lancer({{1, grand, "", ""}, {2, grand, "", ""}}, o);
    const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (v.LeProgrès().plateaux < 3000 && std::chrono::steady_clock::now() < fin)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(v.EnCours());
    v.Annuler();
    v.Attendre();
    EXPECT_FALSE(v.EnCours());
    const auto verdicts = v.Verdicts();
    ASSERT_EQ(verdicts.size(), 1u); // the second level never started
    EXPECT_EQ(verdicts[0].issue, VerdictDeNiveau::Issue::Annulé);
}
} // namespace
} // namespace tovik::test
