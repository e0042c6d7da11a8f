// tovik-check: the layout checker, on the same rules as the level editor.
// It prints what verifier_niveau.py prints, line for line, and exits the
// same way: 1 when a file has a problem, 2 when a file cannot be read.
//
//   tovik-check LEVELFILE...
#include "levels/verification.h"
#include "tools/options/options.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv) {
    using namespace tovik;
    outils::LigneDeCommande ligne("tovik-check", "tovik-check LEVELFILE...",
                                  outils::Langue::Anglais);
    if (!ligne.Lire(argc, argv)) return ligne.Refuser();
    if (ligne.Libres().empty()) return ligne.Refuser("no level file");
    int statut = 0;
    for (const std::string& chemin : ligne.Libres()) {
        std::ifstream f(chemin, std::ios::binary);
        if (!f) {
            std::cout << chemin << ": cannot be read (" << std::strerror(errno) << ")\n";
            statut = 2;
            continue;
        }
        std::ostringstream octets;
        octets << f.rdbuf();
        const auto constats = VérifierFichier(octets.str());
        bool problème = false;
        for (const Constat& c : constats)
            if (c.Avertissement()) std::cout << chemin << ": warning: " << TexteAnglais(c) << "\n";
        for (const Constat& c : constats)
            if (!c.Avertissement()) {
                std::cout << chemin << ": " << TexteAnglais(c) << "\n";
                problème = true;
            }
        if (problème)
            statut = std::max(statut, 1);
        else
            std::cout << chemin << ": ok\n";
    }
    return statut;
}
