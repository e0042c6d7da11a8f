// Packs of levels: the folder's levels listed, added, copied, deleted and
// reordered; a reordering killed at any step, then the folder opened again,
// leaves every level there exactly once. A pack file changed the same way,
// turned into a folder and back with its notes and solutions; notes after
// the twelve rows kept.
#include "editor/document.h"
#include "editor/recueil_edite.h"
#include "platform/lecture_fichier.h"
#include "tests/banc.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

namespace tovik::test {
namespace {

namespace fs = std::filesystem;

// A folder's levels, number to content; each test level holds a word of its
// own so that a level that moved is known by its content.
using Contenu = std::map<int, std::string>;

void Remplir(const DossierTemporaire& d, const Contenu& c) {
    for (const auto& [n, texte] : c) ÉcrireFichier(d.Fichier(NomFichierNiveau(n)), texte);
}

Contenu Lire(const DossierTemporaire& d) {
    Contenu c;
    for (int n = 1; n <= 30; ++n)
        if (fs::is_regular_file(d.Fichier(NomFichierNiveau(n))))
            c[n] = LireFichierEntier(d.Fichier(NomFichierNiveau(n)));
    return c;
}

// What the folder holds besides its levels.
std::vector<std::string> Autres(const DossierTemporaire& d) {
    std::vector<std::string> r;
    for (const auto& e : fs::directory_iterator(d.Chemin()))
        if (DossierRecueil::NuméroDuNom(e.path().filename().string()) == 0)
            r.push_back(e.path().filename().string());
    return r;
}

Contenu DeUnÀ(int n) {
    Contenu c;
    for (int i = 1; i <= n; ++i) c[i] = "niveau " + std::to_string(i);
    return c;
}

TEST(DossierRecueil, SeulsLesNomsDuJeuSontDesNiveaux) {
    for (const auto& [nom, n] : std::vector<std::pair<std::string, int>>{{"Level 1.txt", 1},
                                                                         {"Level 20.txt", 20},
                                                                         {"Level 21.txt", 0},
                                                                         {"Level 0.txt", 0},
                                                                         {"Level 01.txt", 0},
                                                                         {"level 1.txt", 0},
                                                                         {"Level 1.TXT", 0},
                                                                         {"Level 1.txt.bak", 0},
                                                                         {"Level  1.txt", 0},
                                                                         {"Level 1", 0},
                                                                         {"mon niveau.txt", 0}})
        EXPECT_EQ(DossierRecueil::NuméroDuNom(nom), n) << nom;

    DossierTemporaire d;
    Remplir(d, {{2, "b"}, {5, "e"}});
    ÉcrireFichier(d.Fichier("Level 01.txt"), "x");
    ÉcrireFichier(d.Fichier("Level 21.txt"), "x");
    fs::create_directory(d.Fichier("Level 3.txt")); // a folder is no level
    fs::create_symlink(d.Fichier("Level 2.txt"), d.Fichier("Level 7.txt"));
    fs::create_symlink(d.Fichier("absent"), d.Fichier("Level 8.txt"));
    const DossierRecueil r(d.Chemin().string());
    EXPECT_EQ(r.Numéros(), (std::vector<int>{2, 5, 7}));
    EXPECT_EQ(r.ProchainLibre(), 8);
}

TEST(DossierRecueil, UnDossierQuiNEnEstPasUnEstRefusé) {
    DossierTemporaire d;
    ÉcrireFichier(d.Fichier("fichier"), "x");
    EXPECT_THROW(DossierRecueil(d.Fichier("fichier")), ErreurRecueil);
    try {
        DossierRecueil r(d.Fichier("absent"));
        ADD_FAILURE();
    } catch (const ErreurRecueil& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Le dossier « " + d.Fichier("absent") + " » n'existe pas.");
    }
}

struct CasRecueil {
    const char* nom;
    Contenu départ;
    std::function<std::map<int, int>(DossierRecueil&)> opération; // gives what it returns
    Contenu attendu;
    std::map<int, int> retour;
};

class OpérationDeRecueil : public ::testing::TestWithParam<CasRecueil> {};

TEST_P(OpérationDeRecueil, ChangeLeDossierCommeAttendu) {
    const CasRecueil& cas = GetParam();
    DossierTemporaire d;
    Remplir(d, cas.départ);
    DossierRecueil r(d.Chemin().string());
    EXPECT_EQ(cas.opération(r), cas.retour);
    EXPECT_EQ(Lire(d), cas.attendu);
    EXPECT_TRUE(Autres(d).empty());
    std::vector<int> numéros;
    for (const auto& [n, texte] : cas.attendu) numéros.push_back(n);
    EXPECT_EQ(r.Numéros(), numéros);
}

std::function<std::map<int, int>(DossierRecueil&)> Monter(int n) {
    return [n](DossierRecueil& r) { return r.Monter(n); };
}
std::function<std::map<int, int>(DossierRecueil&)> Descendre(int n) {
    return [n](DossierRecueil& r) { return r.Descendre(n); };
}
std::function<std::map<int, int>(DossierRecueil&)> Dupliquer(int n) {
    return [n](DossierRecueil& r) { return std::map<int, int>{{0, r.Dupliquer(n)}}; };
}
std::function<std::map<int, int>(DossierRecueil&)> Supprimer(int n) {
    return [n](DossierRecueil& r) {
        r.Supprimer(n);
        return std::map<int, int>{};
    };
}
std::function<std::map<int, int>(DossierRecueil&)> Ajouter() {
    return [](DossierRecueil& r) { return std::map<int, int>{{0, r.Ajouter(Plan())}}; };
}

Contenu Sans(Contenu c, int n) {
    c.erase(n);
    return c;
}
Contenu Avec(Contenu c, int n, std::string texte) {
    c[n] = std::move(texte);
    return c;
}
const std::string Vide = Plan().Texte();

INSTANTIATE_TEST_SUITE_P(
    Éditeur, OpérationDeRecueil,
    ::testing::Values(CasRecueil{"monter",
                                 DeUnÀ(3),
                                 Monter(3),
                                 {{1, "niveau 1"}, {2, "niveau 3"}, {3, "niveau 2"}},
                                 {{3, 2}, {2, 3}}},
                      CasRecueil{"monter_le_premier_rien", DeUnÀ(3), Monter(1), DeUnÀ(3), {}},
                      CasRecueil{"descendre_le_dernier_rien", DeUnÀ(3), Descendre(3), DeUnÀ(3), {}},
                      // Over a gap: the two levels trade numbers, the gap stays.
                      CasRecueil{"descendre_par_dessus_un_trou",
                                 {{1, "a"}, {4, "d"}},
                                 Descendre(1),
                                 {{1, "d"}, {4, "a"}},
                                 {{1, 4}, {4, 1}}},
                      CasRecueil{"monter_un_niveau_absent_rien", DeUnÀ(2), Monter(5), DeUnÀ(2), {}},
                      // The copy comes just after its level; the following ones move up
                      // to the first gap, and no further.
                      CasRecueil{"dupliquer_au_milieu",
                                 {{1, "a"}, {2, "b"}, {3, "c"}, {5, "e"}, {6, "f"}},
                                 Dupliquer(1),
                                 {{1, "a"}, {2, "a"}, {3, "b"}, {4, "c"}, {5, "e"}, {6, "f"}},
                                 {{0, 2}}},
                      CasRecueil{"dupliquer_le_dernier",
                                 DeUnÀ(2),
                                 Dupliquer(2),
                                 Avec(DeUnÀ(2), 3, "niveau 2"),
                                 {{0, 3}}},
                      CasRecueil{"dupliquer_sans_place_apres",
                                 Sans(DeUnÀ(20), 2),
                                 Dupliquer(5),
                                 Sans(DeUnÀ(20), 2),
                                 {{0, 0}}},
                      CasRecueil{"supprimer", DeUnÀ(3), Supprimer(2), Sans(DeUnÀ(3), 2), {}},
                      CasRecueil{"ajouter_apres_le_dernier",
                                 Sans(DeUnÀ(4), 2),
                                 Ajouter(),
                                 Avec(Sans(DeUnÀ(4), 2), 5, Vide),
                                 {{0, 5}}},
                      CasRecueil{
                          "ajouter_dans_un_dossier_vide", {}, Ajouter(), {{1, Vide}}, {{0, 1}}},
                      // Number 20 taken: the first gap.
                      CasRecueil{"ajouter_dans_le_premier_trou",
                                 Sans(Sans(DeUnÀ(20), 7), 9),
                                 Ajouter(),
                                 Avec(Sans(Sans(DeUnÀ(20), 7), 9), 7, Vide),
                                 {{0, 7}}}),
    [](const auto& info) { return NomDeCas(info.param.nom); });

TEST(DossierRecueil, UnRecueilPleinRefuseUnNiveauDePlus) {
    DossierTemporaire d;
    Remplir(d, DeUnÀ(20));
    DossierRecueil r(d.Chemin().string());
    EXPECT_EQ(r.ProchainLibre(), 0);
    EXPECT_THROW(r.Ajouter(Plan()), ErreurRecueil);
    EXPECT_EQ(Lire(d), DeUnÀ(20));
}

// ---- Killed halfway ----

// Opens the pack and runs an operation on it in a child process killed
// (SIGKILL, which nothing catches) after its step `arrêt` (the opening's own
// steps count); true when it was killed.
bool TuéÀLÉtape(const std::string& dossier, int arrêt,
                const std::function<void(DossierRecueil&)>& opération) {
    const pid_t fils = fork();
    if (fils == 0) {
        try {
            DossierRecueil r(dossier, [arrêt](int n) {
                if (n == arrêt) raise(SIGKILL);
            });
            opération(r);
        } catch (...) {
            _exit(2);
        }
        _exit(0);
    }
    int statut = 0;
    waitpid(fils, &statut, 0);
    return WIFSIGNALED(statut) && WTERMSIG(statut) == SIGKILL;
}

struct CasCoupé {
    const char* nom;
    Contenu départ;
    std::function<void(DossierRecueil&)> opération;
    Contenu après;
};

class RenumérotationCoupée : public ::testing::TestWithParam<CasCoupé> {};

// Killed after each of its steps in turn, then the folder opened again: the
// levels are all there once, under their old numbers or all under their new
// ones, and the folder holds nothing else.
TEST_P(RenumérotationCoupée, RienNEstPerduNiDoublé) {
    const CasCoupé& cas = GetParam();
    int tués = 0;
    bool avantVu = false, aprèsVu = false;
    for (int arrêt = 1;; ++arrêt) {
        DossierTemporaire d;
        Remplir(d, cas.départ);
        const bool tué = TuéÀLÉtape(d.Chemin().string(), arrêt, cas.opération);
        if (!tué) {
            EXPECT_EQ(Lire(d), cas.après) << "sans coupure";
            break;
        }
        ++tués;
        const DossierRecueil r(d.Chemin().string());
        const Contenu c = Lire(d);
        EXPECT_TRUE(c == cas.départ || c == cas.après) << "coupé à l'étape " << arrêt;
        avantVu = avantVu || c == cas.départ;
        aprèsVu = aprèsVu || c == cas.après;
        EXPECT_TRUE(Autres(d).empty()) << "coupé à l'étape " << arrêt;
        ASSERT_LT(arrêt, 100);
    }
    EXPECT_GE(tués, 4);
    // Early cuts are undone, late ones finished.
    EXPECT_TRUE(avantVu);
    EXPECT_TRUE(aprèsVu);
}

INSTANTIATE_TEST_SUITE_P(
    Éditeur, RenumérotationCoupée,
    ::testing::Values(CasCoupé{"echange",
                               DeUnÀ(3),
                               [](DossierRecueil& r) { r.Monter(3); },
                               {{1, "niveau 1"}, {2, "niveau 3"}, {3, "niveau 2"}}},
                      CasCoupé{"decalage",
                               {{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}, {6, "f"}},
                               [](DossierRecueil& r) {
                                   r.Renuméroter({{2, 3}, {3, 4}, {4, 5}});
                               },
                               {{1, "a"}, {3, "b"}, {4, "c"}, {5, "d"}, {6, "f"}}},
                      CasCoupé{
                          "rotation",
                          DeUnÀ(4),
                          [](DossierRecueil& r) {
                              r.Renuméroter({{1, 4}, {2, 1}, {3, 2}, {4, 3}});
                          },
                          {{4, "niveau 1"}, {1, "niveau 2"}, {2, "niveau 3"}, {3, "niveau 4"}}}),
    [](const auto& info) { return NomDeCas(info.param.nom); });

// The reopening itself killed halfway, after a first cut: a third opening
// still puts everything right.
TEST(DossierRecueil, UneRepriseCoupéeSeReprend) {
    const Contenu après = {{4, "niveau 1"}, {1, "niveau 2"}, {2, "niveau 3"}, {3, "niveau 4"}};
    auto rotation = [](DossierRecueil& r) { r.Renuméroter({{1, 4}, {2, 1}, {3, 2}, {4, 3}}); };
    for (int premier : {3, 7}) // in the first half, then in the second
        for (int second = 1; second <= 4; ++second) {
            DossierTemporaire d;
            Remplir(d, DeUnÀ(4));
            ASSERT_TRUE(TuéÀLÉtape(d.Chemin().string(), premier, rotation));
            TuéÀLÉtape(d.Chemin().string(), second, [](DossierRecueil&) {});
            const DossierRecueil r(d.Chemin().string());
            const Contenu c = Lire(d);
            EXPECT_TRUE(c == DeUnÀ(4) || c == après) << premier << " " << second;
            EXPECT_TRUE(Autres(d).empty()) << premier << " " << second;
        }
}

// A journal the editor cannot make sense of: the levels are left as they
// are, and the designer is told.
TEST(DossierRecueil, UnJournalIllisibleLaisseLesNiveauxTelsQuels) {
    DossierTemporaire d;
    Remplir(d, DeUnÀ(2));
    ÉcrireFichier(d.Fichier(DossierRecueil::NomDuJournal), "phase 2\n1 2 ../ailleurs\n");
    EXPECT_THROW(DossierRecueil(d.Chemin().string()), ErreurRecueil);
    EXPECT_EQ(Lire(d), DeUnÀ(2));
}

// ---- Pack files ----

// A level of a test pack: its rows tell it apart (a mark in row 6).
std::vector<std::string> Rangées(char marque) {
    std::vector<std::string> r = Carte({"1", "1H2751"});
    r[5][9] = marque;
    return r;
}

FichierRecueil Pack(const std::string& marques) {
    FichierRecueil f;
    f.titre = "Essais";
    f.auteur = "Zoé";
    for (char m : marques) f.niveaux.push_back({std::string(1, m), Rangées(m), {}});
    return f;
}

// The marks of a pack file's levels, in order.
std::string Marques(const std::string& chemin) {
    std::string r;
    for (const auto& n : LireFichierRecueil(chemin).niveaux) r += n.rangées[5][9];
    return r;
}

struct CasFichier {
    const char* nom;
    std::function<int(RecueilÉdité&)> opération; // gives what it returns
    std::string attendu;                         // the marks after it
    int retour;
    std::map<int, int> décalage;
};

class OpérationDeFichier : public ::testing::TestWithParam<CasFichier> {};

TEST_P(OpérationDeFichier, ChangeLeFichierCommeAttendu) {
    const CasFichier& cas = GetParam();
    DossierTemporaire d;
    const std::string chemin = d.Fichier("essais.tovik");
    FichierRecueilÉdité::Créer(chemin, Pack("2345"));
    FichierRecueilÉdité r(chemin);
    EXPECT_EQ(cas.opération(r), cas.retour);
    EXPECT_EQ(Marques(chemin), cas.attendu);
    EXPECT_EQ(r.Décalage(), cas.décalage);
    EXPECT_EQ(static_cast<int>(r.Numéros().size()), static_cast<int>(cas.attendu.size()));
    // Only the pack file itself: its writing left nothing beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(d.Chemin()), fs::directory_iterator()), 1);
    EXPECT_EQ(LireFichierRecueil(chemin).titre, "Essais");
}

INSTANTIATE_TEST_SUITE_P(
    Table, OpérationDeFichier,
    ::testing::Values(
        CasFichier{"Monter",
                   [](RecueilÉdité& r) { return r.Monter(3).at(3); },
                   "2435",
                   2,
                   {{3, 2}, {2, 3}}},
        CasFichier{"MonterLePremier",
                   [](RecueilÉdité& r) { return int(r.Monter(1).size()); },
                   "2345",
                   0,
                   {}},
        CasFichier{"Descendre",
                   [](RecueilÉdité& r) { return r.Descendre(1).at(1); },
                   "3245",
                   2,
                   {{1, 2}, {2, 1}}},
        CasFichier{"Dupliquer",
                   [](RecueilÉdité& r) { return r.Dupliquer(2); },
                   "23345",
                   3,
                   {{3, 4}, {4, 5}}},
        CasFichier{"Supprimer",
                   [](RecueilÉdité& r) {
                       r.Supprimer(2);
                       return 0;
                   },
                   "245",
                   0,
                   {{3, 2}, {4, 3}}},
        CasFichier{
            "Ajouter", [](RecueilÉdité& r) { return r.Ajouter(Plan::Encadré()); }, "23452", 5, {}}),
    [](const auto& info) { return NomDeCas(info.param.nom); });

// A folder with notes and a kept solution becomes a pack file and a folder
// again: the same levels, notes and solutions, whatever their numbers were.
TEST(RecueilÉdité, DossierFichierDossierSansRienPerdre) {
    DossierTemporaire d, retour;
    const std::string avecNotes = Lignes(Rangées('3')) + "Première note\r\n\r\n  indentée\r\n";
    ÉcrireFichier(d.Fichier("Level 2.txt"), Lignes(Rangées('2')));
    ÉcrireFichier(d.Fichier("Level 5.txt"), avecNotes);
    DossierRecueil dossier(d.Chemin().string());
    dossier.GarderSolutions({{5, "DD.D.."}});
    EXPECT_EQ(dossier.Solution(5), "DD.D..");
    EXPECT_EQ(dossier.Solution(2), "");

    const std::string chemin = d.Fichier("grottes.tovik");
    FichierRecueilÉdité::Créer(chemin, dossier.EnFichier());
    FichierRecueilÉdité fichier(chemin);
    EXPECT_EQ(fichier.Titre(), d.Chemin().filename().string());
    ASSERT_EQ(fichier.Numéros(), (std::vector<int>{1, 2}));
    EXPECT_EQ(fichier.Solution(2), "DD.D..");
    EXPECT_EQ(fichier.TexteDuNiveau(2), Lignes(Rangées('3')) + "Première note\r\n\r\nindentée\r\n");
    fichier.DonnerTitre("Les grottes", "Zoé");

    DossierRecueil::Créer(retour.Chemin().string(), fichier.EnFichier());
    DossierRecueil relu(retour.Chemin().string());
    EXPECT_EQ(relu.Numéros(), (std::vector<int>{1, 2}));
    EXPECT_EQ(LireFichierEntier(retour.Fichier("Level 1.txt")), Lignes(Rangées('2')));
    EXPECT_EQ(LireFichierEntier(retour.Fichier("Level 2.txt")),
              Lignes(Rangées('3')) + "Première note\r\n\r\nindentée\r\n");
    EXPECT_EQ(relu.Solution(2), "DD.D..");
    // A folder that already holds levels is never written into.
    EXPECT_THROW(DossierRecueil::Créer(retour.Chemin().string(), fichier.EnFichier()),
                 ErreurRecueil);
    // Nor a file that is no pack replaced by one.
    ÉcrireFichier(d.Fichier("lettre.tovik"), "Chère Zoé");
    EXPECT_THROW(FichierRecueilÉdité::Créer(d.Fichier("lettre.tovik"), fichier.EnFichier()),
                 ErreurRecueil);
    EXPECT_EQ(LireFichierEntier(d.Fichier("lettre.tovik")), "Chère Zoé");
    // A level saved with other rows loses its solution; with the same, keeps it.
    fichier.ÉcrireNiveau(2, Lignes(Rangées('3')));
    EXPECT_EQ(fichier.Solution(2), "DD.D..");
    fichier.ÉcrireNiveau(2, Lignes(Rangées('4')));
    EXPECT_EQ(fichier.Solution(2), "");
    EXPECT_EQ(LireFichierRecueil(chemin).titre, "Les grottes");
}

// A level the game cannot read stops a conversion, naming it.
TEST(RecueilÉdité, UnNiveauIllisibleArrêteLaConversion) {
    DossierTemporaire d;
    ÉcrireFichier(d.Fichier("Level 1.txt"), Lignes(Rangées('2')));
    std::vector<std::string> dix = Rangées('3');
    dix.resize(10);
    ÉcrireFichier(d.Fichier("Level 2.txt"), Lignes(dix));
    const DossierRecueil r(d.Chemin().string());
    try {
        r.EnFichier();
        ADD_FAILURE() << "converti";
    } catch (const ErreurRecueil& e) {
        EXPECT_NE(std::string(e.what()).find("niveau 2"), std::string::npos) << e.what();
    }
}

// The lines after row 12: the designer's notes, kept as they are; a level
// with notes may be saved over, another text file may not.
TEST(RecueilÉdité, LesNotesAprèsLaDouzièmeRangée) {
    const std::string niveau = Lignes(Rangées('2'));
    struct Cas {
        std::string octets;
        std::vector<std::string> notes;
    };
    for (const Cas& cas :
         std::vector<Cas>{{niveau, {}},
                          {niveau + "\r\n\r\n", {}},
                          {niveau + "à faire : une clé\r\n", {"à faire : une clé"}},
                          {niveau + "a\nb", {"a", "b"}},
                          {niveau + "\r\nx\r\n \r\n", {"", "x"}},
                          {"1111\r\n", {}}})
        EXPECT_EQ(NotesDuNiveau(cas.octets), cas.notes) << cas.octets;
    EXPECT_EQ(PourquoiNePasRemplacer(niveau + "une note\r\n"), "");
    EXPECT_NE(PourquoiNePasRemplacer(std::string(13 * 10, 'x')), "");
    std::string lettre;
    for (int i = 0; i < 14; ++i) lettre += "Une lettre de quelques mots\r\n";
    EXPECT_NE(PourquoiNePasRemplacer(lettre), "");
    EXPECT_EQ(TexteDeNiveau(Plan::DepuisRangées(Rangées('2')), {"a", ""}), niveau + "a\r\n\r\n");
}

} // namespace
} // namespace tovik::test
