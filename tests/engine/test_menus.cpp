// The game's menu bar as one table: every command once, every title with
// its access key, the level menu in order.
#include "engine/cellules.h"
#include "engine/menus.h"
#include "engine/textes.h"
#include "tests/banc.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace tovik::test {
namespace {

// One "&" in a title, before the letter the access key types.
bool ToucheDAccès(const std::string& titre) {
    const auto i = titre.find('&');
    return i != std::string::npos && i + 1 < titre.size() &&
           titre.find('&', i + 1) == std::string::npos && titre[i + 1] != ' ';
}

TEST(Menus, ChaqueCommandeUneFoisEtChaqueTitreSaTouche) {
    std::map<Commande, int> vues;
    std::set<std::string> noms;
    for (const MenuDuJeu& m : MenusDuJeu()) {
        EXPECT_TRUE(ToucheDAccès(m.titre)) << m.titre;
        EXPECT_TRUE(noms.insert(m.nom).second) << m.nom;
        // A menu opens entries, or is a command itself: never both.
        EXPECT_NE(m.entrées.empty(), m.commande == Commande::Aucune) << m.nom;
        ++vues[m.commande];
        for (const EntréeDeMenu& e : m.entrées) {
            if (e.titre.empty()) {
                EXPECT_EQ(e.commande, Commande::Aucune) << e.nom;
                continue;
            }
            EXPECT_TRUE(ToucheDAccès(e.titre)) << e.titre;
            ++vues[e.commande];
        }
    }
    vues.erase(Commande::Aucune);
    for (const auto& [commande, fois] : vues)
        EXPECT_EQ(fois, 1) << "commande " << static_cast<int>(commande);
    // Every command of the menus, and none of the page's own controls.
    EXPECT_EQ(vues.size(), static_cast<std::size_t>(NbNiveaux + 9));
    for (Commande c : {Commande::QuitterFin, Commande::Reprendre, Commande::PerteFocus})
        EXPECT_EQ(vues.count(c), 0u);
}

TEST(Menus, LeMenuDesNiveauxDansLOrdre) {
    const MenuDuJeu* niveaux = nullptr;
    for (const MenuDuJeu& m : MenusDuJeu())
        if (m.nom == "MnuLevelGlobal") niveaux = &m;
    ASSERT_NE(niveaux, nullptr);
    ASSERT_EQ(niveaux->entrées.size(), static_cast<std::size_t>(NbNiveaux));
    for (int i = 1; i <= NbNiveaux; ++i) {
        const EntréeDeMenu& e = niveaux->entrées[static_cast<std::size_t>(i - 1)];
        EXPECT_EQ(e.titre, "&Niveau " + std::to_string(i));
        EXPECT_EQ(NiveauDeLaCommande(e.commande), i);
        EXPECT_EQ(CommandeDuNiveau(i), e.commande);
        EXPECT_TRUE(e.cochable);
        EXPECT_EQ(e.actif, i == 1); // a first game has level 1 alone
    }
    for (int hors : {0, NbNiveaux + 1}) EXPECT_EQ(CommandeDuNiveau(hors), Commande::Aucune);
    for (Commande c : {Commande::Aucune, Commande::Nouvelle, Commande::NiveauxDuJeu})
        EXPECT_EQ(NiveauDeLaCommande(c), 0);
}

// The page reads the bar as JSON: a title's quote or backslash must not
// end its string.
TEST(Menus, LeJsonDeLaPage) {
    const std::string json = MenusEnJson();
    EXPECT_EQ(json.front(), '{');
    EXPECT_EQ(json.back(), '}');
    EXPECT_NE(json.find("\"titre\":\"Ouvrir un &recueil…\""), std::string::npos);
    EXPECT_NE(json.find("\"nom\":\"trait\",\"titre\":\"\",\"cmd\":0"), std::string::npos);
    EXPECT_NE(json.find("\"quitterFin\":28"), std::string::npos);
}

// What the game answers itself reaches it; what each window does its own
// way is left to the window.
TEST(Menus, CeQueLeJeuExécuteLuiMême) {
    Banc b;
    b.Niveau(1, Carte({"H2222"}));
    b.Niveau(2, Carte({"2H222"}));
    b.Démarrer();
    Jeu& j = *b.jeu;
    for (Commande c : {Commande::Instructions, Commande::OuvrirRecueil, Commande::NiveauxDuJeu,
                       Commande::PerteFocus, Commande::QuitterFin})
        EXPECT_FALSE(j.Exécuter(c)) << static_cast<int>(c);

    EXPECT_TRUE(j.Exécuter(Commande::DémarrerMusique));
    EXPECT_TRUE(j.Exécuter(Commande::ArrêterMusique));
    const auto& musique = b.plateforme.CommandesDeMusique();
    ASSERT_GE(musique.size(), 2u);
    EXPECT_EQ(musique[musique.size() - 2], "jouer");
    EXPECT_EQ(musique.back(), "arrêter");

    EXPECT_TRUE(j.Exécuter(Commande::Auteur));
    ASSERT_FALSE(b.plateforme.Messages().empty());
    EXPECT_EQ(b.plateforme.Messages().back().texte, textes::Auteur);

    j.MettreEnPause();
    EXPECT_TRUE(j.Exécuter(Commande::Reprendre));
    EXPECT_FALSE(j.EnPause());

    EXPECT_TRUE(j.Exécuter(Commande::Aucune)); // a solution item: nothing
    // A level item reads that level.
    EXPECT_TRUE(j.Exécuter(CommandeDuNiveau(2)));
    EXPECT_EQ(j.NiveauCourant, 2);
}

} // namespace
} // namespace tovik::test
