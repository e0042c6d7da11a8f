// tovik-chain: plays the winning scripts of the levels one after the other
// in a single game, as a player who goes through the whole game does.
//
//   tovik-chain LEVELDIR SCRIPTDIR [FIRST]
//
// The game starts on level FIRST (1 by default) of LEVELDIR and plays the
// timed script "SCRIPTDIR/Level n.txt" on level n in real time, its times
// counted from the moment the level is drawn. Once the level is won the rest
// of its script is dropped and the next level's script starts at once, so
// each level starts as it would on its own, but for what a level leaves to
// the next one: the memory of a fall, the end of the world step that won and
// the enemy timer's phase. Prints one line a level and exits non-zero unless
// the last level is won.
#include "erreurs.h"
#include "simulateur.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    using namespace tovik;
    if (argc < 3 || argc > 4) {
        std::cerr << "usage : tovik-chain LEVELDIR SCRIPTDIR [FIRST]\n";
        return 2;
    }
    const std::string niveaux = argv[1], scripts = argv[2];
    int premier = 1;
    if (argc == 4) {
        try {
            premier = std::stoi(argv[3]);
        } catch (const std::exception&) {
            premier = 0;
        }
        if (premier < 1 || premier > NbNiveaux) {
            std::cerr << "tovik-chain: premier niveau hors de 1..20\n";
            return 2;
        }
    }
    try {
        auto sim = Simulateur::DepuisDossier(niveaux, premier, false);
        bool mort = false;
        sim->LaPlateforme().répondre = [&mort](const PlateformeVirtuelle::Message&) {
            mort = true;
            return Réponse::Non;
        };
        for (int n = premier; n <= NbNiveaux; ++n) {
            std::ifstream f(scripts + "/Level " + std::to_string(n) + ".txt");
            if (!f) {
                std::cout << "level " << n << ": no script\n";
                return 1;
            }
            std::stringstream texte;
            texte << f.rdbuf();
            const auto résultat = sim->JouerEnTempsRéel(LireScriptDaté(texte.str()));
            if (mort || résultat.statut != RésultatSimulation::Statut::Gagné) {
                std::cout << "level " << n << ": " << (mort ? "dead" : "not won") << " at "
                          << sim->LaPlateforme().Maintenant() << " ms\n";
                return 1;
            }
            std::cout << "level " << n << ": won at " << *résultat.instant << " ms of the game\n";
        }
        return 0;
    } catch (const ErreurScript& e) {
        std::cerr << "tovik-chain: " << e.what() << "\n";
        return 2;
    } catch (const ErreurFichier& e) {
        std::cerr << "tovik-chain: " << e.MessageJoueur() << "\n";
        return 1;
    }
}
