#include "banc.h"
#include "erreurs.h"
#include "fichier_texte.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace tovik::test {
namespace {

const std::vector<std::string> Niveau = {"H2"};

std::string Fiche(const std::string& nom, const std::string& niveau) {
    return "\"" + nom + "\"\r\n\"" + niveau + "\"\r\n";
}

struct BancRegistre : Banc {
    BancRegistre() { Niveau(1, Carte(test::Niveau)); }
    std::string Registre() const { return dossier.Fichier("Utilisateur.txt"); }
    void Inscrire(const std::string& contenu) { ÉcrireFichier(Registre(), contenu); }
    // Quits through the menu, answering the prompt No: the roster is saved.
    void Sauver() {
        plateforme.réponses.push_back(Réponse::Non);
        jeu->MnuQuit_Click();
    }
};

TEST(Registre, PremierLancementSansFichier) {
    BancRegistre b;
    b.Démarrer("Zoé");
    EXPECT_EQ(b.jeu->NbJoueurs, 1);
    EXPECT_EQ(b.jeu->IndexJoueur, 1);
    EXPECT_EQ(b.jeu->NiveauMax, 1);
    EXPECT_FALSE(std::filesystem::exists(b.Registre()));
    b.Sauver();
    EXPECT_EQ(LireFichierEntier(b.Registre()), Fiche("Zoé", "1"));
}

TEST(Registre, FichierVide) {
    BancRegistre b;
    b.Inscrire("");
    b.Démarrer("Zoé");
    EXPECT_EQ(b.jeu->IndexJoueur, 1);
    b.Sauver();
    EXPECT_EQ(LireFichierEntier(b.Registre()), Fiche("Zoé", "1"));
}

TEST(Registre, UnJoueurQuiRevientRetrouveSesNiveaux) {
    BancRegistre b;
    const std::string contenu = Fiche("Jean", "2") + Fiche("Zoé", "5") + Fiche("Zoé", "9");
    b.Inscrire(contenu);
    b.Démarrer("Zoé");
    EXPECT_EQ(b.jeu->IndexJoueur, 2); // the first matching slot wins
    EXPECT_EQ(b.jeu->NiveauMax, 5);
    EXPECT_EQ(b.jeu->NbJoueurs, 4);
    EXPECT_EQ(b.plateforme.NiveauxActifs(), (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(b.jeu->NiveauCourant, 1); // play still begins on level 1
    b.Sauver();
    EXPECT_EQ(LireFichierEntier(b.Registre()), contenu); // same slots, same order
}

TEST(Registre, LesMajusculesComptent) {
    BancRegistre b;
    b.Inscrire(Fiche("Zoé", "5"));
    b.Démarrer("zoé");
    EXPECT_EQ(b.jeu->IndexJoueur, 2);
    EXPECT_EQ(b.jeu->NiveauMax, 1);
    EXPECT_EQ(b.plateforme.NiveauxActifs(), (std::set<int>{1}));
    b.Sauver();
    EXPECT_EQ(LireFichierEntier(b.Registre()), Fiche("Zoé", "5") + Fiche("zoé", "1"));
}

TEST(Registre, NomsQuiFontLAllerRetour) {
    for (const std::string nom : {"  Jean Paul ", "O'Neil, Jr", "Éloïse-Œdipe", "   "}) {
        BancRegistre b;
        b.Inscrire(Fiche("Autre", "3"));
        b.Démarrer(nom);
        b.jeu->NiveauMax = 7;
        b.Sauver();
        EXPECT_EQ(LireFichierEntier(b.Registre()), Fiche("Autre", "3") + Fiche(nom, "7")) << nom;
        // And read back: the same player finds his level.
        BancRegistre relu;
        relu.Inscrire(LireFichierEntier(b.Registre()));
        relu.Démarrer(nom);
        EXPECT_EQ(relu.jeu->IndexJoueur, 2) << nom;
        EXPECT_EQ(relu.jeu->NiveauMax, 7) << nom;
    }
}

TEST(Registre, GuillemetEtSautDeLigneDansLeNom) {
    BancRegistre b;
    b.Démarrer("Le \"Grand\"\nDeuxième ligne");
    b.Sauver();
    EXPECT_EQ(LireFichierEntier(b.Registre()), Fiche("Le 'Grand'", "1"));
    EXPECT_EQ(b.plateforme.Titre(), "Tovik Owning Game ---> Le \"Grand\"\nDeuxième ligne");
    BancRegistre relu;
    relu.Inscrire(Fiche("Le 'Grand'", "4"));
    relu.Démarrer("Le \"Grand\"");
    EXPECT_EQ(relu.jeu->NiveauMax, 4);
}

// Found by fuzzing: a quote inside a field of a hand-edited file was written
// back as it was, and the file then read back as other records.
TEST(Registre, UnGuillemetDansUnChampÉditéSeRelitPareil) {
    BancRegistre b;
    b.Inscrire("ab\"c\r\n3\r\n\"Jean\"\r\n\"2\"x\"\r\n");
    b.Démarrer("Zoé");
    b.Sauver();
    const std::string écrit = LireFichierEntier(b.Registre());
    EXPECT_EQ(écrit, Fiche("ab'c", "3") + Fiche("Jean", "2") + Fiche("Zoé", "1"));
    BancRegistre relu;
    relu.Inscrire(écrit);
    relu.Démarrer("Zoé");
    relu.Sauver();
    EXPECT_EQ(LireFichierEntier(relu.Registre()), écrit);
}

TEST(Registre, InconnuNEstJamaisEnregistré) {
    BancRegistre b;
    const std::string contenu = Fiche("Jean", "2");
    b.Inscrire(contenu);
    b.plateforme.saisies.push_back(std::nullopt); // the name prompt cancelled
    b.jeu->Charger();
    b.Sauver();
    EXPECT_EQ(LireFichierEntier(b.Registre()), contenu);
}

TEST(Registre, CentJoueursPuisUnDeTrop) {
    BancRegistre b;
    std::string cent;
    for (int i = 1; i <= 100; ++i) cent += Fiche("J" + std::to_string(i), "2");
    const std::string plus = Fiche("J101", "3") + Fiche("J102", "4");
    b.Inscrire(cent + plus);
    b.Démarrer("J101"); // only 100 are read: J101 is not found
    EXPECT_EQ(b.jeu->NbJoueurs, 101);
    EXPECT_EQ(b.jeu->IndexJoueur, 101);
    EXPECT_EQ(b.jeu->NiveauMax, 1);
    b.Sauver();
    // The 101st player is not remembered; the records after the hundredth
    // stay in the file as they were.
    EXPECT_EQ(LireFichierEntier(b.Registre()), cent + plus);
}

TEST(Registre, UnNomVideArrêteLÉcriture) {
    BancRegistre b;
    b.Inscrire(Fiche("A", "2") + Fiche("", "3") + Fiche("B", "4"));
    b.Démarrer("A");
    b.Sauver();
    EXPECT_EQ(LireFichierEntier(b.Registre()), Fiche("A", "2"));
}

TEST(Registre, FichierÉditéÀLaMain) {
    // Levels that are not 1..20 count as 1 for their player; nothing else
    // changes; a last record without its level line, blank lines at the end.
    const struct {
        const char* contenu;
        int niveau;
    } cas[] = {{"\"Zoé\"\r\n\"abc\"\r\n", 1},   {"\"Zoé\"\r\n\"0\"\r\n", 1},
               {"\"Zoé\"\r\n\"21\"\r\n", 1},    {"\"Zoé\"\r\n\"-3\"\r\n", 1},
               {"\"Zoé\"\r\n\"99999999\"\r\n", 1}, {"\"Zoé\"\r\n\"20\"\r\n", 20},
               {"\"Zoé\"\r\n", 1},              {"\"Zoé\"", 1},
               {"Zoé\n6\n\n\n", 6},             {"\"Zoé\"\r\n\" 12 \"\r\n", 12}};
    for (const auto& c : cas) {
        BancRegistre b;
        b.Inscrire(c.contenu);
        b.Démarrer("Zoé");
        EXPECT_EQ(b.jeu->IndexJoueur, 1) << c.contenu;
        EXPECT_EQ(b.jeu->NiveauMax, c.niveau) << c.contenu;
        EXPECT_FALSE(b.plateforme.Terminé());
    }
    BancRegistre b;
    b.Inscrire(Fiche("Jean", "xyz") + Fiche("Zoé", "4"));
    b.Démarrer("Zoé");
    b.Sauver();
    EXPECT_EQ(LireFichierEntier(b.Registre()), Fiche("Jean", "xyz") + Fiche("Zoé", "4"));
}

TEST(Registre, UneSauvegardeRatéeGardeLAncienFichierEtPrévient) {
    BancRegistre b;
    const std::string contenu = Fiche("Jean", "2");
    b.Inscrire(contenu);
    b.Démarrer("Zoé");
    // The temporary file cannot be created: a folder stands in its place.
    std::filesystem::create_directory(ÉcrivainTexte::CheminTemporaire(b.Registre()));
    b.Sauver();
    EXPECT_EQ(LireFichierEntier(b.Registre()), contenu);
    ASSERT_EQ(b.plateforme.Messages().size(), 2u); // the failure, then the quit prompt
    EXPECT_NE(b.plateforme.Messages()[0].texte.find("Utilisateur.txt"), std::string::npos);
    EXPECT_NE(b.plateforme.Messages()[0].texte.find("n'a pas été enregistrée"), std::string::npos);
    EXPECT_FALSE(b.plateforme.Terminé());
}

// The disk fills up in the middle of a save: the old roster stays whole and
// the player is told.
TEST(Registre, UneSauvegardeCoupéeEnCheminGardeLAncienFichier) {
    BancRegistre b;
    std::string contenu;
    for (int i = 1; i <= 8; ++i) contenu += Fiche("Joueur" + std::to_string(i), "3");
    b.Inscrire(contenu);
    b.Démarrer("Zoé");
    rlimit avant{};
    getrlimit(RLIMIT_FSIZE, &avant);
    rlimit limite = avant;
    limite.rlim_cur = 40; // bytes: the new file cannot grow past this
    auto* ancien = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limite);
    b.Sauver();
    setrlimit(RLIMIT_FSIZE, &avant);
    signal(SIGXFSZ, ancien);
    EXPECT_EQ(LireFichierEntier(b.Registre()), contenu);
    ASSERT_GE(b.plateforme.Messages().size(), 1u);
    EXPECT_NE(b.plateforme.Messages()[0].texte.find("n'a pas été enregistrée"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(ÉcrivainTexte::CheminTemporaire(b.Registre())));
}

TEST(Registre, UnDossierEnLectureSeuleGardeLAncienFichier) {
    if (geteuid() == 0) GTEST_SKIP() << "root écrit partout";
    BancRegistre b;
    b.Inscrire(Fiche("Jean", "2"));
    b.Démarrer("Zoé");
    std::filesystem::permissions(b.dossier.Chemin(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    b.Sauver();
    EXPECT_EQ(LireFichierEntier(b.Registre()), Fiche("Jean", "2"));
    EXPECT_EQ(b.plateforme.Messages().size(), 2u);
}

TEST(Registre, MilleFichesEtDesOctetsQuelconques) {
    BancRegistre b;
    std::string mille;
    // Names that are not UTF-8 keep their bytes as they are.
    for (int i = 1; i <= 1000; ++i)
        mille += Fiche(std::string("J\xff\xfe") + std::to_string(i), std::to_string(i % 25));
    b.Inscrire(mille);
    b.Démarrer("J\xff\xfe" "7");
    EXPECT_EQ(b.jeu->IndexJoueur, 7);
    EXPECT_EQ(b.jeu->NiveauMax, 7);
    b.Sauver();
    // Nothing changed: the player's level is the one recorded.
    EXPECT_EQ(LireFichierEntier(b.Registre()), mille);
}

TEST(Registre, ÉcrivainTexteRemplaceToutOuRien) {
    DossierTemporaire d;
    const std::string f = d.Fichier("r.txt");
    ÉcrireFichier(f, "ancien");
    {
        ÉcrivainTexte é(f);
        é.ÉcrireLigneEntreGuillemets("nouveau");
        // Abandoned before it is put in place: the old file stays.
    }
    EXPECT_EQ(LireFichierEntier(f), "ancien");
    EXPECT_FALSE(std::filesystem::exists(ÉcrivainTexte::CheminTemporaire(f)));
    {
        ÉcrivainTexte é(f);
        é.ÉcrireLigneEntreGuillemets("nouveau");
        é.Valider();
    }
    EXPECT_EQ(LireFichierEntier(f), "\"nouveau\"\r\n");
}

} // namespace
} // namespace tovik::test
