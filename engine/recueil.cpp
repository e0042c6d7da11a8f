#include "engine/recueil.h"

#include "engine/jeu.h"

#include "platform/champs.h"
#include "platform/erreurs.h"
#include "platform/lecture_fichier.h"

#include <algorithm>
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

Recueil Recueil::DesPremiers(int n) {
    Recueil r;
    for (int k = 1; k <= n && k <= NbNiveaux; ++k) r.présents_[k] = true;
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

std::string ProblèmesDuDossier(const std::string& dossier) {
    const Recueil présents = Recueil::DuDossier(dossier);
    std::string problèmes;
    for (int n = présents.Premier(); n; n = présents.Suivant(n)) {
        const std::string nom = NomFichierNiveau(n);
        int rangées = 0;
        try {
            LecteurChamps fichier((std::filesystem::path(dossier) / nom).string(),
                                  {TailleMaxNiveau, AuDelà::Couper});
            for (; rangées < NbLignes; ++rangées) fichier.LireChamp();
        } catch (const ErreurFichier& e) {
            problèmes += "\n– « " + nom + " » : ";
            if (e.Quoi() == ErreurFichier::Genre::FinDeFichier)
                problèmes += "il s'arrête après " + std::to_string(rangées) + " rangée" +
                             (rangées > 1 ? "s" : "") + " ; il en faut douze";
            else
                problèmes += e.MessageJoueur();
        }
    }
    return problèmes.empty()
               ? problèmes
               : "Le dossier « " + dossier +
                     " » ne peut pas être joué : des niveaux ne se lisent pas." + problèmes;
}

std::vector<std::string> NiveauxAuDelàDeVingt(const std::string& dossier) {
    std::vector<std::string> noms;
    std::error_code ec;
    for (const auto& entrée : std::filesystem::directory_iterator(dossier, ec)) {
        const std::string nom = entrée.path().filename().string();
        if (nom.rfind("Level ", 0) != 0 || nom.size() < 11 || nom.substr(nom.size() - 4) != ".txt")
            continue;
        const std::string numéro = nom.substr(6, nom.size() - 10);
        if (numéro.empty() || numéro.size() > 6 || numéro[0] == '0' ||
            numéro.find_first_not_of("0123456789") != std::string::npos)
            continue;
        if (std::stoi(numéro) > NbNiveaux) noms.push_back(nom);
    }
    std::sort(noms.begin(), noms.end(), [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    return noms;
}

std::string SousDossierNommé(const std::string& nom, const std::string& marqué) {
    // The name is the player's or the designer's: only what cannot change
    // a path.
    std::string sûr;
    for (const char c : nom) {
        const bool simple = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '_';
        sûr += simple ? c : '_';
        if (sûr.size() == 40) break;
    }
    // FNV-1a of what tells two packs of one name apart.
    std::uint64_t marque = 14695981039346656037ull;
    for (const unsigned char c : marqué) marque = (marque ^ c) * 1099511628211ull;
    char hexa[17];
    std::snprintf(hexa, sizeof hexa, "%016llx", static_cast<unsigned long long>(marque));
    return "recueils/" + (sûr.empty() ? std::string("recueil") : sûr) + "-" + hexa;
}

std::string SousDossierDuRecueil(const std::string& dossierNiveaux) {
    const std::filesystem::path chemin = std::filesystem::path(dossierNiveaux).lexically_normal();
    std::string nom = chemin.filename().string();
    if (nom.empty()) nom = chemin.parent_path().filename().string();
    // The folder's name is the pack's name: copied or moved elsewhere, as
    // packs are shared, it keeps its players' levels.
    return SousDossierNommé(nom, nom);
}

} // namespace tovik
