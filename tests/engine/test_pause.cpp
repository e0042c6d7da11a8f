#include "platform/erreurs.h"
#include "tests/banc.h"

#include <gtest/gtest.h>

#include <tuple>

namespace tovik::test {
namespace {

// How the player pauses: P, the Pause key, or the window losing the focus.
struct Manière {
    const char* nom;
    void (*agir)(Jeu&);
};

const Manière Pauses[] = {
    {"P", [](Jeu& j) { j.Form_KeyDown(ToucheP); }},
    {"TouchePause", [](Jeu& j) { j.Form_KeyDown(TouchePause); }},
    {"FenêtreDésactivée", [](Jeu& j) { j.MettreEnPause(); }},
};

// How the player resumes: P, the Pause key, or a click on the board.
const Manière Reprises[] = {
    {"P", [](Jeu& j) { j.Form_KeyDown(ToucheP); }},
    {"TouchePause", [](Jeu& j) { j.Form_KeyDown(TouchePause); }},
    {"Clic", [](Jeu& j) { j.Reprendre(); }},
};

// A moment of play the pause comes in: the board it leaves, and what the
// rules make of it once the player resumes.
struct Moment {
    const char* nom;
    std::vector<std::string> niveau;
    // Plays up to the moment and pauses there, the handler under way.
    void (*amener)(Banc&, const Manière&);
    std::vector<std::string> enPause;
    int repriseMs;
    std::vector<std::string> après;
};

const Moment Moments[] = {
    // The pause comes at the end of the move: the move is over, and its key
    // is logged.
    {"PendantUnDéplacement",
     {"H2226", "11112", "11112"},
     [](Banc& b, const Manière& pause) {
         b.plateforme.Poster([&b, &pause] { pause.agir(*b.jeu); });
         b.jeu->Form_KeyDown(FlècheDroite);
         EXPECT_EQ(b.jeu->Historique[1], "D");
     },
     {"2H226", "11112", "11112"},
     500,
     {"2H222", "11112", "11116"}},
    // The rock crushes the Kabal: the pause comes during the blast's flash.
    // The tick goes on to its end: the blast, then the rock on the right
    // falls, and the tick turns its timer on again, which waits.
    {"PendantLExplosionDUnTic",
     {"H2262226", "11181112", "11111112"},
     [](Banc& b, const Manière& pause) {
         b.plateforme.Poster([&b, &pause] {
             EXPECT_EQ(b.jeu->DsnCase(NuméroTuile(2, 4)).Picture(), b.jeu->PicBlood);
             pause.agir(*b.jeu);
         });
         b.plateforme.Avancer(250);
         EXPECT_TRUE(b.jeu->MinMouvement->Enabled());
         EXPECT_FALSE(b.jeu->MinMouvement->Réelle().Tourne());
     },
     {"H2222222", "11121116", "11111112"},
     250,
     {"H2222222", "11121112", "11111116"}},
    // Two steps on, the Sektor is two cells away when the pause comes at
    // the end of a world tick, just before the enemies' step that falls due
    // at the same moment: that step is not lost, it comes first once the
    // player resumes, and the next one a tick later.
    {"PendantLApprocheDUnSektor",
     {"H22229"},
     [](Banc& b, const Manière& pause) {
         b.plateforme.Avancer(500);
         ASSERT_EQ(b.Plan(), Carte({"H22922"}));
         b.plateforme.Poster([&b, &pause] { pause.agir(*b.jeu); });
         b.plateforme.Avancer(250);
     },
     {"H22922"},
     250,
     {"H92222"}},
};

using CasPause = std::tuple<Moment, Manière, Manière>;

class Pause : public ::testing::TestWithParam<CasPause> {};

TEST_P(Pause, RienNeBougeJusquÀLaReprise) {
    const auto& [moment, pause, reprise] = GetParam();
    Banc b;
    b.Niveau(1, Carte(moment.niveau));
    b.Démarrer();
    Jeu& j = *b.jeu;
    moment.amener(b, pause);
    ASSERT_TRUE(j.EnPause());
    EXPECT_EQ(b.Plan(), Carte(moment.enPause));

    // Ten seconds: no world tick, no enemy step, and the arrows do nothing.
    const int ticsMonde = b.plateforme.Tics(j.MinMouvement->Réelle());
    const int ticsEnnemis = b.plateforme.Tics(j.MinMechant->Réelle());
    const int déplacements = j.NbDeplacements;
    j.Form_KeyDown(FlècheGauche);
    j.Form_KeyDown(FlècheBas);
    b.plateforme.Avancer(10000);
    j.MinMouvement_Timer(); // as a tool calls it: a paused game does not tick
    j.MinMechant_Timer();
    EXPECT_EQ(b.plateforme.Tics(j.MinMouvement->Réelle()), ticsMonde);
    EXPECT_EQ(b.plateforme.Tics(j.MinMechant->Réelle()), ticsEnnemis);
    EXPECT_EQ(j.NbDeplacements, déplacements);
    EXPECT_EQ(b.Plan(), Carte(moment.enPause));
    EXPECT_TRUE(j.EnPause());

    // Resumed, the game goes on as if nothing had happened.
    reprise.agir(j);
    EXPECT_FALSE(j.EnPause());
    b.plateforme.Avancer(moment.repriseMs);
    EXPECT_EQ(b.Plan(), Carte(moment.après));
    EXPECT_GT(b.plateforme.Tics(j.MinMouvement->Réelle()), ticsMonde);
    EXPECT_TRUE(b.plateforme.Messages().empty());
}

std::string NomDuCas(const ::testing::TestParamInfo<CasPause>& info) {
    return NomDeCas(std::string(std::get<0>(info.param).nom) + "_" + std::get<1>(info.param).nom +
                    "_" + std::get<2>(info.param).nom);
}

INSTANTIATE_TEST_SUITE_P(Table, Pause,
                         ::testing::Combine(::testing::ValuesIn(Moments),
                                            ::testing::ValuesIn(Pauses),
                                            ::testing::ValuesIn(Reprises)),
                         NomDuCas);

// Paused and resumed while the world tick is still under way: its timer
// stays off until the tick itself turns it on at its end, so no tick runs
// inside another; the enemies' timer, which no handler holds, starts again.
TEST(Pause, UneRepriseDansLeTicLuiLaisseSaMinuterie) {
    Banc b;
    b.Niveau(1, Carte({"H2262229", "11181112"}));
    b.Démarrer();
    Jeu& j = *b.jeu;
    bool vu = false;
    b.plateforme.Poster([&] {
        j.Form_KeyDown(ToucheP);
        EXPECT_FALSE(j.MinMouvement->Réelle().Tourne());
        EXPECT_FALSE(j.MinMechant->Réelle().Tourne());
        j.Form_KeyDown(ToucheP);
        EXPECT_FALSE(j.MinMouvement->Réelle().Tourne());
        EXPECT_FALSE(j.MinMouvement->Enabled());
        EXPECT_TRUE(j.MinMechant->Réelle().Tourne());
        vu = true;
    });
    j.MinMouvement_Timer(); // the crushed Kabal's blast lets the keys in
    ASSERT_TRUE(vu);
    EXPECT_FALSE(j.EnPause());
    EXPECT_TRUE(j.MinMouvement->Enabled());
    EXPECT_TRUE(j.MinMouvement->Réelle().Tourne());
}

// A pause never ends by itself; a key held down does not switch it; a
// pause asked twice is one pause, and a click on a running board does
// nothing.
TEST(Pause, SeuleLaReprisePrendFin) {
    Banc b;
    b.Niveau(1, Carte({"H2229"}));
    b.Démarrer();
    Jeu& j = *b.jeu;
    const std::size_t avant = b.plateforme.PausesMontrées().size();
    auto changements = [&] { return b.plateforme.PausesMontrées().size() - avant; };
    j.Form_KeyDown(ToucheP, true);
    EXPECT_FALSE(j.EnPause());
    j.Reprendre();
    EXPECT_EQ(changements(), 0u);
    b.plateforme.Avancer(250);
    EXPECT_EQ(b.Plan(), Carte({"H2292"}));

    j.MettreEnPause();
    j.MettreEnPause();
    j.Form_KeyDown(ToucheP, true);
    j.Form_KeyDown(TouchePause, true);
    EXPECT_EQ(changements(), 1u);
    b.plateforme.Avancer(60 * 60 * 1000);
    EXPECT_TRUE(j.EnPause());
    EXPECT_EQ(b.Plan(), Carte({"H2292"}));
    j.Form_KeyDown(TouchePause);
    EXPECT_EQ(changements(), 2u);
    EXPECT_FALSE(j.EnPause());
    // Paused just after a step, the timers go on with what was left of
    // their tick: a whole one.
    b.plateforme.Avancer(249);
    EXPECT_EQ(b.Plan(), Carte({"H2292"}));
    b.plateforme.Avancer(1);
    EXPECT_EQ(b.Plan(), Carte({"H2922"}));
}

// A pause holds the world where it is in its tick: paused and resumed
// again and again, by the keys or the window, the game goes on at its own
// pace, counted in time played. A Sektor sixteen cells away reaches Tovik
// after sixteen steps, 4 s, whether he is left alone for 4 s or the player
// switches the pause every 40 ms for 8 s (arrows pressed while paused do
// nothing); its next step eats him.
struct Alternance {
    const char* nom;
    void (*basculer)(Jeu&, int fois);
};

const Alternance Alternances[] = {
    {"P", [](Jeu& j, int) { j.Form_KeyDown(ToucheP); }},
    {"TouchePause", [](Jeu& j, int) { j.Form_KeyDown(TouchePause); }},
    {"PEtUneFlèche",
     [](Jeu& j, int fois) {
         if (fois % 2 == 0) j.Form_KeyDown(FlècheDroite);
         j.Form_KeyDown(ToucheP);
     }},
    {"FenêtreEtClic", [](Jeu& j, int) { j.EnPause() ? j.Reprendre() : j.MettreEnPause(); }},
};

class PauseRépétée : public ::testing::TestWithParam<Alternance> {};

TEST_P(PauseRépétée, LaisseLeMondeÀSonPas) {
    const auto niveau = Carte({"H" + std::string(16, '2') + "9"});
    const auto àPortée = Carte({"H9" + std::string(16, '2')});
    // Left alone.
    Banc seul;
    seul.Niveau(1, niveau);
    seul.Démarrer();
    seul.plateforme.Avancer(4000);
    ASSERT_EQ(seul.Plan(), àPortée);

    Banc b;
    b.Niveau(1, niveau);
    b.Démarrer();
    Jeu& j = *b.jeu;
    for (int fois = 1; fois <= 200; ++fois) {
        b.plateforme.Avancer(40);
        GetParam().basculer(j, fois);
    }
    ASSERT_FALSE(j.EnPause());
    EXPECT_EQ(b.plateforme.Maintenant(), 8000);
    EXPECT_EQ(j.NbDeplacements, 0);
    EXPECT_EQ(b.Plan(), àPortée);
    EXPECT_TRUE(b.plateforme.Messages().empty());
    b.plateforme.réponses = {Réponse::Oui};
    b.plateforme.Avancer(250);
    ASSERT_EQ(b.plateforme.Messages().size(), 1u);
    EXPECT_EQ(b.plateforme.Messages()[0].texte,
              "Vous êtes ...MORT MANGÉ!!!!! Désirez vous recomencez?");
}

INSTANTIATE_TEST_SUITE_P(Table, PauseRépétée, ::testing::ValuesIn(Alternances),
                         [](const auto& info) { return NomDeCas(info.param.nom); });

// Keys typed during a move wait for its end; once the pause has come, they
// no longer walk Tovik, before or after the player resumes.
TEST(Pause, LesTouchesEnAttenteNeJouentPasAprèsLaPause) {
    Banc b;
    b.Niveau(1, Carte({"H22222"}));
    b.Démarrer();
    Jeu& j = *b.jeu;
    b.plateforme.Poster([&] {
        j.Form_KeyDown(FlècheDroite);
        j.Form_KeyDown(ToucheP);
        j.Form_KeyDown(FlècheDroite);
    });
    j.Form_KeyDown(FlècheDroite);
    EXPECT_EQ(j.NbDeplacements, 1);
    EXPECT_EQ(j.ColonneJoueur, 2);
    j.Form_KeyDown(ToucheP);
    EXPECT_EQ(j.ColonneJoueur, 2);
    j.Form_KeyDown(FlècheDroite);
    EXPECT_EQ(j.ColonneJoueur, 3);
}

// The menus work during a pause, and a level read then starts at once: the
// level menu, a new game, self-destruct, and the restart a death prompt's Yes
// gives.
struct CasLecture {
    const char* nom;
    void (*pauserPuisLire)(Banc&);
};

class LectureEnPause : public ::testing::TestWithParam<CasLecture> {};

TEST_P(LectureEnPause, DémarreSansPause) {
    Banc b;
    b.Niveau(1, Carte({"0", "2", "H2229"}));
    b.Niveau(2, Carte({"H22229"}));
    b.Démarrer();
    Jeu& j = *b.jeu;
    const std::size_t avant = b.plateforme.PausesMontrées().size();
    auto changements = [&] { return b.plateforme.PausesMontrées().size() - avant; };
    GetParam().pauserPuisLire(b);
    EXPECT_FALSE(j.EnPause());
    EXPECT_EQ(changements(), 2u); // the board showed the pause, then no more
    EXPECT_TRUE(j.MinMouvement->Réelle().Tourne());
    EXPECT_TRUE(j.MinMechant->Réelle().Tourne());
    const auto lu = b.Plan();
    b.plateforme.Avancer(250);
    EXPECT_NE(b.Plan(), lu); // the Sektor has taken its step
}

INSTANTIATE_TEST_SUITE_P(
    Table, LectureEnPause,
    ::testing::Values(CasLecture{"MenuNiveau",
                                 [](Banc& b) {
                                     b.jeu->MettreEnPause();
                                     b.jeu->MnuLevel_Click(2);
                                 }},
                      CasLecture{"NouvellePartie",
                                 [](Banc& b) {
                                     b.jeu->MettreEnPause();
                                     b.jeu->MnuNew_Click();
                                 }},
                      CasLecture{"AutoDestruction",
                                 [](Banc& b) {
                                     b.jeu->MettreEnPause();
                                     b.plateforme.réponses = {Réponse::Oui};
                                     b.jeu->MnuDestruct_Click();
                                 }},
                      // The bomb falls onto Tovik's head; the pause comes
                      // during its blast's flash, then the tick's death
                      // prompt.
                      CasLecture{"MortPendantLaPause",
                                 [](Banc& b) {
                                     b.plateforme.Avancer(250);
                                     b.plateforme.réponses = {Réponse::Oui};
                                     b.plateforme.Poster([&b] { b.jeu->MettreEnPause(); });
                                     b.plateforme.Avancer(250);
                                     ASSERT_EQ(b.plateforme.Messages().size(), 1u);
                                     EXPECT_EQ(b.plateforme.Messages()[0].texte,
                                               "Vous êtes mort!!!! voulez vous recommencer?");
                                 }}),
    [](const auto& info) { return NomDeCas(info.param.nom); });

// The level menu marks the level on the board: the first one, the next one
// after a win, the one chosen; after the last win, still the last.
TEST(NiveauMarqué, SuitLeNiveauJoué) {
    Banc b;
    b.Niveau(1, Carte({"H", "5"}));
    b.Niveau(2, Carte({"H"}));
    b.Niveau(20, Carte({"H", "5"}));
    b.Démarrer();
    Jeu& j = *b.jeu;
    EXPECT_EQ(b.plateforme.NiveauMarqué(), 1);
    b.plateforme.Avancer(2000);
    ASSERT_EQ(j.NiveauCourant, 2);
    EXPECT_EQ(b.plateforme.NiveauMarqué(), 2);
    j.MnuLevel_Click(1);
    EXPECT_EQ(b.plateforme.NiveauMarqué(), 1);
    j.MnuLevel_Click(20);
    EXPECT_EQ(b.plateforme.NiveauMarqué(), 20);
    b.plateforme.Avancer(2000);
    ASSERT_EQ(b.plateforme.FinsMontrées(), 1);
    EXPECT_EQ(j.NiveauCourant, 21);
    EXPECT_EQ(j.NiveauJoué(), 20);
    EXPECT_EQ(b.plateforme.NiveauMarqué(), 20);
}

} // namespace
} // namespace tovik::test
