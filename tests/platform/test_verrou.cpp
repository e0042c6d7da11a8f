// The roster's lock: a save waits for another game's, and goes through, or
// says truly why not, when something else holds the lock's place.
#include "platform/ecriture_sure.h"
#include "platform/erreurs.h"
#include "platform/lecture_fichier.h"
#include "platform/verrou.h"
#include "tests/banc.h"
#include "tests/ecriture_test.h"

#include <gtest/gtest.h>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

namespace tovik::test {
namespace {

// A lock held by a living game: the save waits for it, and when it does not
// come in time, nothing is written and the player is told why.
TEST(Verrou, UnVerrouTenuFaitAttendrePuisRenoncer) {
    DossierTemporaire d;
    const std::string f = d.Fichier("r.txt");
    ÉcrireFichier(f, "ancien");
    for (const int tenuMs : {100, 3000}) {
        int tube[2];
        ASSERT_EQ(pipe(tube), 0);
        const pid_t enfant = fork();
        if (enfant == 0) {
            VerrouFichier verrou(VerrouFichier::CheminPour(f), f, 1000);
            if (write(tube[1], "x", 1) != 1) _exit(1);
            usleep(tenuMs * 1000);
            _exit(0);
        }
        char c;
        ASSERT_EQ(read(tube[0], &c, 1), 1); // the child holds the lock
        close(tube[0]);
        close(tube[1]);
        auto réécrire = [&] {
            RéécrireSousVerrou(
                f, 1000, [](const auto&) { return std::string("nouveau"); }, 1000);
        };
        if (tenuMs < 1000) {
            EXPECT_NO_THROW(réécrire());
            EXPECT_EQ(LireFichierEntier(f), "nouveau");
        } else {
            try {
                réécrire();
                ADD_FAILURE() << "aucune erreur";
            } catch (const ErreurFichier& e) {
                EXPECT_NE(e.MessageJoueur().find("une autre partie du jeu"), std::string::npos);
            }
            EXPECT_EQ(LireFichierEntier(f), "nouveau");
            kill(enfant, SIGKILL);
        }
        waitpid(enfant, nullptr, 0);
    }
}

// Something else in the place of the lock file: another user's lock left in
// a folder they share, or a link. The save goes through what it can, and
// says truly why when it cannot.
TEST(Verrou, CeQuiTientLaPlaceDuVerrou) {
    DossierTemporaire d;
    const std::string f = d.Fichier("r.txt"), verrou = VerrouFichier::CheminPour(f);
    ÉcrireFichier(f, "ancien");
    auto réécrire = [&]() -> std::string {
        try {
            RéécrireSousVerrou(f, 1000, [](const auto&) { return std::string("nouveau"); });
            return "enregistré";
        } catch (const ErreurFichier& e) {
            return e.MessageJoueur();
        }
    };
    std::filesystem::create_symlink(d.Fichier("nulle-part"), verrou);
    const std::string lien = réécrire();
    EXPECT_NE(lien.find("lien symbolique"), std::string::npos) << lien;
    EXPECT_EQ(lien.find("en rond"), std::string::npos) << lien;
    EXPECT_EQ(LireFichierEntier(f), "ancien");
    std::filesystem::remove(verrou);

    if (geteuid() != 0) GTEST_SKIP() << "le fichier d'un autre utilisateur demande root";
    DonnerÀUnJoueur(d.Chemin());
    ASSERT_EQ(chown(f.c_str(), 65534, 65534), 0);
    ÉcrireFichier(verrou, "1\n"); // root's, readable by all
    IssueProcessus issue = DansUnProcessus(réécrire, true);
    EXPECT_EQ(issue.message, "enregistré");
    EXPECT_EQ(LireFichierEntier(f), "nouveau");
    ÉcrireFichier(verrou, "1\n");
    std::filesystem::permissions(verrou, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_write);
    issue = DansUnProcessus(réécrire, true);
    EXPECT_NE(issue.message.find("appartient à un autre utilisateur"), std::string::npos)
        << issue.message;
}

} // namespace
} // namespace tovik::test
