#include "engine/registre.h"
#include "platform/ecriture_sure.h"
#include "platform/erreurs.h"
#include "platform/lecture_fichier.h"
#include "platform/verrou.h"
#include "tests/banc.h"
#include "tests/ecriture_test.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

// A name pasted with its line break is one player, the one the title shows:
// cut at the break, it was another player's record.
TEST(Registre, GuillemetEtSautDeLigneDansLeNom) {
    BancRegistre b;
    b.Inscrire(Fiche("Le 'Grand'", "6"));
    b.Démarrer("Le \"Grand\"\nDeuxième ligne");
    EXPECT_EQ(b.jeu->NiveauMax, 1);
    b.Sauver();
    EXPECT_EQ(LireFichierEntier(b.Registre()),
              Fiche("Le 'Grand'", "6") + Fiche("Le 'Grand' Deuxième ligne", "1"));
    EXPECT_EQ(b.plateforme.Titre(), "Tovik Owning Game ---> Le 'Grand' Deuxième ligne");
    BancRegistre relu;
    relu.Inscrire(Fiche("Le 'Grand'", "4"));
    relu.Démarrer("Le \"Grand\"");
    EXPECT_EQ(relu.jeu->NiveauMax, 4);
}

// "Zoé" typed with a combining accent is the Zoé of the file, and the file
// keeps her name as she first wrote it.
TEST(Registre, UnNomEstLeMêmeQuelQueSoitSonAccent) {
    const std::string composé = "Zo\xC3\xA9", décomposé = "Zoe\xCC\x81";
    for (const auto& [écrit, tapé] :
         {std::pair{composé, décomposé}, std::pair{décomposé, composé}}) {
        BancRegistre b;
        b.Inscrire(Fiche("Jean", "2") + Fiche(écrit, "5"));
        b.Démarrer(tapé);
        EXPECT_EQ(b.jeu->IndexJoueur, 2);
        EXPECT_EQ(b.jeu->NiveauMax, 5);
        b.jeu->NiveauMax = 6;
        b.Sauver();
        EXPECT_EQ(LireFichierEntier(b.Registre()), Fiche("Jean", "2") + Fiche(écrit, "6"));
    }
    // A new player is written as typed.
    BancRegistre b;
    b.Démarrer(décomposé);
    b.Sauver();
    EXPECT_EQ(LireFichierEntier(b.Registre()), Fiche(décomposé, "1"));
}

// Level 1 is won at the first world tick; level 2 waits.
struct BancVictoire : BancRegistre {
    BancVictoire() {
        Niveau(1, Carte({"H2", "5"}));
        Niveau(2, Carte({"H2"}));
    }
};

// A win is in the file at once: nothing the player reached waits for a way
// out that a lost display, a power cut or kill -9 never takes.
TEST(Registre, UneVictoireEstEnregistréeSurLeChamp) {
    BancVictoire b;
    b.Inscrire(Fiche("Jean", "3"));
    b.Démarrer("Zoé");
    EXPECT_FALSE(std::filesystem::exists(b.Registre() + ".lock"));
    EXPECT_EQ(LireFichierEntier(b.Registre()), Fiche("Jean", "3"));
    b.Jouer("w");
    ASSERT_EQ(b.jeu->NiveauCourant, 2);
    EXPECT_EQ(LireFichierEntier(b.Registre()), Fiche("Jean", "3") + Fiche("Zoé", "2"));
    EXPECT_TRUE(b.plateforme.Messages().empty());
    EXPECT_FALSE(b.plateforme.Terminé());
    // Winning again what he had already reached writes nothing new.
    b.Inscrire(Fiche("Zoé", "2"));
    b.jeu->MnuLevel_Click(1);
    b.Jouer("w");
    EXPECT_EQ(LireFichierEntier(b.Registre()), Fiche("Zoé", "2"));
    // A player without a name still keeps nothing.
    BancVictoire anonyme;
    anonyme.Démarrer("Inconnu");
    anonyme.Jouer("w");
    EXPECT_EQ(anonyme.jeu->NiveauCourant, 2);
    EXPECT_FALSE(std::filesystem::exists(anonyme.Registre()));
}

struct CasNonInscriptible {
    const char* nom;
    std::function<void(BancRegistre&)> préparer;
    const char* cause; // in the box and on stderr
};

class RegistreNonInscriptible : public ::testing::TestWithParam<CasNonInscriptible> {};

// A roster that cannot be written is said at start, once, with its cause;
// the quit that follows says it no more, and the file stays as it was.
TEST_P(RegistreNonInscriptible, LeDitAuDépartEtUneSeuleFois) {
    const auto& cas = GetParam();
    BancVictoire b;
    b.Inscrire(Fiche("Jean", "3"));
    cas.préparer(b);
    b.Démarrer("Zoé");
    EXPECT_FALSE(b.jeu->RegistreIllisible());
    ASSERT_EQ(b.plateforme.Messages().size(), 1u);
    const std::string& dit = b.plateforme.Messages()[0].texte;
    EXPECT_NE(dit.find("votre progression ne sera pas enregistrée"), std::string::npos) << dit;
    EXPECT_NE(dit.find(cas.cause), std::string::npos) << dit;
    EXPECT_EQ(b.plateforme.Messages()[0].boutons, Boutons::OK);
    // A win, then Quitter answered Oui: the question alone, no box again.
    b.Jouer("w");
    EXPECT_EQ(b.jeu->NiveauCourant, 2);
    b.plateforme.réponses.push_back(Réponse::Oui);
    EXPECT_THROW(b.jeu->MnuQuit_Click(), FinProgramme);
    EXPECT_TRUE(b.plateforme.Terminé());
    ASSERT_EQ(b.plateforme.Messages().size(), 2u) << b.plateforme.Messages().back().texte;
    EXPECT_EQ(b.plateforme.Messages()[1].titre, "FIN DE PARTIE");
    EXPECT_EQ(LireFichierEntier(b.Registre()), Fiche("Jean", "3"));
    EXPECT_EQ(Temporaires(b.dossier.Chemin(), b.Registre()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Registre, RegistreNonInscriptible,
    ::testing::Values(CasNonInscriptible{"FichierEnLectureSeule",
                                         [](BancRegistre& b) {
                                             std::filesystem::permissions(
                                                 b.Registre(), std::filesystem::perms::owner_read);
                                         },
                                         "lecture seule"},
                      CasNonInscriptible{"VerrouDossier",
                                         [](BancRegistre& b) {
                                             std::filesystem::create_directory(b.Registre() +
                                                                               ".lock");
                                         },
                                         "son verrou"},
                      CasNonInscriptible{"VerrouLien",
                                         [](BancRegistre& b) {
                                             std::filesystem::create_symlink(
                                                 "ailleurs", b.Registre() + ".lock");
                                         },
                                         "lien symbolique"}),
    [](const auto& info) { return NomDeCas(info.param.nom); });

// XDG_DATA_HOME names a file: the roster's folder can never be made.
TEST(Registre, UnDossierQuiNePeutPasÊtreCrééEstDitAuDépart) {
    BancVictoire b;
    ÉcrireFichier(b.dossier.Fichier("fichier"), "");
    b.plateforme.dossierRegistre = b.dossier.Fichier("fichier/tovik");
    b.Démarrer("Zoé");
    ASSERT_EQ(b.plateforme.Messages().size(), 1u);
    EXPECT_NE(b.plateforme.Messages()[0].texte.find("son dossier ne peut pas être créé"),
              std::string::npos)
        << b.plateforme.Messages()[0].texte;
    b.Jouer("w");
    EXPECT_EQ(b.plateforme.Messages().size(), 1u);
}

// Found by fuzzing: a quote inside a field of a hand-edited file was written
// back changed, and the file then read back as other records. Such records
// are now kept byte for byte.
TEST(Registre, UnGuillemetDansUnChampÉditéSeRelitPareil) {
    BancRegistre b;
    const std::string édité = "ab\"c\r\n3\r\n\"Jean\"\r\n\"2\"x\"\r\n";
    b.Inscrire(édité);
    b.Démarrer("Zoé");
    b.Sauver();
    const std::string écrit = LireFichierEntier(b.Registre());
    EXPECT_EQ(écrit, édité + Fiche("Zoé", "1"));
    BancRegistre relu;
    relu.Inscrire(écrit);
    relu.Démarrer("Zoé");
    EXPECT_EQ(relu.jeu->IndexJoueur, 3);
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
    // Only 100 take a slot, but the 101st is looked for all the same.
    b.Démarrer("J101");
    EXPECT_EQ(b.jeu->NbJoueurs, 101);
    EXPECT_EQ(b.jeu->IndexJoueur, 101);
    EXPECT_EQ(b.jeu->NiveauMax, 3);
    EXPECT_EQ(b.plateforme.NiveauxActifs(), (std::set<int>{1, 2, 3}));
    b.jeu->NiveauMax = 6;
    b.Sauver();
    EXPECT_EQ(LireFichierEntier(b.Registre()), cent + Fiche("J101", "6") + Fiche("J102", "4"));
}

TEST(Registre, FichierÉditéÀLaMain) {
    // Levels that are not 1..20 count as 1 for their player; nothing else
    // changes; a last record without its level line, blank lines at the end.
    const struct {
        const char* contenu;
        int niveau;
    } cas[] = {{"\"Zoé\"\r\n\"abc\"\r\n", 1},
               {"\"Zoé\"\r\n\"0\"\r\n", 1},
               {"\"Zoé\"\r\n\"21\"\r\n", 1},
               {"\"Zoé\"\r\n\"-3\"\r\n", 1},
               {"\"Zoé\"\r\n\"99999999\"\r\n", 1},
               {"\"Zoé\"\r\n\"20\"\r\n", 20},
               {"\"Zoé\"\r\n", 1},
               {"\"Zoé\"", 1},
               {"Zoé\n6\n\n\n", 6},
               {"\"Zoé\"\r\n\" 12 \"\r\n", 12}};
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
    // The temporary file cannot be created: a folder stands in the place of
    // every name the writer tries.
    TirageImposé tirage({"occupe"});
    std::filesystem::create_directory(b.Registre() + ".occupe.tmp");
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
    EXPECT_EQ(Temporaires(b.dossier.Chemin(), b.Registre()), std::vector<std::string>{});
}

// Run as an ordinary user: root writes everywhere, and CI runs as root.
TEST(Registre, UnDossierEnLectureSeuleGardeLAncienFichier) {
    BancRegistre b;
    b.Inscrire(Fiche("Jean", "2"));
    b.Démarrer("Zoé");
    DonnerÀUnJoueur(b.dossier.Chemin());
    std::filesystem::permissions(b.dossier.Chemin(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    const IssueProcessus issue = DansUnProcessus(
        [&] {
            b.Sauver();
            return std::to_string(b.plateforme.Messages().size()) + " " +
                   b.plateforme.Messages()[0].texte;
        },
        true);
    ASSERT_TRUE(issue.fini);
    EXPECT_EQ(issue.message.substr(0, 2), "2 ") << issue.message;
    EXPECT_NE(issue.message.find("n'a pas été enregistrée"), std::string::npos) << issue.message;
    EXPECT_EQ(LireFichierEntier(b.Registre()), Fiche("Jean", "2"));
}

// Two games under one name, or a level raised by hand in the file while a
// game runs: a save keeps the higher of the file's level and the game's.
TEST(Registre, DeuxPartiesDuMêmeJoueurNeBaissentJamaisSonNiveau) {
    BancRegistre b;
    b.Inscrire(Fiche("Max", "1"));
    PlateformeVirtuelle autre(b.dossier.Chemin().string());
    Jeu deuxième(autre, autre);
    b.Démarrer("Max");
    autre.saisies.push_back("Max");
    deuxième.Charger();
    b.jeu->NiveauMax = 2; // the first game won level 1
    b.Sauver();
    EXPECT_EQ(LireFichierEntier(b.Registre()), Fiche("Max", "2"));
    autre.réponses.push_back(Réponse::Non);
    deuxième.MnuQuit_Click();
    EXPECT_EQ(LireFichierEntier(b.Registre()), Fiche("Max", "2"));
    b.Inscrire(Fiche("Autre", "3") + Fiche("Max", "9"));
    b.Sauver();
    EXPECT_EQ(LireFichierEntier(b.Registre()), Fiche("Autre", "3") + Fiche("Max", "9"));
}

// A roster the game cannot read does not keep the player from playing: he
// is told once, at start, and the file is never written over.
TEST(Registre, IllisibleAuDépartLaPartieCommenceSansLuiEtNeLÉcraseJamais) {
    BancRegistre b;
    const std::string grand = Fiche("Jean", "7") + std::string(TailleMaxRegistre, ' ');
    b.Inscrire(grand);
    b.Démarrer("Zoé");
    EXPECT_FALSE(b.plateforme.Terminé());
    EXPECT_TRUE(b.jeu->RegistreIllisible());
    ASSERT_EQ(b.plateforme.Messages().size(), 1u);
    EXPECT_NE(b.plateforme.Messages()[0].texte.find("Utilisateur.txt"), std::string::npos);
    EXPECT_NE(b.plateforme.Messages()[0].texte.find("sans la liste des joueurs"),
              std::string::npos);
    EXPECT_EQ(b.jeu->NiveauMax, 1);
    b.jeu->NiveauMax = 3;
    b.Sauver();
    EXPECT_EQ(b.plateforme.Messages().size(), 2u); // the quit prompt alone
    EXPECT_EQ(LireFichierEntier(b.Registre()), grand);
}

// A system that gives the roster no place (no HOME, no home in the user
// database) says so and writes nothing anywhere.
TEST(Registre, SansDossierPourLeRegistreLaPartieLeDitEtNÉcritRien) {
    BancRegistre b;
    b.plateforme.sansRegistre = true;
    b.Démarrer("Zoé");
    EXPECT_FALSE(b.plateforme.Terminé());
    ASSERT_EQ(b.plateforme.Messages().size(), 1u);
    EXPECT_NE(b.plateforme.Messages()[0].texte.find("HOME"), std::string::npos);
    b.Sauver();
    EXPECT_FALSE(std::filesystem::exists(b.Registre()));
    EXPECT_FALSE(std::filesystem::exists("/Utilisateur.txt"));
}

TEST(Registre, MilleFichesEtDesOctetsQuelconques) {
    BancRegistre b;
    std::string mille;
    // Names that are not UTF-8 keep their bytes as they are.
    for (int i = 1; i <= 1000; ++i)
        mille += Fiche(std::string("J\xff\xfe") + std::to_string(i), std::to_string(i % 25));
    b.Inscrire(mille);
    b.Démarrer("J\xff\xfe"
               "7");
    EXPECT_EQ(b.jeu->IndexJoueur, 7);
    EXPECT_EQ(b.jeu->NiveauMax, 7);
    b.Sauver();
    // Nothing changed: the player's level is the one recorded.
    EXPECT_EQ(LireFichierEntier(b.Registre()), mille);
}

std::string Fiches(const std::string& préfixe, int nombre, const std::string& niveau) {
    std::string r;
    for (int i = 1; i <= nombre; ++i) r += Fiche(préfixe + std::to_string(i), niveau);
    return r;
}

// Names in the folder that a save must not leave behind.
std::vector<std::string> Restes(const DossierTemporaire& d) {
    std::vector<std::string> restes;
    for (const auto& e : std::filesystem::recursive_directory_iterator(d.Chemin())) {
        const std::string nom = e.path().filename().string();
        if (nom.ends_with(".tmp") || nom.ends_with(".lock")) restes.push_back(nom);
    }
    return restes;
}

// A game killed while it held the roster's lock: the lock file stays behind.
void VerrouDUnePartieTuée(const std::string& registre) {
    const pid_t enfant = fork();
    if (enfant == 0) {
        VerrouFichier verrou(VerrouFichier::CheminPour(registre), registre, 1000);
        raise(SIGKILL);
        _exit(0);
    }
    int statut = 0;
    waitpid(enfant, &statut, 0);
    ASSERT_TRUE(WIFSIGNALED(statut));
    ASSERT_TRUE(std::filesystem::exists(VerrouFichier::CheminPour(registre)));
}

struct CasRegistre {
    const char* nom;
    std::string avant; // the roster on disk at start-up
    std::string joueur;
    int niveauTrouvé;  // the level start-up finds for him
    int niveauSauvé;   // the level he has when he saves
    std::string après; // the roster once saved
    std::function<void(const std::string& registre)> préparer = {};
};

class RegistreTable : public ::testing::TestWithParam<CasRegistre> {};

// Start-up finds the player's level; the save changes his record only and
// leaves nothing behind.
TEST_P(RegistreTable, TrouveLeJoueurEtNePerdPersonne) {
    const auto& cas = GetParam();
    BancRegistre b;
    b.Inscrire(cas.avant);
    if (cas.préparer) cas.préparer(b.Registre());
    b.Démarrer(cas.joueur);
    EXPECT_EQ(b.jeu->NiveauMax, cas.niveauTrouvé);
    b.jeu->NiveauMax = static_cast<std::int16_t>(cas.niveauSauvé);
    b.Sauver();
    ASSERT_EQ(b.plateforme.Messages().size(), 1u) << b.plateforme.Messages()[0].texte;
    EXPECT_EQ(LireFichierEntier(b.Registre()), cas.après);
    EXPECT_EQ(Restes(b.dossier), std::vector<std::string>{});
    // Read again, the player is found with what he saved.
    BancRegistre relu;
    relu.Inscrire(LireFichierEntier(b.Registre()));
    relu.Démarrer(cas.joueur);
    EXPECT_EQ(relu.jeu->NiveauMax, cas.niveauSauvé);
}

const std::string Bom = "\xEF\xBB\xBF";

INSTANTIATE_TEST_SUITE_P(
    Registre, RegistreTable,
    ::testing::Values(
        CasRegistre{"LignesVidesAuDébut", "\r\n\r\n" + Fiche("A", "2") + Fiche("B", "3"), "B", 3, 5,
                    "\r\n\r\n" + Fiche("A", "2") + Fiche("B", "5")},
        CasRegistre{"LigneVideAuMilieu",
                    Fiche("A", "2") + "\r\n" + Fiche("B", "3") + Fiche("C", "4"), "C", 4, 6,
                    Fiche("A", "2") + "\r\n" + Fiche("B", "3") + Fiche("C", "6")},
        CasRegistre{"LignesVidesÀLaFin", Fiche("A", "2") + "\r\n  \r\n\r\n", "N", 1, 2,
                    Fiche("A", "2") + "\r\n  \r\n\r\n" + Fiche("N", "2")},
        CasRegistre{"NomVideAuDébut", Fiche("", "3") + Fiche("A", "2"), "A", 2, 4,
                    Fiche("", "3") + Fiche("A", "4")},
        CasRegistre{"NomVideAuMilieu", Fiche("A", "2") + Fiche("", "3") + Fiche("B", "4"), "B", 4,
                    7, Fiche("A", "2") + Fiche("", "3") + Fiche("B", "7")},
        CasRegistre{"NomVideÀLaFin", Fiche("A", "2") + Fiche("", "3"), "N", 1, 1,
                    Fiche("A", "2") + Fiche("", "3") + Fiche("N", "1")},
        CasRegistre{"CentFichesPuisUnNouveau", Fiches("J", 100, "2"), "N", 1, 3,
                    Fiches("J", 100, "2") + Fiche("N", "3")},
        CasRegistre{"CentUneFichesPuisUnNouveau", Fiches("J", 101, "2"), "N", 1, 3,
                    Fiches("J", 101, "2") + Fiche("N", "3")},
        CasRegistre{"LeCentUnièmeRetrouveSesNiveaux", Fiches("J", 100, "2") + Fiche("Z", "9"), "Z",
                    9, 10, Fiches("J", 100, "2") + Fiche("Z", "10")},
        // Records the game cannot make sense of stay as they were.
        CasRegistre{"FicheIncompriseGardée", "\"A\"junk,\"x\"\r\n\xff\xfe\r\n\"7\"\r\n", "N", 1, 2,
                    "\"A\"junk,\"x\"\r\n\xff\xfe\r\n\"7\"\r\n" + Fiche("N", "2")},
        CasRegistre{"DernièreFicheSansNiveau", "\"A\"", "N", 1, 2,
                    "\"A\"\r\n\"\"\r\n" + Fiche("N", "2")},
        CasRegistre{"GuillemetNonFermé", Fiche("A", "2") + "\"ab", "N", 1, 2,
                    Fiche("A", "2") + "\"ab\"\r\n\"\"\r\n" + Fiche("N", "2")},
        CasRegistre{"DerniereLigneSansFin", "\"A\"\r\n\"2\"", "N", 1, 2,
                    "\"A\"\r\n\"2\"\r\n" + Fiche("N", "2")},
        CasRegistre{"MarqueDOrdre", Bom + Fiche("Zoé", "5"), "Zoé", 5, 6, Bom + Fiche("Zoé", "6")},
        CasRegistre{"VerrouDUnePartieTuée", Fiche("A", "2"), "N", 1, 2,
                    Fiche("A", "2") + Fiche("N", "2"), VerrouDUnePartieTuée},
        CasRegistre{"TemporairesAbandonnés", Fiche("A", "2"), "A", 2, 3, Fiche("A", "3"),
                    [](const std::string& registre) {
                        ÉcrireFichier(registre + ".4242.tmp", std::string(300000, 'x'));
                        ÉcrireFichier(registre + ".1.tmp", "");
                    }}),
    [](const auto& info) { return NomDeCas(info.param.nom); });

// A roster that is a symbolic link: the save goes through the link, which
// stays a link, to a file in a folder that does not exist yet.
TEST(Registre, UnLienResteUnLien) {
    BancRegistre b;
    const std::string cible = b.dossier.Fichier("ailleurs/registre.txt");
    std::filesystem::create_symlink("ailleurs/registre.txt", b.Registre());
    b.Démarrer("Zoé");
    b.jeu->NiveauMax = 4;
    b.Sauver();
    EXPECT_TRUE(std::filesystem::is_symlink(b.Registre()));
    EXPECT_EQ(LireFichierEntier(cible), Fiche("Zoé", "4"));
    b.Sauver();
    EXPECT_TRUE(std::filesystem::is_symlink(b.Registre()));
    EXPECT_EQ(LireFichierEntier(cible), Fiche("Zoé", "4"));
    EXPECT_EQ(Restes(b.dossier), std::vector<std::string>{});
}

// Two games on one folder: a lower-case letter starts a game the first time
// (a: Alpha, b: Beta) and picks it after that, a digit is the level the
// picked game has reached, an upper-case letter saves. Whatever the order,
// nobody is lost.
TEST(Registre, DeuxPartiesSurUnMêmeDossier) {
    const struct {
        const char* ordre;
        std::string après;
    } cas[] = {
        {"a3 A b5 B", Fiche("Alpha", "3") + Fiche("Beta", "5")},
        {"a3 b5 A B", Fiche("Alpha", "3") + Fiche("Beta", "5")},
        {"a3 b5 B A", Fiche("Beta", "5") + Fiche("Alpha", "3")},
        {"a3 b5 A B a7 A", Fiche("Alpha", "7") + Fiche("Beta", "5")},
        {"a3 b5 A a7 A B", Fiche("Alpha", "7") + Fiche("Beta", "5")},
    };
    for (const auto& c : cas) {
        BancRegistre b;
        PlateformeVirtuelle autre(b.dossier.Chemin().string());
        Jeu beta(autre, autre);
        Jeu* dernier = nullptr;
        std::set<char> démarrés;
        for (const char* p = c.ordre; *p; ++p) {
            if (*p == 'a' || *p == 'b') {
                PlateformeVirtuelle& pl = *p == 'a' ? b.plateforme : autre;
                dernier = *p == 'a' ? b.jeu.get() : &beta;
                if (!démarrés.insert(*p).second) continue;
                pl.saisies.push_back(*p == 'a' ? "Alpha" : "Beta");
                dernier->Charger();
            } else if (*p >= '0' && *p <= '9') {
                dernier->NiveauMax = static_cast<std::int16_t>(*p - '0');
            } else if (*p == 'A' || *p == 'B') {
                (*p == 'A' ? b.plateforme : autre).réponses.push_back(Réponse::Non);
                (*p == 'A' ? *b.jeu : beta).MnuQuit_Click();
            }
        }
        EXPECT_EQ(LireFichierEntier(b.Registre()), c.après) << c.ordre;
    }
}

// Two games saving at the same moment, for real: the lock lets one save at a
// time, and each merges into what the other wrote.
TEST(Registre, DeuxPartiesQuiSauventEnMêmeTemps) {
    BancRegistre b;
    constexpr int Parties = 2, Sauvegardes = 40;
    std::vector<pid_t> enfants;
    for (int k = 0; k < Parties; ++k) {
        const pid_t enfant = fork();
        if (enfant == 0) {
            PlateformeVirtuelle p(b.dossier.Chemin().string());
            Jeu jeu(p, p);
            for (int i = 0; i < Sauvegardes; ++i) {
                jeu.NomJoueur = "P" + std::to_string(k) + "-" + std::to_string(i);
                jeu.NiveauMax = static_cast<std::int16_t>(1 + (i + k) % 20);
                try {
                    jeu.ÉcrireUtilisateur();
                } catch (...) {
                    _exit(2);
                }
            }
            _exit(0);
        }
        enfants.push_back(enfant);
    }
    for (pid_t e : enfants) {
        int statut = 0;
        waitpid(e, &statut, 0);
        EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0);
    }
    const std::string écrit = LireFichierEntier(b.Registre());
    for (int k = 0; k < Parties; ++k)
        for (int i = 0; i < Sauvegardes; ++i) {
            const std::string fiche = Fiche("P" + std::to_string(k) + "-" + std::to_string(i),
                                            std::to_string(1 + (i + k) % 20));
            EXPECT_NE(écrit.find(fiche), std::string::npos) << fiche;
        }
    EXPECT_EQ(écrit.size(), [&] {
        std::size_t n = 0;
        for (int k = 0; k < Parties; ++k)
            for (int i = 0; i < Sauvegardes; ++i)
                n += Fiche("P" + std::to_string(k) + "-" + std::to_string(i),
                           std::to_string(1 + (i + k) % 20))
                         .size();
        return n;
    }());
    EXPECT_EQ(Restes(b.dossier), std::vector<std::string>{});
}

} // namespace
} // namespace tovik::test
