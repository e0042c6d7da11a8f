#include "tests/fichiers_test.h"

#include "engine/jeu.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace tovik {

void ÉcrireFichier(const std::string& chemin, const std::string& contenu) {
    std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
    f << contenu;
    // Checks the stream after writing, so a failed open or write throws with the path.
    if (!f) throw std::runtime_error("écriture impossible : " + chemin);
}

std::string Lignes(const std::vector<std::string>& rangées) {
    std::string s;
    // Every row ends with CR LF, the last one too.
    for (const auto& r : rangées) s += r + "\r\n";
    return s;
}

void ÉcrireDessinsFactices(const std::string& dossier) {
    for (const auto& nom : Jeu::FichiersDesDessins()) {
        std::ofstream f(std::filesystem::path(dossier) / nom, std::ios::binary);
        // The match is case-sensitive: a name ending in ".jpg" gets the GIF header.
        f << (nom.find(".JPG") != std::string::npos ? "\xFF\xD8\xFF\xE0 stand-in"
                                                    : "GIF89a stand-in");
    }
}

} // namespace tovik
