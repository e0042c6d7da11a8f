#include "engine/recueil.h"

#include "engine/jeu.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace tovik {

Recueil Recueil::Complet() {
    Recueil r;
    r.présents_.fill(true);
    r.présents_[0] = false;
    return r;
}

Recueil Recueil::DuDossier(const std::string& dossier) {
    Recueil r;
    for (int n = 1; n <= NbNiveaux; ++n) {
        std::error_code ec;
        r.présents_[n] = std::filesystem::is_regular_file(
            std::filesystem::path(dossier) / NomFichierNiveau(n), ec);
    }
    return r;
}

int Recueil::Suivant(int n) const {
    for (int k = n + 1; k <= NbNiveaux; ++k)
        if (présents_[k]) return k;
    return 0;
}

int Recueil::Dernier() const {
    for (int k = NbNiveaux; k >= 1; --k)
        if (présents_[k]) return k;
    return 0;
}

std::string SousDossierDuRecueil(const std::string& dossierNiveaux) {
    const std::filesystem::path chemin = std::filesystem::path(dossierNiveaux).lexically_normal();
    std::string nom = chemin.filename().string();
    if (nom.empty()) nom = chemin.parent_path().filename().string();
    // The folder's name is the player's: only what cannot change a path.
    std::string sûr;
    for (const char c : nom) {
        const bool simple = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '_';
        sûr += simple ? c : '_';
        if (sûr.size() == 40) break;
    }
    // FNV-1a of the whole path.
    std::uint64_t marque = 14695981039346656037ull;
    for (const unsigned char c : chemin.string()) marque = (marque ^ c) * 1099511628211ull;
    char hexa[17];
    std::snprintf(hexa, sizeof hexa, "%016llx", static_cast<unsigned long long>(marque));
    return "recueils/" + (sûr.empty() ? std::string("recueil") : sûr) + "-" + hexa;
}

} // namespace tovik
