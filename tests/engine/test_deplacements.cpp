/*
 * Drives the player through levels given to a Banc, then checks the board, the images and what the
 * virtual platform recorded. Banc::Niveau loads a map, Démarrer starts the game, and Jouer plays a
 * script of key letters (D right, G left, H up, B down) or a whole CasPlateau, after which Plan
 * must match the expected map. The platform records each pause, event pump and message box. It
 * runs callbacks posted with Poster when events are pumped, and it answers prompts from its
 * réponses queue.
 */
#include "platform/erreurs.h"
#include "tests/banc.h"

#include <gtest/gtest.h>

namespace tovik::test {
namespace {

class Mouvements : public ::testing::TestWithParam<CasPlateau> {};

// The board after the keys, and the player's position in step with it.
TEST_P(Mouvements, ChangentLePlateauCommeAttendu) {
    const auto& cas = GetParam();
    Banc b;
    b.Jouer(cas);
    EXPECT_EQ(b.Plan(), Carte(cas.attendu));
    const Jeu& j = *b.jeu;
    EXPECT_EQ(j.Grille[j.LigneJoueur][j.ColonneJoueur].Contenu, CodeJoueur);
    // Grille starts at row and column 1, so a player in column c is drawn at (c − 1) × TailleCase;
    // this keeps the image in step with the grid.
    EXPECT_EQ(j.DsnTovik.Left(), (j.ColonneJoueur - 1) * TailleCase);
    EXPECT_EQ(j.DsnTovik.Top(), (j.LigneJoueur - 1) * TailleCase);
    // Every key counts as a move even when nothing happens: in the blocked case the four keys DGHB
    // leave the board as it was, yet the counter reaches 4.
    EXPECT_EQ(j.NbDeplacements, static_cast<int>(cas.script.size()));
    EXPECT_FALSE(b.plateforme.Terminé());
}

// In these maps 1 is metal, 2 empty, 3 dirt, 4 brick, 5 raine, 6 rock, 7 ball, 9 Sektor, 0 bomb, C
// key, S lock and H the player. A push looks at the cell under the object, not under its
// destination: over metal the rock is pushed even onto a hole, but over a hole it stays.
INSTANTIATE_TEST_SUITE_P(
    Table, Mouvements,
    ::testing::Values(
        CasPlateau{"MarcheSurLeVide", {"H2"}, "D", {"2H"}},
        CasPlateau{"MangeLaTerre", {"H33"}, "DD", {"22H"}},
        CasPlateau{"MarcheÀGaucheEtEnHaut", {"22", "2H"}, "GH", {"H2", "22"}},
        CasPlateau{"BloquéParMétalBriqueRaineSerrureSektor",
                   {"1H4", "959", "1S1"},
                   "DGHB",
                   {"1H4", "959", "1S1"}},
        CasPlateau{"PousseUneRocheÀDroite", {"H62"}, "D", {"2H6"}},
        CasPlateau{"PousseÀGauche", {"227H"}, "GG", {"7H22"}},
        CasPlateau{"PousseAuDessusDUnTrou", {"H622", "1121"}, "D", {"2H62", "1121"}},
        CasPlateau{"ObjetQuiTombeNeSePoussePas", {"H622", "1211"}, "D", {"H622", "1211"}},
        CasPlateau{"RienDerrièreSaufLeVide",
                   {"H63", "H6C", "H66", "H65"},
                   "D",
                   {"H63", "H6C", "H66", "H65"}},
        CasPlateau{"PousseVersLeHaut", {"2", "6", "H"}, "H", {"6", "H", "2"}},
        CasPlateau{"NePoussePasVersLeBas", {"H", "6", "2"}, "B", {"H", "6", "2"}},
        CasPlateau{"CléOuvreToutesLesSerrures",
                   {"HC2S", "S1S1", "1111", "1S11"},
                   "DD",
                   {"22H2", "2121", "1111", "1211"}},
        CasPlateau{"SecondeCléNOuvreRien", {"HCSC"}, "DDD", {"222H"}},
        CasPlateau{"BordGaucheEtHaut", {"H2"}, "GH", {"H2"}},
        CasPlateau{"BordDroitEtBas",
                   {"222222222222222222", "222222222222222222", "222222222222222222",
                    "222222222222222222", "222222222222222222", "222222222222222222",
                    "222222222222222222", "222222222222222222", "222222222222222222",
                    "222222222222222222", "222222222222222222", "22222222222222222H"},
                   "DB",
                   {"222222222222222222", "222222222222222222", "222222222222222222",
                    "222222222222222222", "222222222222222222", "222222222222222222",
                    "222222222222222222", "222222222222222222", "222222222222222222",
                    "222222222222222222", "222222222222222222", "22222222222222222H"}},
        CasPlateau{
            "NePoussePasDansLaBordure", {"2222222222222222H6"}, "D", {"2222222222222222H6"}}),
    [](const auto& info) { return NomDeCas(info.param.nom); });

// Jeu is built with no level loaded, because both rules depend only on the codes passed in; every
// code from -1 to 14 and every pair of neighbours from 0 to 12 is tried.
TEST(Règles, EstPassableEtEstPoussable) {
    PlateformeVirtuelle p("/nulle/part");
    Jeu j(p, p);
    for (int code = -1; code <= 14; ++code) {
        // Only codes 2, 3, 10 and 11 can be walked into; -1 and every code above 11 are refused.
        const bool passable = code == 2 || code == 3 || code == 10 || code == 11;
        EXPECT_EQ(j.EstPassable(static_cast<std::int16_t>(code)), passable) << code;
        // Pushable only when the code is 0, 6 or 7, the next cell is exactly 2 and the cell under
        // it is anything but 2; for example rock 6 with next 2 and below 1 passes, but with below
        // 2 it fails.
        const bool objet = code == 0 || code == 6 || code == 7;
        for (int suivante = 0; suivante <= 12; ++suivante)
            for (int dessous = 0; dessous <= 12; ++dessous)
                EXPECT_EQ(j.EstPoussable(code, suivante, dessous),
                          objet && suivante == 2 && dessous != 2)
                    << code << " " << suivante << " " << dessous;
    }
}

TEST(Pousser, LeRecordSuitLObjetEtLaCaseDuJoueurGardeSesIndex) {
    Banc b;
    b.Niveau(1, Carte({"H6262"}));
    b.Démarrer();
    Jeu& j = *b.jeu;
    ASSERT_EQ(j.Grille[1][4].IndexMobile, 2);
    b.Jouer("D");
    // Only the first rock moves: the player steps into column 2 and pushes it into column 3,
    // beside the second rock, which stays put.
    EXPECT_EQ(b.Plan()[0].substr(0, 5), "2H662");
    EXPECT_EQ(j.Grille[1][3].IndexMobile, 1); // the first rock's record moved on
    EXPECT_EQ(j.Grille[1][2].Contenu, CodeJoueur);
    EXPECT_EQ(j.Grille[1][2].IndexMobile, 1); // the player's cell kept the index fields
    EXPECT_EQ(j.DsnMobile(1).Left(), 2 * TailleCase);
    EXPECT_EQ(j.DsnMobile(1).Top(), 0);
    EXPECT_EQ(j.DsnMobile(2).Left(), 3 * TailleCase); // the second rock did not move
}

TEST(Pousser, VersLeHautPorteLObjetSurLaTête) {
    Banc b;
    b.Niveau(1, Carte({"2", "0", "H"}));
    b.Démarrer();
    // The bomb goes from row 2 to row 1 and the player from row 3 to row 2, so the bomb now rests
    // straight above him.
    b.Jouer("H");
    EXPECT_EQ(b.jeu->DsnMobile(1).Top(), 0);
    EXPECT_EQ(b.jeu->DsnTovik.Top(), TailleCase);
    EXPECT_EQ(b.jeu->Grille[1][1].IndexMobile, 1);
}

// The border is wall to every rule, whatever it holds: here it is made empty
// after loading, and nothing is pushed, falls or walks into it.
TEST(Bordure, SonContenuNeChangeAucuneRègle) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cas = {
        {Carte({"2222222222222222H6"}), "D.."}, // pushed out to the right
        {Carte({"6", "H"}), "H.."},             // pushed out through the top
        {{"2H2222222222222222", "222222222222222222", "222222222222222222", "222222222222222222",
          "222222222222222222", "222222222222222222", "222222222222222222", "222222222222222222",
          "222222222222222222", "222222222222222222", "222222222222222222", "722222222222222222"},
         "...."}, // a ball on the bottom row
    };
    for (const auto& [niveau, script] : cas) {
        Banc b;
        b.Niveau(1, niveau);
        b.Démarrer();
        Jeu& j = *b.jeu;
        // Walks rows 0 to NbLignes + 1 and columns 0 to NbColonnes + 1, calling f only on the
        // cells DansLaZoneDeJeu rejects, which is the frame around the play area.
        auto bordure = [&j](auto&& f) {
            for (int r = 0; r <= NbLignes + 1; ++r)
                for (int c = 0; c <= NbColonnes + 1; ++c)
                    if (!j.DansLaZoneDeJeu(r, c)) f(j.Grille[r][c], r, c);
        };
        // Each border cell becomes empty with both index fields at zero, so only the play-zone
        // check, not the content, can keep things out.
        bordure([](CaseGrille& cell, int, int) { cell = CaseGrille{CodeVide, 0, 0}; });
        const auto avant = b.Plan();
        b.Jouer(script);
        EXPECT_EQ(b.Plan(), avant) << script;
        bordure([](CaseGrille& cell, int r, int c) {
            EXPECT_EQ(cell.Contenu, CodeVide) << r << "," << c;
        });
        EXPECT_FALSE(b.plateforme.Terminé()) << script;
    }
}

TEST(Clé, CacheLImageEtBlanchitLesTuiles) {
    Banc b;
    b.Niveau(1, Carte({"HC2222222222222222", "11111111111111111S"}));
    b.Démarrer();
    Jeu& j = *b.jeu;
    // Tiles run along the rows, so the lock at row 2, column 18 is tile (2 − 1) × 18 + 18 = 36.
    ASSERT_EQ(j.DsnCase(36).Picture(), j.PicLock);
    b.Jouer("D");
    // Taking the key hides its image, blanks the lock's tile and empties the lock's cell, even
    // though the lock is a row away from the player.
    EXPECT_FALSE(j.DsnMobile(1).Visible());
    EXPECT_EQ(j.DsnCase(36).Picture(), nullptr);
    EXPECT_EQ(j.Grille[2][18].Contenu, CodeVide);
}

// What the player image shows during the slide and after it, its tag and the
// log, key by key.
struct CasImage {
    const char* nom;
    std::vector<std::string> niveau;
    std::string avant; // keys pressed first
    char touche;
    const char* pendant; // picture during the slide, or "" when nothing slides
    const char* après;
    const char* tag;
};

class ImagesDuJoueur : public ::testing::TestWithParam<CasImage> {};

TEST_P(ImagesDuJoueur, SuiventLaTouche) {
    const auto& cas = GetParam();
    Banc b;
    b.Niveau(1, Carte(cas.niveau));
    b.Démarrer();
    b.Jouer(cas.avant);
    Jeu& j = *b.jeu;
    std::vector<std::string> vus;
    // Runs at each pause of the slide and records the picture shown at that moment, with "" when
    // there is none.
    b.plateforme.pendantAttente = [&] {
        vus.push_back(j.DsnTovik.Picture() ? j.DsnTovik.Picture()->Nom() : "");
    };
    const int déplacements = j.NbDeplacements;
    b.Jouer(std::string(1, cas.touche));
    // A slide is four pauses, each showing the same picture; a blocked key makes no pause at all.
    if (*cas.pendant)
        EXPECT_EQ(vus, std::vector<std::string>(4, cas.pendant));
    else
        EXPECT_TRUE(vus.empty());
    ASSERT_NE(j.DsnTovik.Picture(), nullptr);
    EXPECT_EQ(j.DsnTovik.Picture()->Nom(), cas.après);
    EXPECT_EQ(j.DsnTovik.Tag(), cas.tag);
    EXPECT_EQ(j.NbDeplacements, déplacements + 1);
    EXPECT_EQ(j.Historique[j.NbDeplacements], std::string(1, cas.touche));
}

// Eating dirt shows the open picture during the slide, while walking onto empty shows the closed
// one. An up or down key keeps the last side. A blocked sideways key makes no slide but still
// turns the player and sets his tag.
INSTANTIATE_TEST_SUITE_P(
    Table, ImagesDuJoueur,
    ::testing::Values(
        CasImage{"DroiteDansLaTerre",
                 {"H3"},
                 "",
                 'D',
                 "tovikOpenR.gif",
                 "tovikCloseR.gif",
                 TagJoueurDroite},
        CasImage{"GaucheContreLeMétal", {"H3"}, "", 'G', "", "tovikCloseL.gif", TagJoueurGauche},
        CasImage{"HautDansLaTerreAprèsGauche",
                 {"32", "H2"},
                 "DG",
                 'H',
                 "tovikOpenL.gif",
                 "tovikCloseL.gif",
                 TagJoueurGauche},
        CasImage{"HautDansLaTerreSansCôté",
                 {"3", "H"},
                 "",
                 'H',
                 "tovikOpenR.gif",
                 "tovikCloseR.gif",
                 ""},
        CasImage{"BasSurLeVideAprèsGauche",
                 {"H", "2"},
                 "G",
                 'B',
                 "tovikCloseL.gif",
                 "tovikCloseL.gif",
                 TagJoueurGauche},
        CasImage{
            "DroiteBloquéeAprèsGauche", {"H1"}, "G", 'D', "", "tovikCloseR.gif", TagJoueurDroite}),
    [](const auto& info) { return NomDeCas(info.param.nom); });

// Codes that are not arrow keys, even negative or very large ones, change nothing and, unlike a
// blocked arrow key, do not pump events.
TEST(Touches, LesAutresTouchesNeFontRien) {
    Banc b;
    b.Niveau(1, Carte({"H2"}));
    b.Démarrer();
    for (int code : {0, 16, 17, 18, 32, 36, 41, 65, 13, 27, 100000, -39}) b.jeu->Form_KeyDown(code);
    EXPECT_EQ(b.jeu->NbDeplacements, 0);
    EXPECT_EQ(b.Plan(), Carte({"H2"}));
    EXPECT_EQ(b.plateforme.Pompes(), 0);
}

TEST(Touches, UnDéplacementDureQuatrePausesSansÉvénement) {
    Banc b;
    b.Niveau(1, Carte({"H21"}));
    b.Démarrer();
    bool événementPendantLaGlissade = false;
    b.plateforme.pendantAttente = [&] {
        if (b.plateforme.Pompes() > 0) événementPendantLaGlissade = true;
    };
    b.Jouer("D");
    // Each slide is four pauses of 20, so the clock reaches 4 × 20 = 80, and events are pumped
    // once after the slide, never during it.
    EXPECT_EQ(b.plateforme.Attentes(), std::vector<int>(4, 20));
    EXPECT_EQ(b.plateforme.Maintenant(), 80);
    EXPECT_FALSE(événementPendantLaGlissade);
    EXPECT_EQ(b.plateforme.Pompes(), 1);
    b.Jouer("D"); // blocked: no pause, but events still run
    EXPECT_EQ(b.plateforme.Attentes().size(), 4u);
    EXPECT_EQ(b.plateforme.Pompes(), 2);
}

TEST(Touches, UneToucheArrivéePendantUnDéplacementAttendSaFin) {
    Banc b;
    b.Niveau(1, Carte({"H22"}));
    b.Démarrer();
    Jeu& j = *b.jeu;
    // Pressed while the first move lets events run: it plays after it.
    b.plateforme.Poster([&] {
        EXPECT_EQ(j.ColonneJoueur, 2);
        b.Jouer("G");
        EXPECT_EQ(j.ColonneJoueur, 2);
    });
    b.Jouer("D");
    EXPECT_EQ(b.Plan(), Carte({"H22"}));
    EXPECT_EQ(j.NbDeplacements, 2);
    EXPECT_EQ(j.Historique[1], "D");
    EXPECT_EQ(j.Historique[2], "G");
    EXPECT_EQ(j.DsnTovik.Picture(), j.PicCloseL); // the last key decides the facing
    EXPECT_EQ(j.DsnTovik.Tag(), TagJoueurGauche);
}

// A burst typed while Tovik makes his first move: every press plays, in order.
TEST(Touches, UneRafaleDeVingtTouchesPendantUnDéplacementDonneVingtDéplacements) {
    // The board has 12 columns. The first D reaches column 2, ten more D reach column 12, B goes
    // down to row 2, and eight G stop at column 4 against the metal; 1 + 10 + 1 + 8 = 20 moves.
    Banc b;
    b.Niveau(1, Carte({"H22222222222", "111222222222"}));
    b.Démarrer();
    b.plateforme.Poster([&] {
        b.Jouer("DDDDDDDDDD"
                "B"
                "GGGGGGGG");
    });
    b.Jouer("D");
    EXPECT_EQ(b.jeu->NbDeplacements, 20);
    EXPECT_EQ(b.plateforme.Attentes().size(), 20u * 4u); // twenty slides
    EXPECT_EQ(b.jeu->LigneJoueur, 2);
    EXPECT_EQ(b.jeu->ColonneJoueur, 4);
    EXPECT_EQ(b.jeu->Historique[11], "D");
    EXPECT_EQ(b.jeu->Historique[12], "B");
    EXPECT_EQ(b.jeu->Historique[20], "G");
}

// The keyboard's repeat of a held key: at most one repeat waits while Tovik
// moves, so holding a key does not pile up moves; a real press still waits.
TEST(Touches, LaRépétitionDUneToucheMaintenueNEmpilePasLesDéplacements) {
    const int D = FlècheDroite, G = FlècheGauche;
    // Each case lists the keys sent while the first move runs, with the column and move count
    // expected afterwards; the player starts in column 1.
    const struct {
        const char* nom;
        std::vector<std::pair<int, bool>> pendantLeDéplacement; // code, repeat
        int colonne, déplacements;
    } cas[] = {
        {"cinq répétitions", {{D, true}, {D, true}, {D, true}, {D, true}, {D, true}}, 3, 2},
        {"une vraie touche après", {{D, true}, {D, true}, {G, false}}, 2, 3},
        {"cinq vraies touches", {{D, false}, {D, false}, {D, false}, {D, false}, {D, false}}, 7, 6},
    };
    for (const auto& [nom, touches, colonne, déplacements] : cas) {
        Banc b;
        b.Niveau(1, Carte({"H2222222"}));
        b.Démarrer();
        b.plateforme.Poster([&b, &touches = touches] {
            for (const auto& [code, répétition] : touches) b.jeu->Form_KeyDown(code, répétition);
        });
        b.jeu->Form_KeyDown(D);
        // Five repeats give one extra move only: column 1 to 2 to 3, two moves. Two repeats then a
        // real G: one repeat to column 3, then G back to 2, three moves. Five real presses give 1
        // + 5 = 6 moves, ending in column 7.
        EXPECT_EQ(b.jeu->ColonneJoueur, colonne) << nom;
        EXPECT_EQ(b.jeu->NbDeplacements, déplacements) << nom;
    }
}

// Keys still waiting when a death starts the level again were typed for the
// board that is gone: they do not walk Tovik into the new one.
TEST(Touches, LesTouchesEnAttenteNeSurviventPasÀUnRecommencement) {
    Banc b;
    b.Niveau(1, Carte({"H8", "22"}));
    b.Démarrer();
    // Two answers are queued, but only one prompt must show, because the D typed after the death
    // is dropped.
    b.plateforme.réponses = {Réponse::Oui, Réponse::Oui};
    b.plateforme.Poster([&] { b.Jouer("DHD"); }); // H walks into the Kabal
    // B goes down first; the posted D and H then walk into the Kabal above, and the last D never
    // plays.
    b.Jouer("B");
    EXPECT_EQ(b.plateforme.Messages().size(), 1u);
    EXPECT_EQ(b.Plan(), Carte({"H8", "22"}));
    EXPECT_EQ(b.jeu->NbDeplacements, 3);
}

TEST(Touches, LeJournalSArrêteÀ9000) {
    Banc b;
    b.Niveau(1, Carte({"H2"}));
    b.Démarrer();
    b.jeu->NbDeplacements = 8999;
    b.Jouer("GHB");
    // Only G takes the last slot; H and B neither raise the counter nor overwrite entry 9000.
    EXPECT_EQ(b.jeu->NbDeplacements, 9000);
    EXPECT_EQ(b.jeu->Historique[9000], "G");
    EXPECT_EQ(b.jeu->DsnTovik.Tag(), TagJoueurGauche); // later presses still play
}

const std::vector<std::string> NiveauKabal = {"H32", "833"};

TEST(Kabal, OuiRecommenceLeNiveauDepuisSonFichier) {
    Banc b;
    b.Niveau(1, Carte(NiveauKabal));
    b.Démarrer();
    b.Jouer("DDG"); // eat the dirt, come back
    b.plateforme.réponses.push_back(Réponse::Oui);
    b.Jouer("GB"); // G is blocked by metal; B walks into the Kabal
    ASSERT_EQ(b.plateforme.Messages().size(), 1u);
    EXPECT_EQ(b.plateforme.Messages()[0].texte,
              "Vous êtes ...MORT PIQUÉ!!!!! Désirez vous recomencez?");
    EXPECT_EQ(b.plateforme.Messages()[0].titre, "FIN DE PARTIE");
    EXPECT_EQ(b.plateforme.Messages()[0].boutons, Boutons::OuiNon);
    // Oui reloads the level, so the dirt eaten by the first D is back.
    EXPECT_EQ(b.Plan(), Carte(NiveauKabal)); // the dirt is back
    // The counter and the log survive the restart: five keys, the fifth being B.
    EXPECT_EQ(b.jeu->NbDeplacements, 5);
    EXPECT_EQ(b.jeu->Historique[5], "B");
    EXPECT_EQ(b.jeu->DsnTovik.Tag(), TagJoueurGauche);
    EXPECT_EQ(b.jeu->DsnTovik.Picture(), b.jeu->PicCloseL);
    EXPECT_TRUE(b.jeu->MinMouvement->Enabled());
    EXPECT_TRUE(b.jeu->MinMechant->Enabled());
}

TEST(Kabal, NonEnregistreEtTermineSansRienFaireDePlus) {
    Banc b;
    b.Niveau(1, Carte(NiveauKabal));
    b.Démarrer("Zoé");
    b.plateforme.réponses.push_back(Réponse::Non);
    EXPECT_THROW(b.Jouer("B"), FinProgramme);
    EXPECT_EQ(b.plateforme.StatutFin(), 0);
    // Answering Non writes the user's file before ending: the name and the level, each quoted and
    // ended by CRLF.
    EXPECT_EQ(LireFichierEntier(b.dossier.Fichier("Utilisateur.txt")), "\"Zoé\"\r\n\"1\"\r\n");
    // Nothing of the key handler ran after the prompt.
    EXPECT_EQ(b.jeu->Historique[1], "");
    EXPECT_EQ(b.jeu->DsnTovik.Picture(), b.jeu->PicCloseR);
    EXPECT_EQ(b.plateforme.Pompes(), 0);
}

TEST(Sektor, MarcherDedansNeFaitRien) {
    Banc b;
    b.Niveau(1, Carte({"H9"}));
    b.Démarrer();
    b.Jouer("D");
    EXPECT_TRUE(b.plateforme.Messages().empty());
    // Unlike a Kabal, the Sektor neither lets the player in nor triggers a prompt.
    EXPECT_EQ(b.Plan(), Carte({"H9"}));
}

} // namespace
} // namespace tovik::test
