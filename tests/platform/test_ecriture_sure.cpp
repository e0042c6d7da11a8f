// The safe writer: a file replaced whole or not at all, through a temporary
// file of its own, keeping the old file's rights and owner.
#include "platform/ecriture_sure.h"
#include "platform/erreurs.h"
#include "platform/lecture_fichier.h"
#include "tests/banc.h"
#include "tests/ecriture_test.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace tovik::test {
namespace {

TEST(ÉcritureSûre, RemplaceToutOuRien) {
    DossierTemporaire d;
    const std::string f = d.Fichier("r.txt");
    ÉcrireFichier(f, "ancien");
    {
        ÉcrivainTexte é(f);
        é.ÉcrireLigneEntreGuillemets("nouveau");
        // Abandoned before it is put in place: the old file stays.
    }
    EXPECT_EQ(LireFichierEntier(f), "ancien");
    EXPECT_EQ(Temporaires(d.Chemin(), f), std::vector<std::string>{});
    {
        ÉcrivainTexte é(f);
        é.ÉcrireLigneEntreGuillemets("nouveau");
        é.Valider();
    }
    EXPECT_EQ(LireFichierEntier(f), "\"nouveau\"\r\n");
}

// The temporary file is never one that stood there before the save: a file
// or a link that another user laid at the name the writer picks is left
// alone, and the save goes to a name of its own.
TEST(ÉcritureSûre, NePrendJamaisUnFichierQuiÉtaitLà) {
    DossierTemporaire d;
    const std::string f = d.Fichier("r.txt"), ailleurs = d.Fichier("ailleurs.txt");
    ÉcrireFichier(f, "ancien");
    ÉcrireFichier(ailleurs, "à l'autre");
    ÉcrireFichier(f + ".pris.tmp", "à l'autre");
    std::filesystem::create_symlink(ailleurs, f + ".lien.tmp");
    {
        TirageImposé tirage({"pris", "lien", "libre"});
        ÉcrivainTexte é(f);
        EXPECT_EQ(é.Temporaire(), f + ".libre.tmp");
        é.Écrire("nouveau");
        é.Valider();
    }
    EXPECT_EQ(LireFichierEntier(f), "nouveau");
    EXPECT_EQ(LireFichierEntier(f + ".pris.tmp"), "à l'autre");
    EXPECT_EQ(LireFichierEntier(ailleurs), "à l'autre");
    EXPECT_TRUE(std::filesystem::is_symlink(f + ".lien.tmp"));
    // Without a name of its own, no save at all.
    {
        TirageImposé tirage({"pris"});
        EXPECT_THROW(ÉcrivainTexte{f}, ErreurFichier);
    }
    EXPECT_EQ(LireFichierEntier(f + ".pris.tmp"), "à l'autre");
    // The names nobody can guess: letters and digits drawn anew each time,
    // and files only their maker reads until they take the file's place.
    ÉcrivainTexte a(f), b(f);
    EXPECT_NE(a.Temporaire(), b.Temporaire());
    for (const ÉcrivainTexte* é : {&a, &b}) {
        const std::string nom = std::filesystem::path(é->Temporaire()).filename().string();
        EXPECT_TRUE(ÉcrivainTexte::EstTemporaireDe(nom, f)) << nom;
        EXPECT_GE(nom.size(), std::string("r.txt..tmp").size() + 12) << nom;
        struct stat st {};
        ASSERT_EQ(::stat(é->Temporaire().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    for (const char* nom : {"r.txt.12345.tmp", "r.txt.aB3xY9.tmp"})
        EXPECT_TRUE(ÉcrivainTexte::EstTemporaireDe(nom, f)) << nom;
    for (const char* nom : {"r.txt.tmp", "r.txt..tmp", "r.txt.a-b.tmp", "s.txt.123.tmp", "r.txt.1"})
        EXPECT_FALSE(ÉcrivainTexte::EstTemporaireDe(nom, f)) << nom;
}

// The new file is the old one's in all but its content: its permissions,
// and, saved by root, its owner and group.
TEST(ÉcritureSûre, GardeLesDroitsEtLePropriétaire) {
    DossierTemporaire d;
    const std::string f = d.Fichier("r.txt");
    ÉcrireFichier(f, "ancien");
    ASSERT_EQ(::chmod(f.c_str(), 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(f.c_str(), 65534, 65534), 0);
    }
    {
        ÉcrivainTexte é(f);
        é.Écrire("nouveau");
        é.Valider();
    }
    struct stat st {};
    ASSERT_EQ(::stat(f.c_str(), &st), 0);
    EXPECT_EQ(LireFichierEntier(f), "nouveau");
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(st.st_uid, 65534u);
        EXPECT_EQ(st.st_gid, 65534u);
    }
    // A new file gets what the user's mask leaves.
    const mode_t masque = ::umask(022);
    {
        ÉcrivainTexte é(d.Fichier("neuf.txt"));
        é.Valider();
    }
    ::umask(masque);
    ASSERT_EQ(::stat(d.Fichier("neuf.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

// Another user's file that this user may write to is not made his by the
// rename of a save: the save is refused and says why.
TEST(ÉcritureSûre, NePrendPasLeFichierDUnAutre) {
    if (geteuid() != 0) GTEST_SKIP() << "le fichier d'un autre utilisateur demande root";
    DossierTemporaire d;
    const std::string f = d.Fichier("r.txt");
    ÉcrireFichier(f, "ancien");
    ASSERT_EQ(::chmod(f.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(d.Chemin().c_str(), 0777), 0);
    const IssueProcessus issue = DansUnProcessus(
        [&]() -> std::string {
            try {
                ÉcrivainTexte é(f);
                é.Écrire("nouveau");
                é.Valider();
                return "enregistré";
            } catch (const ErreurFichier& e) {
                return e.MessageJoueur();
            }
        },
        true);
    ASSERT_TRUE(issue.fini);
    EXPECT_NE(issue.message.find("appartient à un autre utilisateur"), std::string::npos)
        << issue.message;
    EXPECT_EQ(LireFichierEntier(f), "ancien");
    struct stat st {};
    ASSERT_EQ(::stat(f.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u);
}

} // namespace
} // namespace tovik::test
