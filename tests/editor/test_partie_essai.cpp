// The level tried in the editor: the real rules on the virtual clock, a
// death or a win ending the try where it happens, the board as drawn
// afterwards, and a script replayed at the game's pace.
#include "editor/partie_essai.h"
#include "levels/script.h"
#include "tests/banc.h"

#include <gtest/gtest.h>

namespace tovik::test {
namespace {

struct Essai {
    DossierTemporaire dossier;
    PlateformeVirtuelle plateforme{dossier.Chemin().string()};
    std::unique_ptr<PartieDEssai> essai;
    std::vector<std::pair<PartieDEssai::Issue, std::string>> fins;

    explicit Essai(const std::vector<std::string>& plan) {
        ÉcrireDessinsFactices(dossier.Chemin().string());
        essai = std::make_unique<PartieDEssai>(plateforme);
        essai->surFin = [this](PartieDEssai::Issue i, const std::string& t) {
            fins.push_back({i, t});
        };
        essai->Montrer(Plan::DepuisRangées(Carte(plan)));
    }
    void Essayer() { essai->Essayer(); }
    // Keys as the arrows, '.' 250 ms of the virtual clock.
    void Jouer(const std::string& script) {
        for (char c : script) {
            if (c == '.') {
                plateforme.Avancer(250);
            } else {
                essai->Touche(FlècheDuPas(c));
            }
        }
    }
    std::vector<std::string> Grille() { return essai->LeJeu().Prendre().Rangées(); }
};

struct CasEssai {
    const char* nom;
    std::vector<std::string> plan;
    std::string script;
    PartieDEssai::Mode mode;
    std::vector<PartieDEssai::Issue> fins;
    std::vector<std::string> plateau; // the board the try leaves, as Carte
};

class EssaiDuNiveau : public ::testing::TestWithParam<CasEssai> {};

TEST_P(EssaiDuNiveau, JouéAvecLesVraiesRègles) {
    const CasEssai& cas = GetParam();
    Essai e(cas.plan);
    e.Essayer();
    e.Jouer(cas.script);
    EXPECT_EQ(e.essai->LeMode(), cas.mode);
    std::vector<PartieDEssai::Issue> fins;
    for (const auto& [i, texte] : e.fins) {
        fins.push_back(i);
        if (i == PartieDEssai::Issue::Mort) {
            EXPECT_FALSE(texte.empty());
        }
    }
    EXPECT_EQ(fins, cas.fins);
    EXPECT_EQ(e.Grille(), Carte(cas.plateau));
    // A try that is over does not go on: no tick and no key changes the board.
    if (cas.mode == PartieDEssai::Mode::Fini) {
        e.Jouer("D.G..");
        EXPECT_EQ(e.Grille(), Carte(cas.plateau));
        EXPECT_EQ(e.fins.size(), 1u);
    }
    // Stopping gives the board as drawn back, timers off.
    e.essai->Arrêter();
    EXPECT_EQ(e.essai->LeMode(), PartieDEssai::Mode::Dessin);
    EXPECT_EQ(e.Grille(), Carte(cas.plan));
    EXPECT_FALSE(e.essai->LeJeu().MinMouvement->Enabled());
    EXPECT_FALSE(e.essai->LeJeu().MinMechant->Enabled());
    const auto avant = e.Grille();
    e.plateforme.Avancer(2000);
    EXPECT_EQ(e.Grille(), avant);
}

using M = PartieDEssai::Mode;
using I = PartieDEssai::Issue;
// The ball rests on Raine: eaten at the first tick; Tovik then stands above it.
const std::vector<std::string> Gagnable = {"1", "1H2721", "111511"};
INSTANTIATE_TEST_SUITE_P(
    Éditeur, EssaiDuNiveau,
    ::testing::Values(
        CasEssai{"gagne", Gagnable, ".DD.", M::Fini, {I::Gagné}, {"1", "122H21", "111511"}},
        CasEssai{"en_cours", Gagnable, ".D", M::Essai, {}, {"1", "12H221", "111511"}},
        CasEssai{"mort_sur_un_kabal",
                 {"1", "1H8271", "111511"},
                 "D",
                 M::Fini,
                 {I::Mort},
                 {"1", "1H8271", "111511"}},
        // The world runs on its own timer.
        CasEssai{"le_monde_avance_seul",
                 {"1", "1H2621", "122221", "122221"},
                 "...",
                 M::Essai,
                 {},
                 {"1", "1H2221", "122221", "122621"}}),
    [](const auto& info) { return NomDeCas(info.param.nom); });

TEST(Éditeur, UneSolutionRejouéeAvanceAuPasDuJeu) {
    // A rock three cells above the floor: each beat of 250 ms is one world
    // step, whatever the game's own timers would have done meanwhile.
    Essai e({"1", "1H2262", "122222", "122222", "122222"});
    e.essai->Rejouer(".");
    EXPECT_EQ(e.essai->LeMode(), PartieDEssai::Mode::Rejeu);
    e.plateforme.Avancer(250);
    EXPECT_EQ(e.Grille()[2], "122262111111111111");
    EXPECT_EQ(e.fins,
              (std::vector<std::pair<PartieDEssai::Issue, std::string>>{{I::FinDuScript, ""}}));
    e.plateforme.Avancer(1000);
    EXPECT_EQ(e.Grille()[2], "122262111111111111");

    Essai g(Gagnable);
    g.essai->Rejouer(". D D .");
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(g.fins.empty()) << i;
        g.plateforme.Avancer(250);
    }
    ASSERT_EQ(g.fins.size(), 1u);
    EXPECT_EQ(g.fins[0].first, I::Gagné);
    EXPECT_EQ(g.essai->LeMode(), PartieDEssai::Mode::Fini);
}

TEST(Éditeur, UnArrêtDemandéPendantUnDéplacementAttendSaFin) {
    // While Tovik slides, the game lets events run: a stop asked there must
    // not redraw the board under the move.
    Essai e({"1", "1H2221", "111511"});
    e.Essayer();
    bool demandé = false;
    e.plateforme.pendantAttente = [&] {
        if (!demandé) {
            demandé = true;
            e.essai->Arrêter();
            EXPECT_EQ(e.essai->LeMode(), PartieDEssai::Mode::Essai);
        }
    };
    e.Jouer("D");
    EXPECT_TRUE(demandé);
    EXPECT_EQ(e.essai->LeMode(), PartieDEssai::Mode::Dessin);
    EXPECT_EQ(e.Grille(), Carte({"1", "1H2221", "111511"}));
}

} // namespace
} // namespace tovik::test
