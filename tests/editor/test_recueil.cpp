// Packs of levels: the folder's levels listed, added, copied, deleted and
// reordered; a reordering killed at any step, then the folder opened again,
// leaves every level there exactly once.
#include "editor/recueil.h"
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

// Writes each entry of c into the folder under the level file name for its number, so every test
// starts from a known set of levels and gaps.
void Remplir(const DossierTemporaire& d, const Contenu& c) {
    for (const auto& [n, texte] : c) ÉcrireFichier(d.Fichier(NomFichierNiveau(n)), texte);
}

// Scans numbers 1 to 30, past the highest number NuméroDuNom accepts (20), so a level wrongly
// moved to 21 or beyond would still appear and fail the comparison; a number with no regular file
// is simply left out of the map.
Contenu Lire(const DossierTemporaire& d) {
    Contenu c;
    for (int n = 1; n <= 30; ++n)
        if (fs::is_regular_file(d.Fichier(NomFichierNiveau(n))))
            c[n] = LireFichierEntier(d.Fichier(NomFichierNiveau(n)));
    return c;
}

// What the folder holds besides its levels.
std::vector<std::string> Autres(const DossierTemporaire& d) {
    // Collects every entry whose name NuméroDuNom turns down (returns 0), such as a journal, a
    // half-written copy or a misnamed file; the tests expect this list to be empty once an
    // operation or a recovery is over.
    std::vector<std::string> r;
    for (const auto& e : fs::directory_iterator(d.Chemin()))
        if (DossierRecueil::NuméroDuNom(e.path().filename().string()) == 0)
            r.push_back(e.path().filename().string());
    return r;
}

// Levels 1 to n, each holding "niveau i"; DeUnÀ(3) is {1: "niveau 1", 2: "niveau 2", 3: "niveau
// 3"}, and DeUnÀ(0) is empty.
Contenu DeUnÀ(int n) {
    Contenu c;
    for (int i = 1; i <= n; ++i) c[i] = "niveau " + std::to_string(i);
    return c;
}

// The table fixes the rule NuméroDuNom keeps: exactly "Level ", one space, a number from 1 to 20
// with no leading zero, then ".txt" in lower case; every other name gives 0.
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
    // Listing goes by what is on disk, not by the name alone: a folder named as level 3, a name
    // NuméroDuNom rejects and a dangling link (8) are all left out, while a link to a real level
    // file (7) counts.
    fs::create_directory(d.Fichier("Level 3.txt")); // a folder is no level
    fs::create_symlink(d.Fichier("Level 2.txt"), d.Fichier("Level 7.txt"));
    fs::create_symlink(d.Fichier("absent"), d.Fichier("Level 8.txt"));
    const DossierRecueil r(d.Chemin().string());
    EXPECT_EQ(r.Numéros(), (std::vector<int>{2, 5, 7}));
    // With 2, 5 and 7 taken, the next free number is 8, one past the highest, even though 1 is
    // free; 8 counts as free because its dangling link is no level.
    EXPECT_EQ(r.ProchainLibre(), 8);
}

TEST(DossierRecueil, UnDossierQuiNEnEstPasUnEstRefusé) {
    DossierTemporaire d;
    ÉcrireFichier(d.Fichier("fichier"), "x");
    // The constructor refuses a path that is a plain file, and also one that does not exist,
    // throwing ErreurRecueil in both cases.
    EXPECT_THROW(DossierRecueil(d.Fichier("fichier")), ErreurRecueil);
    try {
        DossierRecueil r(d.Fichier("absent"));
        // Reached only if the constructor did not throw on the missing path.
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
    // The result the operation should give: old number to new number for Monter and Descendre, the
    // number returned by Dupliquer or Ajouter under the single key 0, and empty for Supprimer.
    std::map<int, int> retour;
};

class OpérationDeRecueil : public ::testing::TestWithParam<CasRecueil> {};

TEST_P(OpérationDeRecueil, ChangeLeDossierCommeAttendu) {
    const CasRecueil& cas = GetParam();
    DossierTemporaire d;
    Remplir(d, cas.départ);
    DossierRecueil r(d.Chemin().string());
    // The operation runs once here; its result, the files on disk, the absence of leftovers and
    // the object's own list are then all checked against the same case.
    EXPECT_EQ(cas.opération(r), cas.retour);
    EXPECT_EQ(Lire(d), cas.attendu);
    EXPECT_TRUE(Autres(d).empty());
    std::vector<int> numéros;
    for (const auto& [n, texte] : cas.attendu) numéros.push_back(n);
    // Numéros of the same object must match the disk afterwards, so the in-memory list is kept in
    // step by each operation rather than rebuilt only on reopening; keys of attendu come out in
    // ascending order.
    EXPECT_EQ(r.Numéros(), numéros);
}

std::function<std::map<int, int>(DossierRecueil&)> Monter(int n) {
    return [n](DossierRecueil& r) { return r.Monter(n); };
}
std::function<std::map<int, int>(DossierRecueil&)> Descendre(int n) {
    return [n](DossierRecueil& r) { return r.Descendre(n); };
}
std::function<std::map<int, int>(DossierRecueil&)> Dupliquer(int n) {
    // Dupliquer's number goes under key 0 so it compares like the others; 0 means no copy was
    // made, as in dupliquer_sans_place_apres, where numbers 5 to 20 leave no room after level 5.
    return [n](DossierRecueil& r) { return std::map<int, int>{{0, r.Dupliquer(n)}}; };
}
std::function<std::map<int, int>(DossierRecueil&)> Supprimer(int n) {
    // Supprimer returns nothing, so this wrapper gives an empty map, and the case's retour must be
    // empty too.
    return [n](DossierRecueil& r) {
        r.Supprimer(n);
        return std::map<int, int>{};
    };
}
std::function<std::map<int, int>(DossierRecueil&)> Ajouter() {
    return [](DossierRecueil& r) { return std::map<int, int>{{0, r.Ajouter(Plan())}}; };
}

// Both helpers take the map by value, so cases can be built from one another, as
// Avec(Sans(DeUnÀ(4), 2), 5, Vide), without changing any shared value.
Contenu Sans(Contenu c, int n) {
    c.erase(n);
    return c;
}
Contenu Avec(Contenu c, int n, std::string texte) {
    c[n] = std::move(texte);
    return c;
}
// The text a level added with a default Plan should hold, computed once at namespace scope before
// any test runs.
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
    // With 1 to 20 all taken, ProchainLibre reports 0, Ajouter throws, and the check after it
    // shows nothing on disk changed.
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
            // The constructor's second argument is called with each step number, its own steps
            // included; killing the child when the count reaches arrêt stops the work right after
            // that step, with no destructor or handler run.
            DossierRecueil r(dossier, [arrêt](int n) {
                if (n == arrêt) raise(SIGKILL);
            });
            opération(r);
        } catch (...) {
            // An exception ends the child with status 2 and a normal finish with 0; _exit skips
            // the parent's copied test state and atexit handlers, and both cases make the function
            // return false.
            _exit(2);
        }
        _exit(0);
    }
    int statut = 0;
    waitpid(fils, &statut, 0);
    // Only death by SIGKILL counts as a cut; false means arrêt lay past the last step, so the work
    // ran to its end.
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
    // Each pass starts a fresh folder and cuts one step later, until a run finishes uncut; that
    // run must leave the folder exactly as après.
    for (int arrêt = 1;; ++arrêt) {
        DossierTemporaire d;
        Remplir(d, cas.départ);
        const bool tué = TuéÀLÉtape(d.Chemin().string(), arrêt, cas.opération);
        if (!tué) {
            EXPECT_EQ(Lire(d), cas.après) << "sans coupure";
            break;
        }
        ++tués;
        // Opening the folder again, with no step callback, is what finishes or undoes the cut work
        // before the folder is read.
        const DossierRecueil r(d.Chemin().string());
        const Contenu c = Lire(d);
        EXPECT_TRUE(c == cas.départ || c == cas.après) << "coupé à l'étape " << arrêt;
        avantVu = avantVu || c == cas.départ;
        aprèsVu = aprèsVu || c == cas.après;
        EXPECT_TRUE(Autres(d).empty()) << "coupé à l'étape " << arrêt;
        // Ends the test if the child is still being killed at step 100, so a count of steps that
        // never ends cannot loop forever.
        ASSERT_LT(arrêt, 100);
    }
    // Four kills at least means the operation, opening included, took at least four steps, so the
    // cuts land in more than one place.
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
                                   // A shift where each target is held by the next level to move,
                                   // except 5, which is free; 6 is outside the renumbering and
                                   // must stay put.
                                   r.Renuméroter({{2, 3}, {3, 4}, {4, 5}});
                               },
                               {{1, "a"}, {3, "b"}, {4, "c"}, {5, "d"}, {6, "f"}}},
                      CasCoupé{
                          "rotation",
                          DeUnÀ(4),
                          [](DossierRecueil& r) {
                              // A cycle: every target is held by another level when it starts, so
                              // no level can simply take its new name first.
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
            // The first cut must really land (steps 3 and 7 both exist for this rotation); the
            // second run's result is ignored, since the reopening may finish before reaching its
            // step.
            ASSERT_TRUE(TuéÀLÉtape(d.Chemin().string(), premier, rotation));
            TuéÀLÉtape(d.Chemin().string(), second, [](DossierRecueil&) {});
            // The third opening must leave either the old order or the full rotation, with nothing
            // extra in the folder.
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
    // The journal's second line names a path leading out of the folder; opening must refuse to act
    // on it.
    ÉcrireFichier(d.Fichier(DossierRecueil::NomDuJournal), "phase 2\n1 2 ../ailleurs\n");
    EXPECT_THROW(DossierRecueil(d.Chemin().string()), ErreurRecueil);
    // Only the levels are checked after the refusal: the journal itself is not looked at here, and
    // Autres is not called.
    EXPECT_EQ(Lire(d), DeUnÀ(2));
}

} // namespace
} // namespace tovik::test
