// The editor's model: painting and its history, the level files it reads and
// writes, the warnings it shows.
#include "editor/document.h"
#include "editor/plan.h"
#include "platform/erreurs.h"
#include "tests/banc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace tovik::test {
namespace {

// ---- Painting, undo and redo ----

struct Opération {
    enum Quoi { Trait, Annuler, Rétablir } quoi;
    std::vector<std::tuple<int, int, char>> cases{}; // a stroke: cells painted in order
};

struct CasPeinture {
    const char* nom;
    std::vector<std::string> départ; // as Carte
    std::vector<Opération> opérations;
    std::vector<std::string> attendu;
    int changements; // changes left on the undo stack (its index)
};

// A board from a few rows under a row of metal, as Carte pads them.
std::vector<std::string> Haut(std::vector<std::string> rangées) {
    rangées.insert(rangées.begin(), "1");
    return Carte(rangées);
}

std::int16_t Code(char c) { return Plan::DepuisRangées({std::string(1, c)}).Case(1, 1); }

class Peinture : public ::testing::TestWithParam<CasPeinture> {};

TEST_P(Peinture, ChaqueTraitSeDéfaitEtSeRefait) {
    const CasPeinture& cas = GetParam();
    Document d;
    const Plan départ = Plan::DepuisRangées(Haut(cas.départ));
    // A document starts on a framed level: paint the start over it, then
    // forget that history.
    for (int l = 1; l <= NbLignes; ++l)
        for (int c = 1; c <= NbColonnes; ++c) d.Peindre(l, c, départ.Case(l, c));
    d.Historique().clear();
    for (const Opération& o : cas.opérations) {
        switch (o.quoi) {
        case Opération::Trait:
            d.CommencerTrait("trait");
            for (const auto& [l, c, ch] : o.cases) d.Peindre(l, c, Code(ch));
            d.FinirTrait();
            break;
        case Opération::Annuler:
            d.Historique().undo();
            break;
        case Opération::Rétablir:
            d.Historique().redo();
            break;
        }
    }
    EXPECT_EQ(d.LePlan().Rangées(), Haut(cas.attendu));
    EXPECT_EQ(d.Historique().index(), cas.changements);
    // Undoing everything gives the start back, redoing as much the end.
    d.Historique().setIndex(0);
    EXPECT_EQ(d.LePlan(), départ);
    d.Historique().setIndex(cas.changements);
    EXPECT_EQ(d.LePlan().Rangées(), Haut(cas.attendu));
}

using O = Opération;
INSTANTIATE_TEST_SUITE_P(
    Éditeur, Peinture,
    ::testing::Values(
        CasPeinture{"une_case", {"1H2221"}, {{O::Trait, {{2, 3, '6'}}}}, {"1H6221"}, 1},
        CasPeinture{
            "annulee", {"1H2221"}, {{O::Trait, {{2, 3, '6'}}}, {O::Annuler}}, {"1H2221"}, 0},
        CasPeinture{"annulee_puis_retablie",
                    {"1H2221"},
                    {{O::Trait, {{2, 3, '6'}}}, {O::Annuler}, {O::Rétablir}},
                    {"1H6221"},
                    1},
        // A drag is one change: one undo takes the whole stroke back.
        CasPeinture{"un_glisser_est_un_changement",
                    {"1H2221"},
                    {{O::Trait, {{2, 3, '3'}, {2, 4, '3'}, {2, 5, '3'}}},
                     {O::Trait, {{2, 4, '7'}}},
                     {O::Annuler}},
                    {"1H3331"},
                    1},
        // One Tovik at most: a second one moves him.
        CasPeinture{"un_second_tovik_le_deplace",
                    {"1H2221", "122221"},
                    {{O::Trait, {{3, 4, 'H'}}}},
                    {"122221", "122H21"},
                    1},
        CasPeinture{"tovik_glisse_avec_la_souris",
                    {"1H2221"},
                    {{O::Trait, {{2, 3, 'H'}, {2, 4, 'H'}, {2, 5, 'H'}}}},
                    {"1222H1"},
                    1},
        // Painting what is there already leaves no change to undo.
        CasPeinture{"meme_genre_rien_a_defaire",
                    {"1H2221"},
                    {{O::Trait, {{2, 1, '1'}, {2, 2, 'H'}}}},
                    {"1H2221"},
                    0},
        CasPeinture{"hors_du_plateau_ignore",
                    {"1H2221"},
                    {{O::Trait, {{0, 3, '6'}, {13, 1, '6'}, {2, 19, '6'}, {2, 0, '6'}}}},
                    {"1H2221"},
                    0},
        // A new stroke after an undo drops what could have been redone.
        CasPeinture{
            "nouveau_trait_apres_annulation",
            {"1H2221"},
            {{O::Trait, {{2, 3, '6'}}}, {O::Annuler}, {O::Trait, {{2, 4, '0'}}}, {O::Rétablir}},
            {"1H2021"},
            1},
        CasPeinture{"chaque_genre",
                    {"12222222222222221"},
                    {{O::Trait,
                      {{2, 2, '0'},
                       {2, 3, '1'},
                       {2, 4, '2'},
                       {2, 5, '3'},
                       {2, 6, '4'},
                       {2, 7, '5'},
                       {2, 8, '6'},
                       {2, 9, '7'},
                       {2, 10, '8'},
                       {2, 11, '9'},
                       {2, 12, 'H'},
                       {2, 13, 'C'},
                       {2, 14, 'S'}}}},
                    {"10123456789HCS2211"},
                    1}),
    [](const auto& info) { return NomDeCas(info.param.nom); });

TEST(Éditeur, UnNouveauNiveauEstEncadréDeMétal) {
    Document d;
    d.Peindre(5, 5, CodeRoche);
    d.Nouveau();
    const auto r = d.LePlan().Rangées();
    EXPECT_EQ(r.front(), std::string(18, '1'));
    EXPECT_EQ(r.back(), std::string(18, '1'));
    for (int l = 2; l <= 11; ++l) EXPECT_EQ(r[l - 1], "1" + std::string(16, '2') + "1") << l;
    EXPECT_FALSE(d.Historique().canUndo());
    EXPECT_FALSE(d.Modifié());
}

// ---- Level files ----

TEST(Éditeur, ChaqueNiveauDuJeuOuvertEtEnregistréResteIdentique) {
    DossierTemporaire dossier;
    for (int n = 1; n <= NbNiveaux; ++n) {
        const std::string fichier =
            std::string(TOVIK_ASSETS) + "/Level " + std::to_string(n) + ".txt";
        Document d;
        d.Lire(QString::fromStdString(fichier));
        EXPECT_FALSE(d.Modifié());
        const std::string copie = dossier.Fichier("copie.txt");
        d.Enregistrer(QString::fromStdString(copie));
        EXPECT_EQ(LireFichierEntier(copie), LireFichierEntier(fichier)) << fichier;
    }
}

struct CasFichier {
    const char* nom;
    std::string octets;               // the file as written by hand
    std::vector<std::string> plateau; // the board the game reads from it
};

class FichierÀLaMain : public ::testing::TestWithParam<CasFichier> {};

// The editor reads what the game reads, writes it in the game's format, and
// reads back the same board.
TEST_P(FichierÀLaMain, LuCommeLeJeuPuisRelu) {
    const CasFichier& cas = GetParam();
    DossierTemporaire dossier;
    ÉcrireFichier(dossier.Fichier("main.txt"), cas.octets);
    const Plan lu = Plan::Lire(dossier.Fichier("main.txt"));
    EXPECT_EQ(lu.Rangées(), cas.plateau);
    lu.Écrire(dossier.Fichier("écrit.txt"));
    EXPECT_EQ(LireFichierEntier(dossier.Fichier("écrit.txt")), Lignes(cas.plateau));
    EXPECT_EQ(Plan::Lire(dossier.Fichier("écrit.txt")), lu);
}

std::string Avec(std::vector<std::string> rangées, const char* fin) {
    std::string s;
    for (const auto& r : rangées) s += r + fin;
    return s;
}

const std::vector<std::string> Complet =
    Carte({"1H0123456789CS2221", "1333333333333333371", "1222222222225222221"});

INSTANTIATE_TEST_SUITE_P(
    Éditeur, FichierÀLaMain,
    ::testing::Values(CasFichier{"chaque_genre", Lignes(Complet), Complet},
                      CasFichier{"fins_de_ligne_lf", Avec(Complet, "\n"), Complet},
                      CasFichier{"derniere_ligne_sans_fin",
                                 Lignes(Complet).substr(0, Lignes(Complet).size() - 2), Complet},
                      // The game reads a missing cell, and any stray character, as a bomb.
                      CasFichier{"ligne_courte", Lignes(Carte({"1H22"})).replace(20, 18, "12222"),
                                 Carte({"1H22", "122220000000000000"})},
                      CasFichier{"caracteres_inconnus", Lignes(Carte({"1Hx2é2 21"})),
                                 Carte({"1H0202021111111110"})},
                      CasFichier{"deux_tovik", Lignes(Carte({"1H22H1"})), Carte({"1H22H1"})},
                      CasFichier{"vide", Lignes(std::vector<std::string>(12, std::string(18, '2'))),
                                 std::vector<std::string>(12, std::string(18, '2'))}),
    [](const auto& info) { return NomDeCas(info.param.nom); });

TEST(Éditeur, UnFichierTropCourtOuAbsentEstUneErreurQuiLeNomme) {
    DossierTemporaire dossier;
    ÉcrireFichier(dossier.Fichier("court.txt"), Lignes({"111", "1H1"}));
    for (const char* nom : {"court.txt", "absent.txt"}) {
        Document d;
        d.Peindre(3, 3, CodeRoche);
        try {
            d.Lire(QString::fromStdString(dossier.Fichier(nom)));
            ADD_FAILURE() << nom << " lu";
        } catch (const ErreurFichier& e) {
            EXPECT_NE(e.MessageJoueur().find(nom), std::string::npos) << e.MessageJoueur();
        }
        // The level being drawn is kept.
        EXPECT_EQ(d.LePlan().Case(3, 3), CodeRoche) << nom;
    }
}

TEST(Éditeur, UnEnregistrementImpossibleLaisseLeNiveauModifié) {
    DossierTemporaire dossier;
    Document d;
    d.Peindre(3, 3, CodeRoche);
    const std::string chemin = dossier.Fichier("pas_de_dossier/Level 1.txt");
    EXPECT_THROW(d.Enregistrer(QString::fromStdString(chemin)), ErreurFichier);
    EXPECT_TRUE(d.Modifié());
    EXPECT_FALSE(std::filesystem::exists(chemin));
    // Saved, the level is no longer modified, and an undo makes it so again.
    d.Enregistrer(QString::fromStdString(dossier.Fichier("Level 1.txt")));
    EXPECT_FALSE(d.Modifié());
    EXPECT_EQ(std::filesystem::directory_iterator(dossier.Chemin())->path().filename(),
              "Level 1.txt");
    d.Historique().undo();
    EXPECT_TRUE(d.Modifié());
}

// A level reached through a symbolic link is saved into the file the link
// names, the link kept; a read-only file is not replaced behind the
// designer's back.
TEST(Éditeur, EnregistrerSuitLesLiensEtRespecteLaLectureSeule) {
    namespace fs = std::filesystem;
    DossierTemporaire dossier;
    const std::string vrai = dossier.Fichier("vrai.txt"), lien = dossier.Fichier("Level 1.txt");
    ÉcrireFichier(vrai, Lignes(Carte({"H"})));
    fs::create_symlink("vrai.txt", lien);
    Document d;
    d.Peindre(3, 3, CodeRoche);
    d.Enregistrer(QString::fromStdString(lien));
    EXPECT_TRUE(fs::is_symlink(lien));
    const std::string enregistré = d.LePlan().Texte();
    EXPECT_EQ(LireFichierEntier(vrai), enregistré);

    fs::permissions(vrai, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    d.Peindre(4, 4, CodeBoule);
    for (const std::string& chemin : {lien, vrai}) {
        try {
            d.Enregistrer(QString::fromStdString(chemin));
            ADD_FAILURE() << "enregistré par-dessus un fichier en lecture seule";
        } catch (const ErreurFichier& e) {
            EXPECT_NE(e.MessageJoueur().find("lecture seule"), std::string::npos)
                << e.MessageJoueur();
        }
    }
    EXPECT_TRUE(d.Modifié());
    EXPECT_EQ(LireFichierEntier(vrai), enregistré);
    EXPECT_TRUE(fs::is_symlink(lien));
}

// What the editor would destroy by writing over it is never replaced: a
// file bigger than the game reads, a file that is not text, not twelve
// rows. A level with faults of its own (a short row, a stray character, LF
// line ends) is one, and is replaced; so is an empty file.
TEST(Éditeur, NeRemplaceQueCeQuiEstUnNiveau) {
    const std::string niveau = Lignes(Carte({"1H2721", "111511"}));
    struct Cas {
        const char* nom;
        std::string contenu;
        const char* refus; // nullptr: replaced
    };
    std::string lf = niveau;
    for (std::size_t i; (i = lf.find("\r\n")) != std::string::npos;) lf.erase(i, 1);
    std::string fautif = niveau;
    fautif[3] = 'x';
    fautif.erase(24, 1);
    const Cas cas[] = {
        {"grand", niveau + std::string(100 * 1024, 'x'), "plus de 64 Ko"},
        {"juste au-delà", niveau + std::string(TailleMaxNiveau + 1 - niveau.size(), '1'),
         "plus de 64 Ko"},
        {"binaire", niveau + std::string("\0\x01\x02", 3), "pas un fichier texte"},
        {"pas utf-8", niveau + "\xE9t\xE9\r\n", "pas du texte UTF-8"},
        {"notes", "Mes niveaux\r\nà finir\r\n", "2 lignes au lieu de 12"},
        {"fautif", fautif, nullptr},
        {"lf", lf, nullptr},
        {"vide", "", nullptr},
    };
    DossierTemporaire dossier;
    for (const Cas& c : cas) {
        const std::string chemin = dossier.Fichier(std::string(c.nom) + ".txt");
        ÉcrireFichier(chemin, c.contenu);
        Document d;
        d.Peindre(3, 3, CodeRoche);
        if (!c.refus) {
            EXPECT_NO_THROW(d.Enregistrer(QString::fromStdString(chemin))) << c.nom;
            EXPECT_EQ(LireFichierEntier(chemin), d.LePlan().Texte()) << c.nom;
            EXPECT_FALSE(d.Modifié()) << c.nom;
            continue;
        }
        try {
            d.Enregistrer(QString::fromStdString(chemin));
            ADD_FAILURE() << c.nom << " remplacé";
        } catch (const RefusDeRemplacer& e) {
            EXPECT_NE(e.MessageJoueur().find(c.refus), std::string::npos) << e.MessageJoueur();
            EXPECT_NE(e.MessageJoueur().find(c.nom), std::string::npos) << e.MessageJoueur();
        }
        EXPECT_EQ(LireFichierEntier(chemin), c.contenu) << c.nom;
        EXPECT_TRUE(d.Modifié()) << c.nom;
        EXPECT_TRUE(d.Chemin().isEmpty()) << c.nom;
    }
    // Nothing is left beside them: no temporary file, no lock.
    std::vector<std::string> noms;
    for (const auto& e : std::filesystem::directory_iterator(dossier.Chemin()))
        noms.push_back(e.path().filename().string());
    EXPECT_EQ(noms.size(), std::size(cas)) << ::testing::PrintToString(noms);
}

// An editor killed in the middle of a save leaves its temporary file; the
// next save of that file clears it (and only what belongs to that file).
TEST(Éditeur, UnEnregistrementNettoieCeQuUnEnregistrementTuéALaissé) {
    DossierTemporaire dossier;
    const std::string chemin = dossier.Fichier("Level 1.txt");
    for (const char* reste : {"Level 1.txt.4242.tmp", "Level 1.txt.aZ09aZ09aZ09.tmp"})
        ÉcrireFichier(dossier.Fichier(reste), "moitié d'un niveau");
    ÉcrireFichier(dossier.Fichier("Level 2.txt.4242.tmp"), "à un autre");
    Document d;
    d.Peindre(3, 3, CodeRoche);
    d.Enregistrer(QString::fromStdString(chemin));
    std::set<std::string> noms;
    for (const auto& e : std::filesystem::directory_iterator(dossier.Chemin()))
        noms.insert(e.path().filename().string());
    EXPECT_EQ(noms, (std::set<std::string>{"Level 1.txt", "Level 2.txt.4242.tmp"}));
}

// ---- Live warnings ----

struct CasAvertissement {
    const char* nom;
    std::vector<std::string> plateau; // as Carte
    std::vector<Constat> attendus;
};

class Avertissements : public ::testing::TestWithParam<CasAvertissement> {};

TEST_P(Avertissements, LeVérificateurVoitLePlateauDessiné) {
    const CasAvertissement& cas = GetParam();
    Document d;
    const Plan p = Plan::DepuisRangées(Carte(cas.plateau));
    for (int l = 1; l <= NbLignes; ++l)
        for (int c = 1; c <= NbColonnes; ++c) d.Peindre(l, c, p.Case(l, c));
    EXPECT_EQ(d.Avertissements(), cas.attendus);
    for (const Constat& c : d.Avertissements()) EXPECT_FALSE(TexteFrançais(c).empty());
}

using R = Constat::Règle;
const char* const Bon = "1H2272";
const char* const SousBon = "111151";
INSTANTIATE_TEST_SUITE_P(
    Éditeur, Avertissements,
    ::testing::Values(
        CasAvertissement{"bon", {"1", Bon, SousBon}, {}},
        CasAvertissement{"sans_tovik", {"1", "122272", SousBon}, {{R::SansJoueur}}},
        CasAvertissement{"sans_raine", {"1", Bon, "111111"}, {{R::SansRaine}}},
        CasAvertissement{"sans_boule", {"1", "1H2222", SousBon}, {{R::SansBoule}}},
        CasAvertissement{"raine_en_haut", {"1115", Bon, SousBon}, {{R::RaineEnHaut, 1, 4}}},
        CasAvertissement{"objets_en_bas",
                         {"1", Bon, SousBon, "1", "1", "1", "1", "1", "1", "1", "1", "10167C"},
                         {{R::ObjetEnBas, 12, 2, 0, "0"},
                          {R::ObjetEnBas, 12, 4, 0, "6"},
                          {R::ObjetEnBas, 12, 5, 0, "7"},
                          {R::ObjetEnBas, 12, 6, 0, "C"}}},
        CasAvertissement{"poses_sur_une_bombe",
                         {"1", Bon, SousBon, "12627C2", "120000"},
                         {{R::ObjetSurBombe, 4, 3, 0, "6"},
                          {R::ObjetSurBombe, 4, 5, 0, "7"},
                          {R::ObjetSurBombe, 4, 6, 0, "C"}}},
        CasAvertissement{
            "onze_ennemis", {"1", Bon, SousBon, "188888898989"}, {{R::TropDEnnemis, 0, 0, 11}}},
        CasAvertissement{"dix_ennemis", {"1", Bon, SousBon, "18888889898"}, {}},
        // Two Toviks come only from a file: painting one moves him.
        CasAvertissement{"plusieurs_constats",
                         {"1", "122222", "111111", "1200"},
                         {{R::SansJoueur}, {R::SansBoule}, {R::SansRaine}}}),
    [](const auto& info) { return NomDeCas(info.param.nom); });

TEST(Éditeur, DeuxToviksLusDansUnFichierSontSignalés) {
    DossierTemporaire dossier;
    ÉcrireFichier(dossier.Fichier("deux.txt"), Lignes(Carte({"1", Bon, SousBon, "1H"})));
    Document d;
    d.Lire(QString::fromStdString(dossier.Fichier("deux.txt")));
    EXPECT_EQ(d.Avertissements(), (std::vector<Constat>{{R::PlusieursJoueurs, 0, 0, 2}}));
    // Placing Tovik again leaves one.
    d.Peindre(2, 3, CodeJoueur);
    EXPECT_TRUE(d.Avertissements().empty());
}

} // namespace
} // namespace tovik::test
