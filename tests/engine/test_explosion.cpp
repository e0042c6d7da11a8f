#include "tests/banc.h"

#include <gtest/gtest.h>

namespace tovik::test {
namespace {

// Explosions set off by hand in the middle of a board, to look at one rule
// at a time.
struct BancExplosion : Banc {
    explicit BancExplosion(const std::vector<std::string>& niveau) {
        Niveau(1, Carte(niveau));
        Démarrer();
        plateforme.pendantAttente = [this] { ++attentes; };
    }
    int attentes = 0;
};

TEST(Exploser, UneBombeDansLaTerreLaisseNeufCasesVides) {
    BancExplosion b({"H3333", "33333", "33033", "33333", "33333"});
    b.jeu->Exploser(3, 3);
    EXPECT_EQ(b.Plan(), Carte({"H3333", "32223", "32223", "32223", "33333"}));
    for (int r = 2; r <= 4; ++r)
        for (int c = 2; c <= 4; ++c)
            EXPECT_EQ(b.jeu->DsnCase(NuméroTuile(r, c)).Picture(), nullptr);
    EXPECT_FALSE(b.jeu->DsnMobile(1).Visible());
    EXPECT_EQ(b.plateforme.Attentes(), std::vector<int>{200});
}

TEST(Exploser, LeMétalEtLesSerruresSaignentPuisRestent) {
    BancExplosion b({"H3333", "31S33", "33033", "33333"});
    Jeu& j = *b.jeu;
    std::vector<std::string> pendant;
    b.plateforme.pendantAttente = [&] {
        for (int c = 2; c <= 4; ++c)
            pendant.push_back(j.DsnCase(NuméroTuile(2, c)).Picture()->Nom());
    };
    j.Exploser(3, 3);
    EXPECT_EQ(pendant, (std::vector<std::string>{"blood.JPG", "blood.JPG", "blood.JPG"}));
    EXPECT_EQ(b.Plan(), Carte({"H3333", "31S23", "32223", "32223"}));
    EXPECT_EQ(j.DsnCase(NuméroTuile(2, 2)).Picture(), j.PicMetal);
    EXPECT_EQ(j.DsnCase(NuméroTuile(2, 3)).Picture(), j.PicLock);
}

TEST(Exploser, DeuxBombesCôteÀCôte) {
    BancExplosion b({"H333333", "3333333", "3300333", "3333333", "3333333"});
    b.jeu->Exploser(3, 4);
    // The bomb on the left explodes from inside the first explosion, and
    // sets the first one's centre off once more before the pass reaches it.
    EXPECT_EQ(b.attentes, 3);
    EXPECT_EQ(b.Plan(), Carte({"H333333", "3222233", "3222233", "3222233", "3333333"}));
}

TEST(Exploser, LOrdreVaColonneParColonneDeHautEnBas) {
    BancExplosion b({"H3333", "33333", "33333", "33333", "33333"});
    Jeu& j = *b.jeu;
    // Record the order in which the pass empties the cells.
    std::vector<std::pair<int, int>> ordre;
    struct Espion : ObservateurImages {
        std::vector<std::pair<int, int>>* ordre;
        void ImageModifiée(const RectTwips* avant, const RectTwips* après) override {
            if (avant && !après)
                ordre->push_back(
                    {int(avant->Top / TailleCase) + 1, int(avant->Left / TailleCase) + 1});
        }
    } espion;
    espion.ordre = &ordre;
    b.plateforme.pendantAttente = [&] { j.ObserverImages(&espion); };
    j.Exploser(3, 3);
    j.ObserverImages(nullptr);
    EXPECT_EQ(ordre, (std::vector<std::pair<int, int>>{
                         {2, 2}, {3, 2}, {4, 2}, {2, 3}, {3, 3}, {4, 3}, {2, 4}, {3, 4}, {4, 4}}));
}

TEST(Exploser, UnEnnemiTouchéExploseÀSonTour) {
    BancExplosion b({"H333333", "3333333", "3308333", "3333333", "3333333"});
    b.jeu->Exploser(3, 3);
    EXPECT_EQ(b.attentes, 2);
    EXPECT_EQ(b.Plan(), Carte({"H333333", "3222233", "3222233", "3222233", "3333333"}));
    EXPECT_FALSE(b.jeu->DsnMechant(1).Visible());
}

TEST(Exploser, RaineBouleEtCléDisparaissent) {
    BancExplosion b({"H3333", "33733", "35063", "33C33"});
    Jeu& j = *b.jeu;
    j.Exploser(3, 3);
    EXPECT_EQ(b.Plan(), Carte({"H3333", "32223", "32223", "32223"}));
    EXPECT_EQ(j.NbBoules, 1); // still counted: the level can no longer be won
    for (int n = 1; n <= j.NbMobiles; ++n) EXPECT_FALSE(j.DsnMobile(n).Visible()) << n;
}

TEST(Exploser, LeJoueurTouchéMeurt) {
    BancExplosion b({"33333", "3H333", "33033", "33333"});
    Jeu& j = *b.jeu;
    j.Exploser(3, 3);
    EXPECT_EQ(j.Grille[2][2].Contenu, CodeVide);
    EXPECT_EQ(j.DsnTovik.Picture(), nullptr);
    EXPECT_TRUE(j.DsnTovik.Visible());
    EXPECT_TRUE(j.MortExplosion);
    EXPECT_TRUE(b.plateforme.Messages().empty()); // the tick asks, at its end
}

TEST(Exploser, AuBordLeBlocSArrêteÀLaZoneDeJeu) {
    BancExplosion b({"0H", "22"});
    b.jeu->Exploser(1, 1);
    EXPECT_EQ(b.Plan()[0].substr(0, 3), "221");
    EXPECT_EQ(b.Plan()[1].substr(0, 3), "221");
    EXPECT_TRUE(b.jeu->MortExplosion);
    EXPECT_EQ(b.jeu->Grille[0][0].Contenu, 0); // the border is untouched
    EXPECT_EQ(b.attentes, 1);
}

TEST(Exploser, AuCoinOpposé) {
    std::vector<std::string> niveau(12, "222222222222222222");
    niveau[0][0] = 'H';
    niveau[11] = "222222222222222280";
    BancExplosion b(niveau);
    b.jeu->Exploser(12, 18);
    EXPECT_EQ(b.Plan()[11], std::string(18, '2'));
    // The Kabal of the left column went off too, and set the centre off again.
    EXPECT_EQ(b.attentes, 3);
}

// Tovik moves while the blast flashes: into the block he dies, out of it he
// lives.
TEST(Exploser, UnPasPendantLÉclairDécide) {
    const struct {
        const char* rangée;
        char touche;
        bool mort;
    } cas[] = {{"3333H2", 'G', true}, {"333H22", 'D', false}};
    for (const auto& [rangée, touche, mort] : cas) {
        BancExplosion b({"33333", "33033", "33233", rangée});
        b.plateforme.réponses = {Réponse::Oui};
        b.Jouer("w"); // the bomb falls, armed
        b.plateforme.Poster([&b, touche = touche] { b.Jouer(std::string(1, touche)); });
        b.Jouer("w");
        EXPECT_EQ(b.plateforme.Messages().size(), mort ? 1u : 0u) << touche;
    }
}

} // namespace
} // namespace tovik::test
