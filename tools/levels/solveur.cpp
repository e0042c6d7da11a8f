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
#include "levels/recherche.h"
#include "levels/script.h"
#include "platform/erreurs.h"
#include "tools/options/options.h"

#include <cstdint>
#include <iostream>
#include <limits>
#include <string>

int main(int argc, char** argv) {
    using namespace tovik;
    OptionsRecherche o;
    std::int64_t maxÉtats = o.maxÉtats;
    bool exact = false;
    outils::LigneDeCommande ligne(
        "tovik-solve",
        "tovik-solve [--max-states N] [--keys K] [--start SCRIPT] [--exact | --rows] LEVELFILE",
        outils::Langue::Anglais);
    ligne.Drapeau("--exact", exact);
    ligne.Drapeau("--rows", o.rangée);
    ligne.Entier("--max-states", 1, std::numeric_limits<long>::max(), maxÉtats);
    ligne.Entier("--keys", 1, 255, o.maxTouches);
    ligne.Texte("--start", o.départ);
    if (!ligne.Lire(argc, argv)) return ligne.Refuser();
    if (ligne.Libres().size() != 1) return ligne.Refuser(ligne.ArgumentsIncomplets());
    const std::string& fichier = ligne.Libres()[0];
    o.maxÉtats = static_cast<long>(maxÉtats);
    o.lâche = !exact;

    try {
        const RésultatRecherche r = Chercher(fichier, o);
        using Issue = RésultatRecherche::Issue;
        switch (r.issue) {
        case Issue::Gagné:
            std::cout << "won in " << r.script.size() << " steps after " << r.plateaux << " boards"
                      << (o.lâche ? " (a shorter win may need dirt kept)" : "") << ":\n"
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
    } catch (const ErreurScript&) {
        return ligne.Refuser("the start script may hold only G H D B . w e");
    } catch (const ErreurFichier& e) {
        const auto genre = e.Quoi();
        std::cerr << "tovik-solve: "
                  << (genre == ErreurFichier::Genre::Introuvable    ? "no level file "
                      : genre == ErreurFichier::Genre::FinDeFichier ? "level file too short: "
                                                                    : "cannot read ")
                  << e.Chemin() << "\n";
        return 1;
    }
}
