/*
 * Tests the field reader and the size-limited plain-file reader on real files written to a
 * temporary folder. One parameterized test runs a table of file contents: it reads each expected
 * field in order, then checks that the reader reports end of file and that one more read throws
 * ErreurFichier. The other tests check the error kind, path and player message for a missing file,
 * a folder, and a file past its limit, which is either cut or refused. They also check that
 * TexteLisible shows bytes that are not UTF-8 as replacement characters.
 */
#include "platform/champs.h"
#include "platform/erreurs.h"
#include "platform/lecture_fichier.h"
#include "tests/banc.h"

#include <gtest/gtest.h>

namespace tovik::test {
namespace {

// A 1 MiB limit that refuses larger files; no case here comes near it, so only the parsing rules
// are exercised.
const Limite UnMo{1024 * 1024, AuDelà::Refuser};

// One table row: a name that NomDeCas turns into the test name, the file's bytes, and the fields
// expected in order.
struct CasChamps {
    const char* nom;
    std::string contenu;
    std::vector<std::string> champs;
};

class LecteurChampsTable : public ::testing::TestWithParam<CasChamps> {};

// Reads exactly the expected fields, then must be at the end of the file,
// where one more read is an error.
TEST_P(LecteurChampsTable, LitLesChampsPuisLaFin) {
    const auto& cas = GetParam();
    DossierTemporaire d;
    ÉcrireFichier(d.Fichier("f.txt"), cas.contenu);
    LecteurChamps lecteur(d.Fichier("f.txt"), UnMo);
    for (const auto& attendu : cas.champs) {
        // ASSERT stops the case as soon as the reader reaches the end too early, so it does not go
        // on to read past the end.
        ASSERT_FALSE(lecteur.FinDeFichier());
        EXPECT_EQ(lecteur.LireChamp(), attendu);
    }
    EXPECT_TRUE(lecteur.FinDeFichier());
    EXPECT_THROW(lecteur.LireChamp(), ErreurFichier);
}

// The rows set out the rules. CR, LF and CRLF each end a line. A comma ends a field, so "ab,\r\n"
// gives an empty field before "cd". Leading spaces are skipped and trailing ones kept. Quotes keep
// commas and spaces, and text after the closing quote is dropped up to the comma. An unclosed
// quote runs to the end of the file, line ends included.
INSTANTIATE_TEST_SUITE_P(
    Champs, LecteurChampsTable,
    ::testing::Values(CasChamps{"FichierVide", "", {}},
                      CasChamps{"CRLF", "ab\r\ncd\r\n", {"ab", "cd"}},
                      CasChamps{"LFSeul", "ab\ncd\n", {"ab", "cd"}},
                      CasChamps{"CRSeul", "ab\rcd\r", {"ab", "cd"}},
                      CasChamps{"SansFinDeLigne", "ab\r\ncd", {"ab", "cd"}},
                      CasChamps{"LigneVide", "ab\r\n\r\ncd\r\n", {"ab", "", "cd"}},
                      CasChamps{"VirguleCoupeLaLigne", "ab,cd\r\n", {"ab", "cd"}},
                      CasChamps{"VirguleEnFinDeLigne", "ab,\r\ncd\r\n", {"ab", "", "cd"}},
                      CasChamps{"EspacesDeTêteSautés", "   ab \r\n", {"ab "}},
                      CasChamps{"LigneDEspaces", "   \r\nx\r\n", {"", "x"}},
                      CasChamps{"Guillemets", "\"a,b\"\r\n", {"a,b"}},
                      CasChamps{"GuillemetsSuivisDeTexteIgnoré", "\"ab\"xyz,cd\r\n", {"ab", "cd"}},
                      CasChamps{"GuillemetsEspacésDevant", "  \"  ab\"\r\n", {"  ab"}},
                      CasChamps{"GuillemetsVides", "\"\"\r\n\"7\"\r\n", {"", "7"}},
                      CasChamps{"GuillemetsNonFermés", "\"ab\r\ncd", {"ab\r\ncd"}},
                      CasChamps{"Utf8Intact", "\"Zoé Œ\"\r\n", {"Zoé Œ"}},
                      // A byte-order mark opens the file only; anywhere else it is text.
                      CasChamps{"MarqueDOrdreSautée",
                                "\xEF\xBB\xBF"
                                "ab\r\n\xEF\xBB\xBF\r\n",
                                {"ab", "\xEF\xBB\xBF"}},
                      CasChamps{"MarqueDOrdreSeule", "\xEF\xBB\xBF", {}}),
    [](const auto& info) { return NomDeCas(info.param.nom); });

// The constructor itself throws, before any read.
TEST(LecteurChamps, FichierAbsentNommeLeFichier) {
    DossierTemporaire d;
    try {
        LecteurChamps lecteur(d.Fichier("absent.txt"), UnMo);
        FAIL() << "aucune erreur";
    } catch (const ErreurFichier& e) {
        EXPECT_EQ(e.Quoi(), ErreurFichier::Genre::Introuvable);
        EXPECT_EQ(e.Chemin(), d.Fichier("absent.txt"));
        EXPECT_NE(e.MessageJoueur().find(d.Fichier("absent.txt")), std::string::npos);
    }
}

TEST(LecteurChamps, UnDossierNEstPasUnFichier) {
    DossierTemporaire d;
    try {
        // The folder's own path, which exists but cannot be read as a file.
        LecteurChamps lecteur(d.Chemin().string(), UnMo);
        FAIL() << "aucune erreur";
    } catch (const ErreurFichier& e) {
        EXPECT_EQ(e.Quoi(), ErreurFichier::Genre::PasUnFichier);
        EXPECT_NE(e.MessageJoueur().find("c'est un dossier"), std::string::npos);
    }
}

// Past its limit a file is cut or refused, as its reader asks.
TEST(LecteurChamps, LimiteCoupéeOuRefusée) {
    DossierTemporaire d;
    ÉcrireFichier(d.Fichier("f.txt"), "abcdef\r\nghij\r\n");
    // The file is 14 bytes (6+2+4+2). Couper returns the first 4. Refuser accepts 14, so the limit
    // is inclusive, and it refuses at 13.
    EXPECT_EQ(LireFichierOrdinaire(d.Fichier("f.txt"), {4, AuDelà::Couper}), "abcd");
    EXPECT_EQ(LireFichierOrdinaire(d.Fichier("f.txt"), {14, AuDelà::Refuser}),
              "abcdef\r\nghij\r\n");
    try {
        LireFichierOrdinaire(d.Fichier("f.txt"), {13, AuDelà::Refuser});
        FAIL() << "aucune erreur";
    } catch (const ErreurFichier& e) {
        EXPECT_EQ(e.Quoi(), ErreurFichier::Genre::TropGrand);
        EXPECT_NE(e.MessageJoueur().find("trop grand : plus de 13 octets"), std::string::npos)
            << e.MessageJoueur();
    }
}

// A file cut at the limit that runs out of fields was not short but too
// big: a 1 GB file is called so, not "incomplet".
TEST(LecteurChamps, UnFichierCoupéQuiManqueDeChampsEstTropGrand) {
    DossierTemporaire d;
    ÉcrireFichier(d.Fichier("grand.txt"), std::string(100, 'x'));
    ÉcrireFichier(d.Fichier("court.txt"), std::string(10, 'x'));
    for (const auto& [nom, genre] : {std::pair{"grand.txt", ErreurFichier::Genre::TropGrand},
                                     std::pair{"court.txt", ErreurFichier::Genre::FinDeFichier}}) {
        // With a limit of 10, both files give the same 10-byte field. Only the next read tells
        // them apart: the 100-byte file was cut, so it is TropGrand, while the 10-byte file simply
        // ended, so it is FinDeFichier.
        LecteurChamps l(d.Fichier(nom), {10, AuDelà::Couper});
        EXPECT_EQ(l.LireChamp(), std::string(10, 'x'));
        try {
            l.LireChamp();
            ADD_FAILURE() << nom;
        } catch (const ErreurFichier& e) {
            EXPECT_EQ(e.Quoi(), genre) << e.MessageJoueur();
            if (genre == ErreurFichier::Genre::TropGrand) {
                EXPECT_NE(e.MessageJoueur().find("trop grand : plus de 10 octets"),
                          std::string::npos)
                    << e.MessageJoueur();
            }
        }
    }
}

// A name that is not UTF-8 is shown with replacement characters, in the
// box and on the terminal alike.
TEST(LecteurChamps, UnNomQuiNEstPasUtf8EstMontréLisible) {
    // A lone 0xE9 and a truncated 0xC3 are each replaced by U+FFFD (EF BF BD), while the valid
    // two-byte é passes unchanged.
    EXPECT_EQ(TexteLisible("Niveau\xE9.txt"), "Niveau\xEF\xBF\xBD.txt");
    EXPECT_EQ(TexteLisible("Zo\xC3\xA9"), "Zo\xC3\xA9");
    EXPECT_EQ(TexteLisible("\xC3"), "\xEF\xBF\xBD");
    // The message shows the readable form, while Chemin keeps the raw bytes so the path still
    // names the real file.
    const ErreurFichier e(ErreurFichier::Genre::Introuvable, "/tmp/a\xFF/b");
    EXPECT_EQ(e.MessageJoueur(), "Le fichier « /tmp/a\xEF\xBF\xBD/b » est introuvable.");
    EXPECT_EQ(e.Chemin(), "/tmp/a\xFF/b");
}

} // namespace
} // namespace tovik::test
