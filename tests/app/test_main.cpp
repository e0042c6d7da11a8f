// The game's own command line, run as a player runs it.
#include "tests/banc.h"

#include <gtest/gtest.h>

namespace tovik::test {
namespace {

// The game's own command line: what is wrong is said in French, and nothing
// opens.
TEST(OptionsDuJeu, CeQuiNeVaPasEstDitEnFrançais) {
    DossierTemporaire d;
    ÉcrireFichier(d.Fichier("fichier"), "");
    ÉcrireFichier(d.Fichier("Level 1.txt"), "");
    const std::string dossier = "'" + d.Chemin().string() + "'";
    const struct {
        std::string arguments, message;
    } cas[] = {
        {"--niveaux", "l'option --niveaux demande un dossier"},
        {"--niveaux '" + d.Fichier("absent") + "'",
         "« " + d.Fichier("absent") + " » est introuvable"},
        {"--niveaux '" + d.Fichier("fichier") + "'",
         "« " + d.Fichier("fichier") + " » n'est pas un dossier"},
        {"--vite", "option inconnue --vite"},
        {"--niveau 2", "l'option --niveau va avec --niveaux"},
        {"--niveaux " + dossier + " --niveau 21", "un numéro de niveau, de 1 à 20"},
        {"--niveaux " + dossier + " --niveau", "un numéro de niveau, de 1 à 20"},
    };
    for (const auto& c : cas) {
        const SortieCommande s =
            Exécuter("QT_QPA_PLATFORM=offscreen " TOVIK_JEU " " + c.arguments + " 2>&1");
        EXPECT_EQ(s.statut, 2) << c.arguments;
        EXPECT_NE(s.texte.find(c.message), std::string::npos) << s.texte;
    }
}

// A folder without the level asked, or without any, or with a level that
// cannot be read, and a pack file that cannot be played, are refused before
// the game opens, naming the level and what is wrong: said on stderr, then
// in a box that waits for the player (the real-window check closes it).
TEST(OptionsDuJeu, UnRecueilQuiNeSeJouePasEstRefuséAvantLeJeu) {
    DossierTemporaire vide, un, court, loin, fichiers;
    const std::string niveau = Lignes(Carte({"H", "5"}));
    ÉcrireFichier(un.Fichier("Level 1.txt"), niveau);
    ÉcrireFichier(court.Fichier("Level 1.txt"), niveau);
    ÉcrireFichier(court.Fichier("Level 3.txt"), niveau.substr(0, 10 * 20));
    ÉcrireFichier(loin.Fichier("Level 21.txt"), niveau);
    ÉcrireFichier(loin.Fichier("Level 99.txt"), niveau);
    std::string rangées;
    for (const auto& r : Carte({"H", "5"})) rangées += r + "\n";
    ÉcrireFichier(fichiers.Fichier("treize.tovik"),
                  "Recueil : Treize\n\nNiveau : Un\n" + rangées + "111111111111111111\n");
    const struct {
        std::string arguments, message;
    } cas[] = {
        {"--niveaux '" + vide.Chemin().string() + "'", "ne contient aucun niveau"},
        {"--niveaux '" + un.Chemin().string() + "' --niveau 4",
         "ne contient pas de niveau 4 (« Level 4.txt »)"},
        {"--niveaux '" + court.Chemin().string() + "'",
         "« Level 3.txt » : il s'arrête après 10 rangées ; il en faut douze"},
        {"--niveaux '" + loin.Chemin().string() + "'",
         "« Level 21.txt », « Level 99.txt » ne seront pas joués"},
        {"'" + fichiers.Fichier("treize.tovik") + "'",
         "ligne 16 : le niveau 1 « Un » a déjà ses douze rangées"},
        {"'" + fichiers.Fichier("absent.tovik") + "'", "absent.tovik » est introuvable"},
    };
    for (const auto& c : cas) {
        const SortieCommande s =
            Exécuter("QT_QPA_PLATFORM=offscreen timeout 3 " TOVIK_JEU " " + c.arguments + " 2>&1");
        EXPECT_EQ(s.statut, 124) << c.arguments << " : " << s.texte; // the box waits
        EXPECT_NE(s.texte.find(c.message), std::string::npos) << s.texte;
    }
}

} // namespace
} // namespace tovik::test
