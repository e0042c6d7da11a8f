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
#include "levels/simulateur.h"
#include "platform/erreurs.h"
#include "tools/options/options.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    using namespace tovik;
    outils::LigneDeCommande ligne("tovik-chain",
                                  "tovik-chain DOSSIER_NIVEAUX DOSSIER_SCRIPTS [PREMIER]",
                                  outils::Langue::Français);
    if (!ligne.Lire(argc, argv)) return ligne.Refuser();
    const auto& libres = ligne.Libres();
    if (libres.size() < 2 || libres.size() > 3) return ligne.Refuser(ligne.ArgumentsIncomplets());
    const std::string niveaux = libres[0], scripts = libres[1];
    std::int64_t premier = 1;
    if (libres.size() == 3 && !ligne.Nombre("le premier niveau", libres[2], 1, NbNiveaux, premier))
        return ligne.Refuser();
    try {
        auto sim = Simulateur::DepuisDossier(niveaux, static_cast<int>(premier), false);
        bool mort = false;
        sim->LaPlateforme().répondre = [&mort](const PlateformeVirtuelle::Message&) {
            mort = true;
            return Réponse::Non;
        };
        for (int n = static_cast<int>(premier); n <= NbNiveaux; ++n) {
            std::ifstream f(scripts + "/" + NomFichierNiveau(n));
            if (!f) {
                std::cout << "niveau " << n << " : pas de script\n";
                return 1;
            }
            std::stringstream texte;
            texte << f.rdbuf();
            const auto résultat = sim->JouerEnTempsRéel(LireScriptDaté(texte.str()));
            if (mort || résultat.statut != RésultatSimulation::Statut::Gagné) {
                std::cout << "niveau " << n << " : " << (mort ? "mort" : "pas gagné") << " à "
                          << sim->LaPlateforme().Maintenant() << " ms\n";
                return 1;
            }
            std::cout << "niveau " << n << " : gagné à " << *résultat.instant
                      << " ms de la partie\n";
        }
        return 0;
    } catch (const ErreurScript& e) {
        return ligne.Refuser(e.what());
    } catch (const ErreurFichier& e) {
        std::cerr << "tovik-chain: " << e.MessageJoueur() << "\n";
        return 1;
    }
}
