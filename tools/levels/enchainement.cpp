// tovik-chain: plays the winning scripts of the levels one after the other
// in a single game, as a player who goes through the whole game does.
//
//   tovik-chain LEVELDIR SCRIPTDIR [FIRST]
//
// The game starts on level FIRST (1 by default) of LEVELDIR and plays
// "SCRIPTDIR/Level n.txt" on level n. Once the level is won the rest of its
// script is dropped and the next level's script starts; a step '.' that wins
// does not go on to its enemy step, so each level starts as it would on its
// own, but for what a level leaves to the next one: the memory of a fall and
// the end of the world step that won. Prints one line a level and exits
// non-zero unless the last level is won.
#include "erreurs.h"
#include "simulateur.h"

#include <cctype>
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
        Jeu& j = sim->LeJeu();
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
            VérifierScript(texte.str());
            int pas = 0;
            try {
                for (char p : texte.str()) {
                    if (std::isspace(static_cast<unsigned char>(p))) continue;
                    ++pas;
                    JouerPas(j, p == '.' ? 'w' : p);
                    if (j.NiveauCourant != n) break;
                    if (p == '.') JouerPas(j, 'e');
                }
            } catch (const FinProgramme&) {
            }
            if (mort || j.NiveauCourant == n) {
                std::cout << "level " << n << ": " << (mort ? "dead" : "not won") << " after "
                          << pas << " steps\n";
                return 1;
            }
            std::cout << "level " << n << ": won in " << pas << " steps\n";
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
