// A folder of one's own played with tovik --niveaux: only the levels it
// holds, in order, gaps skipped; the ending after its last; its progress in
// a roster of its own; a reordering the editor left half done finished
// before the folder is played, or named, never a level just missing.
#include "engine/recueil.h"
#include "tests/banc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace tovik::test {
namespace {

// Won at the first world step: Tovik stands on Raine and no ball is left.
const std::vector<std::string> Gagné = {"H2", "52"};

struct BancRecueil : Banc {
    DossierTemporaire recueil;
    void Tenir(const std::vector<int>& niveaux) {
        for (int n : niveaux)
            ÉcrireFichier(recueil.Fichier(NomFichierNiveau(n)), Lignes(Carte(Gagné)));
    }
    void Commencer(int départ = 0, const std::string& nom = "Zoé") {
        jeu->JouerLeDossier(recueil.Chemin().string());
        if (départ) jeu->NiveauDeDépart = static_cast<std::int16_t>(départ);
        Démarrer(nom);
    }
};

struct CasRecueil {
    const char* nom;
    std::vector<int> niveaux; // those the folder holds
    int départ;               // --niveau; 0: the first the folder holds
    std::vector<int> joués;   // the levels played one after the other, then the end
};

class Recueils : public ::testing::TestWithParam<CasRecueil> {};

TEST_P(Recueils, JoueCeQueLeDossierContientPuisLaFin) {
    const CasRecueil& cas = GetParam();
    BancRecueil b;
    b.Tenir(cas.niveaux);
    b.Commencer(cas.départ);
    std::set<int> masqués;
    for (int n = 1; n <= NbNiveaux; ++n)
        if (std::find(cas.niveaux.begin(), cas.niveaux.end(), n) == cas.niveaux.end())
            masqués.insert(n);
    EXPECT_EQ(b.plateforme.NiveauxMasqués(), masqués);
    EXPECT_TRUE(b.plateforme.NiveauxActifs().count(cas.joués.front()));
    for (int n : cas.joués) {
        EXPECT_EQ(b.jeu->NiveauCourant, n);
        EXPECT_EQ(b.jeu->FichierNiveau, b.recueil.Fichier(NomFichierNiveau(n)));
        EXPECT_EQ(b.plateforme.FinsMontrées(), 0);
        b.Jouer("w");
    }
    EXPECT_EQ(b.plateforme.FinsMontrées(), 1);
    EXPECT_FALSE(b.plateforme.Terminé());
    // Started again after the end: the folder's last level.
    b.plateforme.réponses = {Réponse::Oui};
    b.jeu->MnuDestruct_Click();
    EXPECT_EQ(b.jeu->NiveauCourant, cas.niveaux.back());
}

INSTANTIATE_TEST_SUITE_P(Table, Recueils,
                         ::testing::Values(CasRecueil{"AvecDesTrous", {2, 3, 5}, 0, {2, 3, 5}},
                                           CasRecueil{"UnSeulNiveau", {7}, 0, {7}},
                                           CasRecueil{"DepuisLeNiveauChoisi", {1, 2, 4}, 2, {2, 4}},
                                           CasRecueil{"LesVingt",
                                                      {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                       11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
                                                      19,
                                                      {19, 20}}),
                         [](const auto& info) { return NomDeCas(info.param.nom); });

TEST(Recueil, UnNiveauAbsentDuMenuNeSeJouePas) {
    BancRecueil b;
    b.Tenir({2, 3});
    b.Commencer();
    b.jeu->MnuLevel_Click(1);
    EXPECT_EQ(b.jeu->NiveauCourant, 2);
    b.jeu->MnuLevel_Click(3);
    EXPECT_EQ(b.jeu->NiveauCourant, 3);
    EXPECT_FALSE(b.plateforme.Terminé());
}

// Playing a folder of one's own never changes a player's record of the
// twenty levels, and the folder remembers its own.
TEST(Recueil, SaProgressionEstGardéeÀPart) {
    BancRecueil b;
    const std::string registreDuJeu = b.dossier.Fichier("Utilisateur.txt");
    ÉcrireFichier(registreDuJeu, "\"Zoé\"\r\n\"3\"\r\n");
    b.Tenir({1, 2, 3, 4});
    b.Commencer();
    EXPECT_EQ(b.jeu->NiveauMax, 1); // not the game's 3
    b.Jouer("ww");
    EXPECT_EQ(b.jeu->NiveauMax, 3);
    b.plateforme.réponses = {Réponse::Non};
    b.jeu->MnuQuit_Click();
    EXPECT_EQ(LireFichierEntier(registreDuJeu), "\"Zoé\"\r\n\"3\"\r\n");
    const std::string registreDuRecueil =
        b.dossier.Fichier(SousDossierDuRecueil(b.recueil.Chemin().string()) + "/Utilisateur.txt");
    EXPECT_EQ(LireFichierEntier(registreDuRecueil), "\"Zoé\"\r\n\"3\"\r\n");

    // The next time, the folder's levels reached are offered, and so they
    // are in a copy of the folder elsewhere, as a pack is shared.
    DossierTemporaire ailleurs;
    const std::filesystem::path copie = ailleurs.Chemin() / b.recueil.Chemin().filename();
    std::filesystem::copy(b.recueil.Chemin(), copie);
    for (const std::string& dossier : {b.recueil.Chemin().string(), copie.string()}) {
        BancRecueil encore;
        encore.plateforme.dossierRegistre = b.dossier.Chemin().string();
        encore.jeu->JouerLeDossier(dossier);
        encore.Démarrer("Zoé");
        EXPECT_EQ(encore.jeu->NiveauMax, 3) << dossier;
        EXPECT_EQ(encore.plateforme.NiveauxActifs(), (std::set<int>{1, 2, 3})) << dossier;
    }
}

// A roster that an earlier version kept under the folder's whole path is
// read when the folder's own place has none yet; the next save keeps it
// there.
TEST(Recueil, LeRegistreDUneVersionPrécédenteEstRepris) {
    BancRecueil b;
    b.Tenir({1, 2, 3, 4});
    const std::string ancien = b.dossier.Fichier(
        AncienSousDossierDuRecueil(b.recueil.Chemin().string()) + "/Utilisateur.txt");
    std::filesystem::create_directories(std::filesystem::path(ancien).parent_path());
    ÉcrireFichier(ancien, "\"Zoé\"\r\n\"3\"\r\n");
    b.Commencer();
    EXPECT_EQ(b.jeu->NiveauMax, 3);
    b.plateforme.réponses = {Réponse::Non};
    b.jeu->MnuQuit_Click();
    EXPECT_EQ(LireFichierEntier(b.dossier.Fichier(
                  SousDossierDuRecueil(b.recueil.Chemin().string()) + "/Utilisateur.txt")),
              "\"Zoé\"\r\n\"3\"\r\n");
}

// The pack's roster folder is named after the pack's folder, wherever it
// stands, in characters that cannot change a path; folders of other names
// stay apart, even where their safe names are alike.
TEST(Recueil, LeDossierDeSonRegistre) {
    const std::string a = SousDossierDuRecueil("/home/zoé/Mes niveaux");
    EXPECT_EQ(a.rfind("recueils/Mes_niveaux-", 0), 0u) << a;
    EXPECT_EQ(SousDossierDuRecueil("/tmp/Mes niveaux/"), a);
    EXPECT_NE(SousDossierDuRecueil("/home/zoé/Mes_niveaux"), a);
    EXPECT_NE(SousDossierDuRecueil("/home/zoé/Mes grottes"), a);
    for (const std::string& nom : {SousDossierDuRecueil("/x/.."), SousDossierDuRecueil("/"),
                                   SousDossierDuRecueil("/x/a\nb/..//../c")}) {
        const std::string feuille = nom.substr(std::string("recueils/").size());
        EXPECT_EQ(feuille.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                            "0123456789-_"),
                  std::string::npos)
            << nom;
    }
}

// A folder left in the middle of a reordering (levels 1 and 2 swapped by the
// editor, killed after its journal's first or second half): the game's
// start check ends it, the old order back or the new one whole, and plays
// every level. A folder it may not write says so instead of hiding a level.
TEST(Recueil, UneRenumérotationInterrompueEstFinieParLeJeu) {
    struct Cas {
        int phase;
        bool renommés;  // the levels left under their temporary names
        const char* un; // what Level 1.txt holds afterwards
    };
    for (const Cas& cas : {Cas{1, true, "A"}, Cas{1, false, "A"}, Cas{2, true, "B"}}) {
        DossierTemporaire d;
        ÉcrireFichier(d.Fichier("Level 3.txt"), Lignes(Carte(Gagné)));
        const std::string a = Lignes(Carte({"H2", "52", "1A"})),
                          b = Lignes(Carte({"H2", "52", "1B"}));
        ÉcrireFichier(d.Fichier(cas.renommés ? ".tovik-7-1.renum" : "Level 1.txt"), a);
        ÉcrireFichier(d.Fichier(cas.renommés ? ".tovik-7-2.renum" : "Level 2.txt"), b);
        ÉcrireFichier(d.Fichier(NomDuJournalDeRenumérotation),
                      "phase " + std::to_string(cas.phase) +
                          "\n1 2 .tovik-7-1.renum\n2 1 .tovik-7-2.renum\n");
        // The ordinary reading of the folder sees the gap...
        if (cas.renommés) {
            EXPECT_FALSE(Recueil::DuDossier(d.Chemin().string()).Présent(1));
        }
        // ...which the start check closes.
        EXPECT_EQ(ProblèmesDuDossier(d.Chemin().string()), "") << cas.phase;
        const Recueil r = Recueil::DuDossier(d.Chemin().string());
        EXPECT_TRUE(r.Présent(1) && r.Présent(2) && r.Présent(3)) << cas.phase;
        EXPECT_EQ(LireFichierEntier(d.Fichier("Level 1.txt")), cas.un[0] == 'A' ? a : b);
        EXPECT_FALSE(std::filesystem::exists(d.Fichier(NomDuJournalDeRenumérotation)));
        EXPECT_FALSE(std::filesystem::exists(d.Fichier(".tovik-7-1.renum")));
    }
    // A journal that is not the editor's: nothing renamed, and the check says so.
    DossierTemporaire d;
    ÉcrireFichier(d.Fichier("Level 1.txt"), Lignes(Carte(Gagné)));
    ÉcrireFichier(d.Fichier(NomDuJournalDeRenumérotation), "phase 2\n1 2 ../ailleurs\n");
    const std::string problèmes = ProblèmesDuDossier(d.Chemin().string());
    EXPECT_NE(problèmes.find("renumérotation interrompue"), std::string::npos) << problèmes;
    EXPECT_TRUE(std::filesystem::exists(d.Fichier("Level 1.txt")));
}

TEST(Recueil, UneRenumérotationQuiNePeutPasÊtreFinieEstNommée) {
    DossierTemporaire d;
    ÉcrireFichier(d.Fichier(".tovik-7-1.renum"), Lignes(Carte(Gagné)));
    ÉcrireFichier(d.Fichier(NomDuJournalDeRenumérotation), "phase 1\n1 2 .tovik-7-1.renum\n");
    const std::string dossier = d.Chemin().string();
    // A player who may not write the folder: the check names the level
    // waiting under its temporary name.
    ::chmod(dossier.c_str(), 0555);
    const IssueProcessus issue =
        DansUnProcessus([&dossier] { return ProblèmesDuDossier(dossier); }, true);
    ::chmod(dossier.c_str(), 0755);
    ASSERT_TRUE(issue.fini);
    EXPECT_NE(issue.message.find("renumérotation interrompue"), std::string::npos) << issue.message;
    EXPECT_NE(issue.message.find(".tovik-7-1.renum"), std::string::npos) << issue.message;
}
} // namespace
} // namespace tovik::test
