// tovik-solve: a breadth-first search for a winning script of a level, a
// level designer's aid (the search itself is in recherche.h).
//
//   tovik-solve [--max-states N] [--keys K] [--start SCRIPT] [--exact | --rows] LEVELFILE
//
// Unless --exact is given, a dug cell and a cell of dirt count as the same
// when boards are compared (but under an object that can fall, and with
// --rows near one that can be pushed along the row). It prints the shortest
// winning script found (fewest keys and steps; the shortest of all only with
// --exact), or says that none was found within N boards, or that the search
// ran out of boards: only --exact may then claim that every reachable board
// was seen. --start plays a script first and searches from the board it
// leaves.
#include "erreurs.h"
#include "recherche.h"
#include "simulateur.h"

#include <iostream>
#include <string>

namespace {

int Usage(const std::string& pourquoi) {
    std::cerr << "tovik-solve: " << pourquoi
              << " (usage : tovik-solve [--max-states N] [--keys K] [--start SCRIPT] [--exact | --rows] LEVELFILE)\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    using namespace tovik;
    OptionsRecherche o;
    std::string fichier;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--exact") {
            o.lâche = false;
        } else if (a == "--rows") {
            o.rangée = true;
        } else if ((a == "--max-states" || a == "--keys" || a == "--start") && i + 1 < argc) {
            const std::string v = argv[++i];
            try {
                if (a == "--max-states") o.maxÉtats = std::stol(v);
                else if (a == "--keys") o.maxTouches = std::stoi(v);
                else o.départ = v;
            } catch (const std::exception&) {
                return Usage("valeur illisible pour " + a);
            }
        } else if (fichier.empty() && !(a.size() > 1 && a[0] == '-' && a[1] == '-')) {
            fichier = a;
        } else {
            return Usage("argument inattendu " + a);
        }
    }
    if (fichier.empty()) return Usage("pas de niveau");
    if (o.maxTouches < 1 || o.maxÉtats < 1) return Usage("limites hors de portée");

    try {
        const RésultatRecherche r = Chercher(fichier, o);
        using Issue = RésultatRecherche::Issue;
        switch (r.issue) {
        case Issue::Gagné:
            std::cout << "won in " << r.script.size() << " steps after " << r.plateaux
                      << " boards" << (o.lâche ? " (a shorter win may need dirt kept)" : "")
                      << ":\n"
                      << o.départ << r.script << "\n";
            return 0;
        case Issue::DépartGagne:
            std::cout << "the start script already wins\n";
            return 1;
        case Issue::DépartMeurt:
            std::cout << "the start script dies\n";
            return 1;
        case Issue::Limite:
            std::cout << "no win found within " << o.maxÉtats << " boards\n";
            return 1;
        case Issue::Épuisé:
        case Issue::Annulé:
            break;
        }
        // Only a search that tells every board apart has seen them all; the
        // others merged boards that the rules may still tell apart.
        if (o.lâche)
            std::cout << "no win among the " << r.plateaux
                      << " boards searched: dug and undug dirt were counted alike (but under "
                      << (o.rangée ? "objects and on the rows of pushable ones" : "objects")
                      << "), so a win that needs other dirt may be missed; --exact tells them "
                         "apart\n";
        else
            std::cout << "no win: every board reachable was searched (" << r.plateaux
                      << " boards, at most " << o.maxTouches
                      << " keys per world step, the world tick before the enemy step)\n";
        return 1;
    } catch (const ErreurScript& e) {
        return Usage(e.what());
    } catch (const ErreurFichier& e) {
        std::cerr << "tovik-solve: " << e.MessageJoueur() << "\n";
        return 1;
    }
}
