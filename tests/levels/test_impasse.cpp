// The lost-level check (engine/impasse.h) against the solver: whatever it
// calls lost, the solver's search finds no win from; along the levels'
// wins, it never calls anything lost.
#include "engine/impasse.h"
#include "levels/recherche.h"
#include "levels/simulateur.h"
#include "tests/banc.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>

namespace tovik::test {
namespace {

std::string Texte(const std::vector<std::string>& rangées) { return Lignes(Carte(rangées)); }

// The verdict of the game after a step script, played alone as tovik-sim
// plays it.
struct Partie {
    std::unique_ptr<Simulateur> sim;
    RésultatSimulation fin;
};
Partie Jouer(const std::string& niveau, const std::string& script) {
    Partie p{Simulateur::DepuisTexte(niveau, "essai", false), {}};
    p.fin = p.sim->Jouer(script);
    return p;
}

// Every board the search can reach from the script's, told apart exactly,
// with up to four keys a world step: on these small boards, all of them.
RésultatRecherche ChercherTout(const std::string& niveau, const std::string& départ,
                               long boards = 400'000) {
    OptionsRecherche o;
    o.lâche = false;
    o.maxTouches = 4;
    o.maxÉtats = boards;
    o.départ = départ;
    return ChercherDansLeTexte(niveau, "essai", o);
}

struct CasImpasse {
    const char* nom;
    std::vector<std::string> niveau;
    std::string script;
    std::optional<Impasse> attendu;
};

using C = Impasse::Cause;
const CasImpasse CasImpasses[] = {
    // A ball pushed into a corner of metal: nothing pushes it again.
    {"BouleDansLeCoin", {"H2227", "11151"}, "", Impasse{C::BouleBloquée, 1, 5}},
    {"BouleQuOnPousse", {"H2722", "11151"}, "", std::nullopt},
    // Pushed twice before the world tick: past Raine, into the corner.
    {"BoulePousseeAuDela", {"H2722", "11151"}, "DDD", Impasse{C::BouleBloquée, 1, 5}},
    {"BouleAvaleeAvantLaSuivante", {"H2722", "11151"}, "DD.", std::nullopt},
    // Two balls side by side: one push moves one, so neither moves again.
    {"DeuxBoulesCoteACote", {"H22772", "111115"}, "", Impasse{C::BouleBloquée, 1, 4}},
    // A ball pushed over a pit falls onto a Kabal: at once it can go
    // nowhere else, and at the next tick it is blown up with the Kabal.
    {"BouleVersUnKabal", {"H27222", "111215", "111811"}, "DD", Impasse{C::BouleBloquée, 1, 4}},
    {"BouleSurUnKabal", {"H27222", "111215", "111811"}, "DD..", Impasse{C::BoulesManquantes, 2, 6}},
    // A bomb that falls beside Raine blows her up.
    {"RaineSoufflee", {"H2022", "11251"}, "..", Impasse{C::RaineDétruite, 0, 0}},
    // Metal between Tovik and the cell above Raine.
    {"RaineHorsDAtteinte", {"H1222", "11115"}, "", Impasse{C::RaineHorsDAtteinte, 2, 5}},
    // A wall of brick that a falling bomb opens, and the same wall without
    // the bomb.
    {"BriqueQuUneBombeOuvre", {"H2021", "11242", "11115"}, "", std::nullopt},
    {"BriqueQueRienNOuvre", {"H2221", "11242", "11115"}, "", Impasse{C::RaineHorsDAtteinte, 3, 5}},
    // A lock whose key lies in a pocket of metal, and one whose key is there
    // to take.
    {"CleHorsDAtteinte", {"HS22", "1115", "C111"}, "", Impasse{C::RaineHorsDAtteinte, 2, 4}},
    {"CleAPrendre", {"HS22", "C115"}, "", std::nullopt},
    // A ball against a Kabal: the rock that would crush it is still on its
    // ledge, but the blast that frees the way takes the ball too. One cell
    // further off, the ball waits out the blast.
    {"BouleContreUnKabal", {"222262H", "2278422", "1111115"}, "", Impasse{C::BouleBloquée, 2, 3}},
    {"BouleLoinDuKabal", {"222262H", "2728422", "1111115"}, "", std::nullopt},
    // A ball in the only way to the side it must be pushed from: Tovik
    // never walks through it. From that side, one push.
    {"BouleQuiFermeLePassage", {"H7222", "51111"}, "", Impasse{C::BouleBloquée, 1, 2}},
    {"BouleDuBonCote", {"27H22", "51111"}, "", std::nullopt},
    // A Sektor shut in behind a brick, nothing to crush it and no bomb:
    // the brick before Raine stands for ever.
    {"SektorQueRienNEcrase", {"H2429", "11151"}, "", Impasse{C::RaineHorsDAtteinte, 2, 4}},
};

class Impasses : public ::testing::TestWithParam<CasImpasse> {};

TEST_P(Impasses, VerdictEtSolveur) {
    const CasImpasse& cas = GetParam();
    const std::string niveau = Texte(cas.niveau);
    Partie p = Jouer(niveau, cas.script);
    ASSERT_EQ(p.fin.statut, RésultatSimulation::Statut::EnJeu);
    const auto& vu = p.sim->LeJeu().ImpasseDuNiveau();
    EXPECT_EQ(vu.has_value(), cas.attendu.has_value());
    if (vu && cas.attendu) {
        EXPECT_EQ(vu->cause, cas.attendu->cause) << vu->Raison();
        EXPECT_EQ(vu->ligne, cas.attendu->ligne);
        EXPECT_EQ(vu->colonne, cas.attendu->colonne);
    }
    // The board the game says is lost has no win; the others here have one.
    const auto r = ChercherTout(niveau, cas.script);
    if (cas.attendu)
        EXPECT_EQ(r.issue, RésultatRecherche::Issue::Épuisé) << r.script;
    else
        EXPECT_EQ(r.issue, RésultatRecherche::Issue::Gagné);
}

INSTANTIATE_TEST_SUITE_P(Plateaux, Impasses, ::testing::ValuesIn(CasImpasses),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(Impasse, RaisonsEnFrancais) {
    EXPECT_EQ((Impasse{C::BouleBloquée}.Raison()), "Cette boule ne peut plus rejoindre Raine");
    EXPECT_EQ((Impasse{C::BoulesManquantes}.Raison()),
              "Il ne reste plus assez de boules pour Raine");
    EXPECT_EQ((Impasse{C::RaineDétruite}.Raison()), "Raine a été détruite");
    EXPECT_EQ((Impasse{C::RaineHorsDAtteinte}.Raison()), "Tovik ne peut plus atteindre Raine");
}

// A ball gone while Raine still counts it is a ball lost.
TEST(Impasse, BouleManquante) {
    Cliché plateau = Cliché::DepuisTexte(Texte({"H2222", "11151"}), "essai");
    EXPECT_EQ(ChercherImpasse(plateau), std::nullopt);
    plateau.boules = 1;
    EXPECT_EQ(ChercherImpasse(plateau), (Impasse{C::BoulesManquantes, 2, 4}));
}

// Tovik caught by a blast: his death is told, not a lost level.
TEST(Impasse, SansTovikRienNEstDit) {
    EXPECT_EQ(ChercherImpasse(Cliché::DepuisTexte(Texte({"22227", "11111"}), "essai")),
              std::nullopt);
}

// A Sektor counts by the open space it roams: wherever it stands there, the
// key is one; beyond dirt it is another.
TEST(Impasse, LaCléOublieOùErrentLesSektors) {
    auto clé = [](const std::vector<std::string>& rangées, bool chute = false) {
        Cliché p = Cliché::DepuisTexte(Texte(rangées), "essai");
        p.chute = chute;
        return CléDImpasse(p);
    };
    const Cliché ouvert = clé({"H29227", "111151"});
    EXPECT_EQ(clé({"H22297", "111151"}), ouvert);
    EXPECT_EQ(clé({"H92927", "111151"}, true), ouvert);
    EXPECT_NE(clé({"H22227", "111151"}), ouvert);
    // Beyond the dirt, out of Tovik's space: one key there, not his.
    const Cliché auDelà = clé({"H23927", "111151"});
    EXPECT_EQ(clé({"H23297", "111151"}), auDelà);
    EXPECT_NE(clé({"H93227", "111151"}), auDelà);
    // The key is a board of its own, whose Sektors stand on empty cells.
    int sektors = 0;
    for (std::int8_t code : auDelà.cases) sektors += code == CodeSektor;
    EXPECT_EQ(sektors, 1);
    EXPECT_EQ(auDelà.Case(1, 1), CodeJoueur);
}

// The verdict is kept on its board, and goes with it: a restart clears it.
TEST(Impasse, LeVerdictSuitLePlateau) {
    auto sim = Simulateur::DepuisTexte(Texte({"H2722", "11151"}), "essai", false);
    Jeu& j = sim->LeJeu();
    const auto& montrées = sim->LaPlateforme().ImpassesMontrées();
    sim->Jouer("DDD.");
    ASSERT_TRUE(j.ImpasseDuNiveau());
    ASSERT_EQ(montrées.size(), 1u);
    EXPECT_TRUE(montrées[0].perdu);
    EXPECT_EQ(montrées[0].raison, "Cette boule ne peut plus rejoindre Raine");
    EXPECT_EQ(montrées[0].ligne, 1);
    EXPECT_EQ(montrées[0].colonne, 5);
    sim->Jouer("..");
    EXPECT_EQ(montrées.size(), 1u);
    sim->LaPlateforme().réponseParDéfaut = Réponse::Oui;
    j.MnuDestruct_Click();
    EXPECT_FALSE(j.ImpasseDuNiveau());
    ASSERT_EQ(montrées.size(), 2u);
    EXPECT_FALSE(montrées[1].perdu);
}

// ---- Random small boards: whenever the check says lost, the search that
// sees every board finds no win.

std::vector<std::string> PlateauAuHasard(std::mt19937& g) {
    // A room of 4 rows by 6 columns in metal.
    const char contenus[] = "2222223333311440667700C8S9";
    std::uniform_int_distribution<std::size_t> quoi(0, sizeof contenus - 2);
    std::uniform_int_distribution<int> ligne(0, 3), colonne(0, 5);
    std::vector<std::string> r(4, std::string(6, '2'));
    for (auto& rangée : r)
        for (char& c : rangée) c = contenus[quoi(g)];
    // Raine below the top row, a ball, Tovik.
    r[static_cast<std::size_t>(1 + ligne(g) % 3)][static_cast<std::size_t>(colonne(g))] = '5';
    r[static_cast<std::size_t>(ligne(g))][static_cast<std::size_t>(colonne(g))] = '7';
    r[static_cast<std::size_t>(ligne(g))][static_cast<std::size_t>(colonne(g))] = 'H';
    // Nothing but metal on the bottom row: no object rests on the border.
    r.push_back("111111");
    return r;
}

TEST(Impasse, JamaisPerduQuandUneVictoireReste) {
    std::mt19937 g(35);
    const char pas[] = "GHDB..";
    std::uniform_int_distribution<int> unPas(0, 5);
    int prouvés = 0, nonConclus = 0;
    for (int essai = 0; essai < 150; ++essai) {
        const auto rangées = PlateauAuHasard(g);
        const std::string niveau = Texte(rangées);
        if (Cliché::DepuisTexte(niveau, "essai").boules == 0) continue;
        auto sim = Simulateur::DepuisTexte(niveau, "essai", false);
        std::string script;
        for (int k = 0; k < 14; ++k) {
            const char p = pas[unPas(g)];
            script += p;
            const auto r = sim->Jouer(std::string(1, p));
            if (r.statut != RésultatSimulation::Statut::EnJeu) break;
            if (!sim->LeJeu().ImpasseDuNiveau()) continue;
            const auto recherche = ChercherTout(niveau, script, 15'000);
            ASSERT_NE(recherche.issue, RésultatRecherche::Issue::Gagné)
                << "perdu à tort : " << sim->LeJeu().ImpasseDuNiveau()->Raison() << "\n"
                << Lignes(rangées) << "après " << script << ", gagné par " << recherche.script;
            if (recherche.issue == RésultatRecherche::Issue::Épuisé)
                ++prouvés;
            else
                ++nonConclus;
            break;
        }
    }
    RecordProperty("prouves", prouvés);
    RecordProperty("non_conclus", nonConclus);
    // Enough lost boards to mean something, nearly all searched to the end.
    EXPECT_GE(prouvés, 60) << nonConclus << " searches ran out of boards";
}

// ---- The twenty levels.

std::string Lire(const std::string& chemin) {
    std::ifstream f(chemin);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string NiveauDuJeu(int n) {
    return Lire(std::string(TOVIK_NIVEAUX) + "/" + NomFichierNiveau(n));
}

// The shortest known win of each level (levels/raccourcis.txt), a step
// script.
std::map<int, std::string> Raccourcis() {
    std::map<int, std::string> r;
    std::istringstream lignes(Lire(TOVIK_RACCOURCIS));
    std::string ligne;
    while (std::getline(lignes, ligne)) {
        if (ligne.empty() || ligne[0] == '#') continue;
        const auto deuxPoints = ligne.find(':');
        std::string script = ligne.substr(deuxPoints + 1, ligne.find('|') - deuxPoints - 1);
        std::erase_if(script, [](char c) { return c == ' '; });
        r[std::stoi(ligne.substr(0, deuxPoints))] = script;
    }
    return r;
}

// The first lost level the game showed along a run, if any.
std::optional<PlateformeVirtuelle::ImpasseMontrée> PremièrePerte(Simulateur& sim) {
    for (const auto& montrée : sim.LaPlateforme().ImpassesMontrées())
        if (montrée.perdu) return montrée;
    return std::nullopt;
}

// Along every committed win, step by step and in real time, in both phases
// of the two timers: never lost.
TEST(ImpasseDesNiveaux, JamaisPerduEnGagnant) {
    const auto raccourcis = Raccourcis();
    ASSERT_EQ(raccourcis.size(), static_cast<std::size_t>(NbNiveaux));
    for (int n = 1; n <= NbNiveaux; ++n) {
        const std::string niveau = NiveauDuJeu(n);
        {
            auto sim = Simulateur::DepuisTexte(niveau, "niveau", false);
            EXPECT_EQ(sim->Jouer(raccourcis.at(n)).statut, RésultatSimulation::Statut::Gagné) << n;
            const auto vu = PremièrePerte(*sim);
            EXPECT_FALSE(vu) << "niveau " << n << " : " << vu->raison;
        }
        const ScriptDaté solution =
            LireScriptDaté(Lire(std::string(TOVIK_NIVEAUX) + "/solutions/" + NomFichierNiveau(n)));
        for (int déphasage : {0, 249}) {
            auto sim = Simulateur::DepuisTexte(niveau, "niveau", false);
            EXPECT_EQ(sim->JouerEnTempsRéel(solution, déphasage).statut,
                      RésultatSimulation::Statut::Gagné)
                << n;
            const auto vu = PremièrePerte(*sim);
            EXPECT_FALSE(vu) << "niveau " << n << ", déphasage " << déphasage << " : " << vu->raison
                             << " (" << vu->ligne << ", " << vu->colonne << ")";
        }
    }
}

// Boards along the wins, after each world step, with up to three keys pressed
// off the route and a second of the world after them: where the check then
// says lost, the search finds no win from there among the boards it sees.
// Along random play on the twenty levels, Sektors about, a board and its
// key get the same verdict.
TEST(ImpasseDesNiveaux, LaCléDonneLeMêmeVerdict) {
    std::mt19937 g(12);
    std::uniform_int_distribution<int> unPas(0, 5);
    int perdus = 0;
    for (int n = 1; n <= NbNiveaux; ++n) {
        auto sim = Simulateur::DepuisTexte(NiveauDuJeu(n), "niveau", true);
        sim->LeJeu().vérifierImpasses = false;
        for (int k = 0; k < 300; ++k) {
            sim->Jouer(std::string(1, "GHDB.."[unPas(g)]));
            const Cliché plateau = sim->LeJeu().Prendre();
            const auto verdict = ChercherImpasse(plateau);
            ASSERT_EQ(ChercherImpasse(CléDImpasse(plateau)), verdict) << "niveau " << n << "\n"
                                                                      << Lignes(plateau.Rangées());
            perdus += verdict.has_value();
        }
    }
    // Enough lost boards among them to mean something.
    EXPECT_GE(perdus, 100);
}

TEST(ImpasseDesNiveaux, ErreursLeLongDesVictoires) {
    const auto raccourcis = Raccourcis();
    // Every one, two or three keys.
    std::vector<std::string> écarts{""};
    for (int longueur = 0; longueur < 3; ++longueur)
        for (std::size_t i = 0, fin = écarts.size(); i < fin; ++i)
            for (char t : std::string("GHDB"))
                if (écarts[i].size() == static_cast<std::size_t>(longueur))
                    écarts.push_back(écarts[i] + t);
    écarts.erase(écarts.begin());
    int vérifiés = 0;
    for (int n = 1; n <= NbNiveaux; ++n) {
        const std::string niveau = NiveauDuJeu(n);
        const std::string& route = raccourcis.at(n);
        // The route played once; each mistake tried on a copy of its board
        // (a probe that starts the level again when Tovik dies, as the
        // solver does).
        auto chemin = Simulateur::DepuisTexte(niveau, "niveau", false);
        auto sonde = Simulateur::DepuisTexte(niveau, "niveau", true);
        Jeu& j = sonde->LeJeu();
        bool mort = false;
        sonde->LaPlateforme().répondre = [&](const PlateformeVirtuelle::Message&) {
            mort = true;
            return Réponse::Oui;
        };
        int parNiveau = 0;
        for (std::size_t k = 0; k < route.size() && parNiveau < 3; ++k) {
            JouerPas(chemin->LeJeu(), route[k]);
            if (route[k] != '.') continue;
            const Cliché plateau = chemin->LeJeu().Prendre();
            for (const std::string& écart : écarts) {
                j.Restaurer(plateau);
                j.MortExplosion = false;
                j.MinMouvement->SetEnabled(true);
                j.MinMechant->SetEnabled(true);
                mort = false;
                const std::string suite = écart + "....";
                for (char pas : suite) JouerPas(j, pas);
                if (mort || !j.ImpasseDuNiveau()) continue;
                // The same board played from the start: the search starts
                // from there.
                const std::string script = route.substr(0, k + 1) + suite;
                Partie p = Jouer(niveau, script);
                ASSERT_TRUE(p.sim->LeJeu().ImpasseDuNiveau()) << "niveau " << n << ", " << script;
                OptionsRecherche o;
                o.maxÉtats = 10'000;
                o.départ = script;
                const auto r = ChercherDansLeTexte(niveau, "niveau", o);
                EXPECT_NE(r.issue, RésultatRecherche::Issue::Gagné)
                    << "niveau " << n << " après " << script << " : "
                    << p.sim->LeJeu().ImpasseDuNiveau()->Raison() << ", gagné par " << r.script;
                ++vérifiés;
                ++parNiveau;
                break;
            }
        }
    }
    RecordProperty("verifies", vérifiés);
    EXPECT_GE(vérifiés, 12);
}

} // namespace
} // namespace tovik::test
