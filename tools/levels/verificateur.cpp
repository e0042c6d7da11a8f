// tovik-check: the layout checker, on the rules the level editor shows
// (levels/verification.h), the only place they are written. One line a
// problem, "FILE: warning: ..." for a warning, "FILE: ok" for a file without
// a problem; exits 1 when a file has a problem, 2 when a file cannot be read.
// verifier_niveau.py runs it and prints its lines as they are.
//
//   tovik-check [--] LEVELFILE...
#include "levels/verification.h"
#include "tools/options/options.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv) {
    using namespace tovik;
    outils::LigneDeCommande ligne("tovik-check", "tovik-check [--] LEVELFILE...",
                                  outils::Langue::Anglais);
    // verifier_niveau.py takes any name as a file, even "--help".
    ligne.FinDesOptions();
    if (!ligne.Lire(argc, argv)) return ligne.Refuser();
    if (ligne.Libres().empty()) return ligne.Refuser("no level file");
    int statut = 0;
    for (const std::string& chemin : ligne.Libres()) {
        // A folder opens as a stream that reads nothing: it would pass for an
        // empty level file.
        std::error_code ec;
        const bool dossier = std::filesystem::is_directory(chemin, ec);
        std::ifstream f;
        if (!dossier) f.open(chemin, std::ios::binary);
        if (dossier || !f) {
            std::cout << chemin << ": cannot be read (" << std::strerror(dossier ? EISDIR : errno)
                      << ")\n";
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
