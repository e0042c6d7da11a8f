#include "platform/erreurs.h"
#include "tests/banc.h"

#include <gtest/gtest.h>

namespace tovik::test {
namespace {

class Ennemis : public ::testing::TestWithParam<CasPlateau> {};

TEST_P(Ennemis, LesSektorsChassent) {
    const auto& cas = GetParam();
    Banc b;
    b.Jouer(cas);
    EXPECT_EQ(b.Plan(), Carte(cas.attendu));
    EXPECT_TRUE(b.plateforme.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, Ennemis,
    ::testing::Values(CasPlateau{"UneCaseParPas", {"H22229"}, "ee", {"H22922"}},
                      CasPlateau{"LaTerreArrête", {"H", "3", "9"}, "eee", {"H", "3", "9"}},
                      CasPlateau{"LHorizontaleDAbord", {"H22", "229"}, "e", {"H22", "292"}},
                      CasPlateau{"PuisLaVerticaleSiBloqué", {"H22", "219"}, "e", {"H29", "212"}},
                      CasPlateau{"RienQueLeVide", {"H23C6", "22409"}, "ee", {"H23C6", "22409"}},
                      CasPlateau{"DeuxCôteÀCôteVersLaGauche", {"H222299"}, "e", {"H222992"}},
                      CasPlateau{"DeuxCôteÀCôteVersLaDroite", {"2992222H"}, "e", {"2929222H"}},
                      CasPlateau{"LeSecondSuitAuPasSuivant", {"2992222H"}, "ee", {"2292922H"}},
                      CasPlateau{"LesKabalsNeBougentPas", {"H22298"}, "eee", {"H92228"}}),
    [](const auto& info) { return NomDeCas(info.param.nom); });

TEST(Sektor, MangeLeJoueurQuandIlLAtteint) {
    Banc b;
    b.Niveau(1, Carte({"H2229"}));
    b.Démarrer();
    b.plateforme.réponses = {Réponse::Oui};
    b.Jouer("eee");
    EXPECT_TRUE(b.plateforme.Messages().empty());
    EXPECT_EQ(b.Plan(), Carte({"H9222"}));
    b.Jouer("e");
    ASSERT_EQ(b.plateforme.Messages().size(), 1u);
    EXPECT_EQ(b.plateforme.Messages()[0].texte,
              "Vous êtes ...MORT MANGÉ!!!!! Désirez vous recomencez?");
    EXPECT_EQ(b.plateforme.Messages()[0].titre, "FIN DE PARTIE");
    EXPECT_EQ(b.Plan(), Carte({"H2229"})); // started again
    EXPECT_TRUE(b.jeu->MinMechant->Enabled());
}

TEST(Sektor, NonTermineLePartie) {
    Banc b;
    b.Niveau(1, Carte({"H9"}));
    b.Démarrer();
    EXPECT_THROW(b.Jouer("e"), FinProgramme);
    EXPECT_EQ(b.plateforme.StatutFin(), 0);
}

TEST(Sektor, ImagesEtÉtiquettes) {
    Banc b;
    b.Niveau(1, Carte({"H22", "222", "129"}));
    b.Démarrer();
    Jeu& j = *b.jeu;
    Image& s = j.DsnMechant(1);
    EXPECT_EQ(s.Picture(), j.PicSektorL);
    EXPECT_EQ(s.Tag(), "");
    b.Jouer("e"); // left
    EXPECT_EQ(s.Picture(), j.PicSektorL);
    EXPECT_EQ(s.Tag(), TagSektorGauche);
    EXPECT_EQ(s.Left(), TailleCase);
    EXPECT_EQ(s.Top(), 1500);
    b.Jouer("e"); // up, still facing left
    EXPECT_EQ(s.Picture(), j.PicSektorL);
    EXPECT_EQ(s.Top(), TailleCase);
}

TEST(Sektor, SansPasDeCôtéIlDescendTournéÀDroite) {
    Banc b;
    b.Niveau(1, Carte({"9", "2", "H"}));
    b.Démarrer();
    b.Jouer("e");
    EXPECT_EQ(b.jeu->DsnMechant(1).Picture(), b.jeu->PicSektorR);
    EXPECT_EQ(b.jeu->DsnMechant(1).Tag(), "");
}

// A Sektor that moves right is found again further on in the same step.
TEST(Sektor, RevuAprèsUnPasÀDroiteIlMangeDansLeMêmePas) {
    Banc b;
    b.Niveau(1, Carte({"92H"}));
    b.Démarrer();
    b.plateforme.réponses = {Réponse::Non};
    EXPECT_THROW(b.Jouer("e"), FinProgramme);
    ASSERT_EQ(b.plateforme.Messages().size(), 1u);
}

// After a sideways move the later checks still look around the cell the
// Sektor has left: a player cell above that cell is eaten, diagonally next to
// the Sektor's new cell. (The level has a second player cell; Tovik's image,
// which steers the Sektor, is on the other one.)
TEST(Sektor, AprèsUnPasDeCôtéIlMangeEnDiagonale) {
    Banc b;
    b.Niveau(1, Carte({"2222", "211H", "H229"}));
    b.Démarrer();
    b.Jouer("HH"); // Tovik's image goes up to row 1, far to the left
    b.plateforme.réponses = {Réponse::Non};
    EXPECT_THROW(b.Jouer("e"), FinProgramme);
    ASSERT_EQ(b.plateforme.Messages().size(), 1u);
    EXPECT_EQ(b.plateforme.Messages()[0].texte,
              "Vous êtes ...MORT MANGÉ!!!!! Désirez vous recomencez?");
    EXPECT_EQ(b.jeu->Grille[3][3].Contenu, CodeSektor); // it did step left first
}

TEST(Sektor, LeMinuteurResteÉteintSansSektorJusquÀNextLevel) {
    Banc b;
    b.Niveau(1, Carte({"H28"}));
    b.Démarrer();
    EXPECT_FALSE(b.jeu->MinMechant->Enabled());
    b.jeu->MnuLevel_Click(1);
    EXPECT_TRUE(b.jeu->MinMechant->Enabled());
    b.Jouer("e");
    EXPECT_TRUE(b.jeu->MinMechant->Enabled());
}

TEST(Sektor, JoueurMortDansUneExplosionIlsVontVersSonImage) {
    Banc b;
    b.Niveau(1, Carte({"33333229", "33033222", "33233222", "3H333222"}));
    b.Démarrer();
    b.plateforme.réponses = {Réponse::Non};
    Jeu& j = *b.jeu;
    b.Jouer("w");
    j.MinMouvement->SetEnabled(false); // hold the death prompt back
    j.Exploser(3, 3);
    ASSERT_TRUE(j.MortExplosion);
    b.Jouer("ee");
    EXPECT_EQ(j.Grille[1][6].Contenu, CodeSektor);
    EXPECT_TRUE(b.plateforme.Messages().empty());
}

TEST(Sektor, PlusDeDixEnnemisBougentChacunUneFois) {
    Banc b;
    // Three Kabals first, so the Sektors get image numbers 4 to 12.
    b.Niveau(1, Carte({"H88822222222222222", "222222222222222222", "191919191919191919"}));
    b.Démarrer();
    EXPECT_EQ(b.jeu->NbMechants, 12);
    b.Jouer("e");
    EXPECT_EQ(b.Plan(), Carte({"H88822222222222222", "292929292929292929", "121212121212121212"}));
}

TEST(Sektor, LaFinDuDernierNiveauNArrêtePasLesEnnemis) {
    Banc b;
    b.Niveau(1, Carte({"H"}));
    b.Niveau(20, Carte({"H22229", "522222"}));
    b.Démarrer();
    b.jeu->MnuLevel_Click(20);
    b.Jouer("w");
    ASSERT_EQ(b.jeu->NiveauCourant, 21);
    b.Jouer("e");
    EXPECT_EQ(b.Plan()[0].substr(0, 6), "H22292");
}

} // namespace
} // namespace tovik::test
