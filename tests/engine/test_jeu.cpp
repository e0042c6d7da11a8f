/*
 * Covers a game's start: the name prompt and window title, loading level 1 and starting both
 * timers, what a start leaves untouched, how an unreadable level or picture ends the program,
 * levels read from another folder, and the tune reopened at every start. Each test builds a Banc
 * and writes its level files before starting. It then reads state back through b.jeu and what
 * b.plateforme recorded. Parameterised suites run the tables of names and breakdowns through
 * TEST_P.
 */
#include "platform/erreurs.h"
#include "tests/banc.h"

#include <gtest/gtest.h>

namespace tovik::test {
namespace {

// Twelve rows of eighteen cells, walled with '1' on every side; the start test compares the plan
// with it cell for cell.
const std::vector<std::string> NiveauSimple = {
    "111111111111111111", "1H3333336333333331", "133333333333333331", "133334444333333331",
    "133333333333C33331", "133333333334443331", "13333333333333S331", "133033333722233331",
    "133433333333933331", "133333333385833331", "133333333311133331", "111111111111111111"};

struct CasNom {
    const char* nom;
    // The returned name becomes NomJoueur and also ends the window title.
    std::optional<std::string> saisie; // nullopt: the box is cancelled
    std::string attendu;
};

class NomDuJoueur : public ::testing::TestWithParam<CasNom> {};

TEST_P(NomDuJoueur, DonneLeNomEtLeTitre) {
    const auto& cas = GetParam();
    Banc b;
    b.Niveau(1, NiveauSimple);
    // The one queued answer is taken by the single prompt that Charger makes, which Saisies then
    // records.
    b.plateforme.saisies.push_back(cas.saisie);
    b.jeu->Charger();
    ASSERT_EQ(b.plateforme.Saisies().size(), 1u);
    EXPECT_EQ(b.plateforme.Saisies()[0].invite, "Quel est le prénom du joueur");
    EXPECT_EQ(b.plateforme.Saisies()[0].titre, " PRÉNOM DU JOUEUR");
    EXPECT_EQ(b.plateforme.Saisies()[0].défaut, "Inconnu");
    EXPECT_EQ(b.jeu->NomJoueur, cas.attendu);
    EXPECT_EQ(b.plateforme.Titre(), "Tovik Owning Game ---> " + cas.attendu);
}

// Worked cases: line breaks and tabs inside a name become one space ("Zoé\t\tMartin" gives "Zoé
// Martin"). Breaks at either end are dropped, so "\r\nZoé\r\n" gives "Zoé". A name of breaks only
// falls back to "Inconnu", as an empty or cancelled box does. Spaces are kept as typed, and double
// quotes become single ones.
INSTANTIATE_TEST_SUITE_P(
    Noms, NomDuJoueur,
    ::testing::Values(CasNom{"Annulé", std::nullopt, "Inconnu"}, CasNom{"Vide", "", "Inconnu"},
                      CasNom{"ParDéfaut", "Inconnu", "Inconnu"},
                      CasNom{"EspacesGardés", "  Zoé ", "  Zoé "},
                      CasNom{"Accents", "Éloïse", "Éloïse"},
                      // Pasted with its line breaks: one line.
                      CasNom{"SautDeLigne", "Zoé\nMartin", "Zoé Martin"},
                      CasNom{"SautsAutour", "\r\nZoé\r\n", "Zoé"},
                      CasNom{"SéparateurUnicode", "Zoé\u2028Martin", "Zoé Martin"},
                      CasNom{"Tabulation", "Zoé\t\tMartin", "Zoé Martin"},
                      CasNom{"QueDesSauts", "\n\r\n", "Inconnu"},
                      CasNom{"Guillemets", "Le \"Grand\"", "Le 'Grand'"}),
    [](const auto& info) { return NomDeCas(info.param.nom); });

TEST(Démarrage, ChargeLeNiveau1EtLanceLeMonde) {
    Banc b;
    b.Niveau(1, NiveauSimple);
    b.Démarrer();
    EXPECT_EQ(b.Plan(), NiveauSimple);
    EXPECT_EQ(b.jeu->FichierNiveau, b.dossier.Fichier("Level 1.txt"));
    EXPECT_EQ(b.jeu->NiveauCourant, 1);
    EXPECT_EQ(b.jeu->NiveauMax, 1);
    EXPECT_FALSE(b.jeu->MortExplosion);
    EXPECT_TRUE(b.jeu->MinMouvement->Enabled());
    EXPECT_EQ(b.jeu->MinMouvement->Interval(), 250);
    EXPECT_TRUE(b.jeu->MinMechant->Enabled()); // the level holds a Sektor
    EXPECT_EQ(b.jeu->MinMechant->Interval(), 250);
    EXPECT_EQ(b.plateforme.DessinsChargés(), NomsDesDessins());
    EXPECT_EQ(b.plateforme.LargeurFenêtre(), 13500);
    EXPECT_EQ(b.plateforme.HauteurFenêtre(), 9750);
    EXPECT_FALSE(b.plateforme.Terminé());
    EXPECT_TRUE(b.plateforme.Messages().empty());
}

// A start resets MortExplosion but adds to NbBoules and keeps ChuteEnCours and NbDeplacements: 4
// balls plus the level's one gives 5.
TEST(Démarrage, NeRemetPasÀZéroCeQuiDureToutLaPartie) {
    Banc b;
    b.Niveau(1, NiveauSimple);
    b.jeu->NbBoules = 4;
    b.jeu->ChuteEnCours = true;
    b.jeu->NbDeplacements = 12;
    b.jeu->MortExplosion = true;
    b.Démarrer();
    EXPECT_EQ(b.jeu->NbBoules, 5); // the level's one ball is added
    EXPECT_TRUE(b.jeu->ChuteEnCours);
    EXPECT_EQ(b.jeu->NbDeplacements, 12);
    EXPECT_FALSE(b.jeu->MortExplosion);
}

// A file that cannot be read is never a crash: the player is told which file
// and what is wrong, and the program ends with a non-zero status.
struct CasPanne {
    const char* nom;
    // abîmer runs after level 1 is written, so each case breaks exactly one file. fichier must
    // appear in the message with its full path, and motClé is a word of the message.
    std::function<void(Banc&)> abîmer;
    std::string fichier;
    std::string motClé;
};

class PanneAuDémarrage : public ::testing::TestWithParam<CasPanne> {};

TEST_P(PanneAuDémarrage, PrévientLeJoueurEtTermine) {
    const auto& cas = GetParam();
    Banc b;
    b.Niveau(1, NiveauSimple);
    cas.abîmer(b);
    // A name is queued so that Charger gets past the prompt and reaches the file reads.
    b.plateforme.saisies.push_back("Testeur");
    // Before Charger throws FinProgramme, the platform must have recorded a non-zero status and
    // shown exactly one OK message.
    EXPECT_THROW(b.jeu->Charger(), FinProgramme);
    ASSERT_TRUE(b.plateforme.StatutFin().has_value());
    EXPECT_NE(*b.plateforme.StatutFin(), 0);
    ASSERT_EQ(b.plateforme.Messages().size(), 1u);
    const auto& m = b.plateforme.Messages()[0];
    EXPECT_EQ(m.boutons, Boutons::OK);
    EXPECT_NE(m.texte.find(b.dossier.Fichier(cas.fichier)), std::string::npos) << m.texte;
    EXPECT_NE(m.texte.find(cas.motClé), std::string::npos) << m.texte;
}

// Eleven rows is the same fault that raises FinDeFichier in the level tests; here the player reads
// it as "incomplet".
INSTANTIATE_TEST_SUITE_P(
    Pannes, PanneAuDémarrage,
    ::testing::Values(
        CasPanne{"NiveauAbsent",
                 [](Banc& b) { std::filesystem::remove(b.dossier.Fichier("Level 1.txt")); },
                 "Level 1.txt", "introuvable"},
        CasPanne{"NiveauTropCourt",
                 [](Banc& b) {
                     ÉcrireFichier(b.dossier.Fichier("Level 1.txt"),
                                   Lignes(std::vector<std::string>(11, "111111111111111111")));
                 },
                 "Level 1.txt", "incomplet"},
        CasPanne{"ImageAbsente",
                 [](Banc& b) { std::filesystem::remove(b.dossier.Fichier("glimra.GIF")); },
                 "glimra.GIF", "introuvable"},
        CasPanne{"ImageAbîmée",
                 [](Banc& b) { ÉcrireFichier(b.dossier.Fichier("junk2.JPG"), "pas une image"); },
                 "junk2.JPG", "abîmée"}),
    [](const auto& info) { return NomDeCas(info.param.nom); });

} // namespace
} // namespace tovik::test

namespace tovik::test {
namespace {

// tovik --niveaux DIR: the levels come from DIR (start, win, restart), the
// pictures from the program's folder.
TEST(Démarrage, LesNiveauxDUnAutreDossier) {
    Banc b;
    DossierTemporaire autres;
    // The two levels differ only in where H stands, so each comparison tells which file was read.
    const auto premier = Carte({"1", "1H2721", "111511"});
    const auto second = Carte({"1", "12H271", "111511"});
    ÉcrireFichier(autres.Fichier("Level 1.txt"), Lignes(premier));
    ÉcrireFichier(autres.Fichier("Level 2.txt"), Lignes(second));
    // Set before Démarrer so that level 1 already comes from the other folder, while the pictures
    // still load from the Banc's own.
    b.jeu->DossierNiveaux = autres.Chemin().string();
    b.Démarrer();
    EXPECT_EQ(b.jeu->FichierNiveau, autres.Fichier("Level 1.txt"));
    EXPECT_EQ(b.Plan(), premier);
    EXPECT_EQ(b.plateforme.DessinsChargés(), NomsDesDessins());
    // Winning level 1 must read level 2 from the same other folder, and the level menu must reload
    // level 1 from there too.
    b.Jouer(".DD.");
    EXPECT_EQ(b.jeu->NiveauCourant, 2);
    EXPECT_EQ(b.Plan(), second);
    b.jeu->MnuLevel_Click(1);
    EXPECT_EQ(b.Plan(), premier);
}

// The game opens the tune beside its files at every start, a new game too.
TEST(Démarrage, OuvreMkMidDeSonDossierÀChaqueDémarrage) {
    Banc b;
    b.Niveau(1, Carte({"H"}));
    b.Démarrer();
    // A second name is queued for the prompt a new game makes.
    b.plateforme.saisies.push_back("Autre");
    b.jeu->MnuNew_Click();
    const std::string ouvrir = "ouvrir " + b.dossier.Fichier("mk.mid");
    // One "ouvrir" per start, the first and the new game, both on mk.mid in the Banc's folder.
    EXPECT_EQ(b.plateforme.CommandesDeMusique(), (std::vector<std::string>{ouvrir, ouvrir}));
}

} // namespace
} // namespace tovik::test
