// Pack files: written and read back as they were, refused with the line,
// the level and what is wrong there, and played by the game with their
// progress kept under what the pack is, wherever its file goes.
#include "engine/fichier_recueil.h"
#include "platform/erreurs.h"
#include "tests/banc.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tovik::test {
namespace {

// Won at the first world step: Tovik stands on Raine and no ball is left.
std::vector<std::string> Rangées(char marque = '2') {
    std::vector<std::string> r = Carte({"H2", "52"});
    r[5][9] = marque; // tells the levels apart
    return r;
}

std::string Niveau(const std::string& nom, char marque = '2') {
    std::string t = "Niveau : " + nom + "\n";
    for (const std::string& r : Rangées(marque)) t += r + "\n";
    return t;
}

const std::string Entête = "Recueil : Les grottes de Zoé\nAuteur : Zoé\n\n";

TEST(FichierRecueil, SeRelitCommeIlAÉtéÉcrit) {
    FichierRecueil r;
    r.titre = "Les grottes de Zoé";
    r.auteur = "Zoé";
    r.niveaux = {
        {"Premiers pas", Rangées('3'), {}}, {"La clé", Rangées('4'), {}}, {"", Rangées(), {}}};
    const std::string texte = ÉcrireRecueil(r);
    EXPECT_EQ(texte.substr(0, Entête.size() + Niveau("Premiers pas", '3').size()),
              Entête + Niveau("Premiers pas", '3'));
    const FichierRecueil relu = LireRecueil(texte, "zoé.tovik");
    EXPECT_EQ(relu.titre, r.titre);
    EXPECT_EQ(relu.auteur, r.auteur);
    ASSERT_EQ(relu.niveaux.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(relu.niveaux[i].nom, r.niveaux[i].nom);
        EXPECT_EQ(relu.niveaux[i].rangées, r.niveaux[i].rangées);
    }
    // A level as a level file holds it, read as the game reads one.
    EXPECT_EQ(Cliché::DepuisTexte(relu.niveaux[1].Texte(), "n").Rangées(), Rangées('4'));
    // A line break in a name cannot make a line of its own.
    r.titre = "deux\nlignes";
    r.niveaux[0].nom = "a\r\nb";
    const FichierRecueil cassé = LireRecueil(ÉcrireRecueil(r), "x");
    EXPECT_EQ(cassé.titre, "deux lignes");
    EXPECT_EQ(cassé.niveaux[0].nom, "a  b");
}

// A level's notes, its solution and the fields of later versions are kept
// in order through a read and a write, and never reach the game's board.
TEST(FichierRecueil, SesChampsSontGardés) {
    const std::string texte = "Recueil : R\nVersion : 2\n\n" + Niveau("Un") +
                              "Note : la boule tombe\nNote :\nSolution : DD.D..\nFutur : x\n\n" +
                              Niveau("Deux", '3') + "Solution : G.\n";
    const FichierRecueil r = LireRecueil(texte, "x.tovik");
    EXPECT_EQ(r.champs, (std::vector<ChampDuRecueil>{{"Version", "2"}}));
    ASSERT_EQ(r.niveaux.size(), 2u);
    EXPECT_EQ(
        r.niveaux[0].champs,
        (std::vector<ChampDuRecueil>{
            {"Note", "la boule tombe"}, {"Note", ""}, {"Solution", "DD.D.."}, {"Futur", "x"}}));
    EXPECT_EQ(r.niveaux[0].Champ(ChampSolution), "DD.D..");
    EXPECT_EQ(r.niveaux[1].Champ(ChampSolution), "G.");
    EXPECT_EQ(r.niveaux[1].Champ(ChampNote), "");
    EXPECT_EQ(r.niveaux[0].rangées, Rangées());
    EXPECT_EQ(Cliché::DepuisTexte(r.niveaux[0].Texte(), "n").Rangées(), Rangées());
    EXPECT_EQ(LireRecueil(ÉcrireRecueil(r), "x.tovik"), r);
    // A field's name the reader could not take back is made one word.
    FichierRecueil étrange = r;
    étrange.niveaux[0].champs = {{"deux mots", "a"}, {"a:b", "c"}, {"", "perdu"}};
    EXPECT_EQ(LireRecueil(ÉcrireRecueil(étrange), "x").niveaux[0].champs,
              (std::vector<ChampDuRecueil>{{"deux_mots", "a"}, {"a_b", "c"}}));
}

// What a designer's hand or another program may write, and still a pack.
TEST(FichierRecueil, LesFormesAdmises) {
    std::string crlf = Entête + Niveau("Un");
    for (std::size_t i = 0; (i = crlf.find('\n', i)) != std::string::npos; i += 2)
        crlf.replace(i, 1, "\r\n");
    for (const std::string& texte :
         {crlf, "\xEF\xBB\xBF" + Entête + Niveau("Un"),
          "Recueil:Les grottes de Zoé\nAuteur :   Zoé  \nVersion : 2\n\n\n" + Niveau("Un"),
          Entête + Niveau("Un") + "Solution : GGDD\n\n\n",
          Entête + Niveau("Un").substr(0, Niveau("Un").size() - 1)}) {
        const FichierRecueil r = LireRecueil(texte, "x.tovik");
        EXPECT_EQ(r.titre, "Les grottes de Zoé");
        EXPECT_EQ(r.auteur, "Zoé");
        ASSERT_EQ(r.niveaux.size(), 1u);
        EXPECT_EQ(r.niveaux[0].nom, "Un");
        EXPECT_EQ(r.niveaux[0].rangées, Rangées());
    }
    // Without a header: the file's name stands for the title.
    EXPECT_TRUE(LireRecueil(Niveau("Un"), "x").titre.empty());
}

struct CasRefusé {
    const char* nom;
    std::string texte;
    std::string message; // part of what the refusal says
};

void PrintTo(const CasRefusé& cas, std::ostream* os) { *os << cas.nom; }

class RecueilsRefusés : public ::testing::TestWithParam<CasRefusé> {};

TEST_P(RecueilsRefusés, NommeLaLigneEtLaFaute) {
    try {
        LireRecueil(GetParam().texte, "zoé.tovik");
        ADD_FAILURE() << "lu sans erreur";
    } catch (const ErreurFichierRecueil& e) {
        const std::string message = e.what();
        EXPECT_EQ(message.rfind("Le recueil « zoé.tovik » ne peut pas être joué", 0), 0u)
            << message;
        EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
    }
}

std::string Tronqué(int rangées) {
    std::string t = Entête + "Niveau : Court\n";
    for (int i = 0; i < rangées; ++i) t += Rangées()[static_cast<std::size_t>(i)] + "\n";
    return t;
}

std::string VingtEtUn() {
    std::string t = Entête;
    for (int i = 1; i <= 21; ++i) t += Niveau("N" + std::to_string(i)) + "\n";
    return t;
}

std::string AvecRangée(int rangée, const std::string& texte) {
    std::vector<std::string> r = Rangées();
    r[static_cast<std::size_t>(rangée - 1)] = texte;
    std::string t = Entête + "Niveau : Un\n";
    for (const auto& l : r) t += l + "\n";
    return t;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RecueilsRefusés,
    ::testing::Values(
        CasRefusé{"Vide", "", "aucun niveau"}, CasRefusé{"EnTêteSeul", Entête, "aucun niveau"},
        CasRefusé{"PasUnRecueil", "Bonjour tout le monde\n" + Niveau("Un"),
                  "ligne 1 : « Bonjour tout le monde » n'est ni un champ"},
        CasRefusé{"DixRangées", Tronqué(10),
                  "ligne 14 : le niveau 1 « Court » s'arrête après 10 rangées"},
        CasRefusé{"TreizeRangées", Entête + Niveau("Un") + "111111111111111111\n",
                  "ligne 17 : le niveau 1 « Un » a déjà ses douze rangées : « 111111111111111111 » "
                  "est de trop (une note s'écrit « Note : texte »)"},
        CasRefusé{"VingtEtUnNiveaux", VingtEtUn(), "plus de vingt niveaux : le 21e (« N21 »)"},
        CasRefusé{"CaractèreInconnu", AvecRangée(3, "12x222222222222221"),
                  "ligne 7 : niveau 1 « Un », rangée 3, colonne 3 : « x » n'est pas une case"},
        CasRefusé{"LettreAccentuée", AvecRangée(2, "1é2222222222222221"),
                  "rangée 2, colonne 2 : « é » n'est pas une case"},
        CasRefusé{"RangéeCourte", AvecRangée(12, "11111"),
                  "ligne 16 : niveau 1 « Un », rangée 12 : 5 cases au lieu de dix-huit"},
        CasRefusé{"RangéeLongue", AvecRangée(1, "1111111111111111111"),
                  "rangée 1 : 19 cases au lieu de dix-huit"},
        CasRefusé{"OctetsNuls", Entête + std::string("\0", 1) + Niveau("Un"), "octets nuls"},
        CasRefusé{"PasUtf8", "Recueil : \xE9t\xE9\n" + Niveau("Un"), "pas du texte UTF-8"}),
    [](const auto& info) { return NomDeCas(info.param.nom); });

// A file past any pack's size is refused before it is read.
TEST(FichierRecueil, UnFichierÉnormeEstRefusé) {
    DossierTemporaire dossier;
    ÉcrireFichier(dossier.Fichier("gros.tovik"),
                  Entête + Niveau("Un") + std::string(TailleMaxRecueil, '\n'));
    try {
        LireFichierRecueil(dossier.Fichier("gros.tovik"));
        ADD_FAILURE() << "lu sans erreur";
    } catch (const ErreurFichier& e) {
        EXPECT_EQ(e.Quoi(), ErreurFichier::Genre::TropGrand);
    }
}

// What a pack is: its title and author, or its file's name without them.
TEST(FichierRecueil, CeQuEstUnRecueil) {
    FichierRecueil zoé{"Les grottes de Zoé", "Zoé", {}, {}};
    FichierRecueil kim{"Les grottes de Zoé", "Kim", {}, {}};
    const std::string a = SousDossierDuRecueilNommé(zoé, "/home/zoé/grottes.tovik");
    EXPECT_EQ(a.rfind("recueils/Les_grottes_de_Zo__-", 0), 0u) << a;
    EXPECT_EQ(SousDossierDuRecueilNommé(zoé, "/tmp/copie.tovik"), a);
    EXPECT_NE(SousDossierDuRecueilNommé(kim, "/home/zoé/grottes.tovik"), a);
    FichierRecueil anonyme;
    EXPECT_EQ(SousDossierDuRecueilNommé(anonyme, "/a/Mes niveaux.tovik")
                  .rfind("recueils/Mes_niveaux-", 0),
              0u);
    EXPECT_NE(SousDossierDuRecueilNommé(anonyme, "/a/Mes niveaux.tovik"),
              SousDossierDuRecueilNommé(anonyme, "/a/Autres.tovik"));
    FichierRecueil piège{"../../..", "", {}, {}};
    EXPECT_EQ(SousDossierDuRecueilNommé(piège, "x").find('.'), std::string::npos);
}

// Played: its levels in order from memory, the ending after the last, and
// its progress found again when the file has been copied elsewhere.
TEST(FichierRecueil, SeJoueEtGardeSaProgressionOùQuIlAille) {
    DossierTemporaire ailleurs;
    const std::string texte =
        Entête + Niveau("Un", '3') + "\n" + Niveau("Deux", '4') + "\n" + Niveau("Trois", '6');
    ÉcrireFichier(ailleurs.Fichier("grottes.tovik"), texte);
    Banc b;
    const std::string registreDuJeu = b.dossier.Fichier("Utilisateur.txt");
    ÉcrireFichier(registreDuJeu, "\"Zoé\"\r\n\"7\"\r\n");
    b.jeu->JouerLeRecueil(LireFichierRecueil(ailleurs.Fichier("grottes.tovik")),
                          ailleurs.Fichier("grottes.tovik"));
    // The file may go: its levels were read when it was opened.
    std::filesystem::remove(ailleurs.Fichier("grottes.tovik"));
    b.Démarrer("Zoé");
    EXPECT_EQ(b.jeu->NiveauMax, 1); // not the game's 7
    std::set<int> masqués;
    for (int n = 4; n <= NbNiveaux; ++n) masqués.insert(n);
    EXPECT_EQ(b.plateforme.NiveauxMasqués(), masqués);
    EXPECT_EQ(b.jeu->Grille[6][10].Contenu, CodeTerre);
    b.Jouer("w");
    EXPECT_EQ(b.jeu->NiveauCourant, 2);
    EXPECT_EQ(b.jeu->Grille[6][10].Contenu, CodeBrique);
    b.plateforme.réponses = {Réponse::Non};
    b.jeu->MnuQuit_Click();
    EXPECT_EQ(LireFichierEntier(registreDuJeu), "\"Zoé\"\r\n\"7\"\r\n");

    // The same pack under another name, in another folder.
    DossierTemporaire copie;
    ÉcrireFichier(copie.Fichier("reçu par courriel.tovik"), texte);
    Banc encore;
    encore.plateforme.dossierRegistre = b.dossier.Chemin().string();
    encore.jeu->JouerLeRecueil(LireFichierRecueil(copie.Fichier("reçu par courriel.tovik")),
                               copie.Fichier("reçu par courriel.tovik"));
    encore.Démarrer("Zoé");
    EXPECT_EQ(encore.jeu->NiveauMax, 2);
    EXPECT_EQ(encore.plateforme.NiveauxActifs(), (std::set<int>{1, 2}));
    encore.Jouer("www");
    EXPECT_EQ(encore.plateforme.FinsMontrées(), 1);
}

// Changed while the game runs: the pack from its first level with the
// player's record in it, then the game's twenty again with his record there.
TEST(FichierRecueil, OuvertEnCoursDePartie) {
    Banc b;
    for (int n = 1; n <= 5; ++n) b.Niveau(n, Rangées());
    ÉcrireFichier(b.dossier.Fichier("Utilisateur.txt"), "\"Zoé\"\r\n\"5\"\r\n");
    b.Démarrer("Zoé");
    b.jeu->MnuLevel_Click(4);
    ASSERT_EQ(b.jeu->NiveauCourant, 4);
    b.jeu->ChangerDeNiveaux([&] {
        b.jeu->JouerLeRecueil(LireRecueil(Entête + Niveau("Un", '6') + Niveau("Deux"), "z"),
                              "/nulle/part/z.tovik");
    });
    EXPECT_EQ(b.jeu->NiveauCourant, 1);
    EXPECT_EQ(b.jeu->NiveauMax, 1);
    EXPECT_EQ(b.jeu->Grille[6][10].Contenu, CodeRoche);
    EXPECT_EQ(b.jeu->NomJoueur, "Zoé");
    EXPECT_TRUE(b.plateforme.NiveauxMasqués().count(3));
    b.jeu->ChangerDeNiveaux([&] { b.jeu->JouerLesNiveauxDuJeu(); });
    EXPECT_EQ(b.jeu->NiveauCourant, 1);
    EXPECT_EQ(b.jeu->NiveauMax, 5);
    EXPECT_TRUE(b.jeu->RecueilJoué().empty());
    EXPECT_FALSE(b.plateforme.Terminé());
}

} // namespace
} // namespace tovik::test
