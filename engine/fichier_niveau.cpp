// Reading a level file into the playing area of the board.
#include "engine/jeu.h"

#include "platform/fichier_texte.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tovik {

namespace {
// Splits a row into characters: one UTF-8 sequence is one character, so an
// accented letter stands on one cell (a bomb) like any other unknown letter.
std::vector<std::string> Caractères(const std::string& s) {
    std::vector<std::string> r;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = std::max<std::size_t>(LongueurUtf8(s, i), 1);
        r.push_back(s.substr(i, n));
        i += n;
    }
    return r;
}
} // namespace

std::int16_t Jeu::Traduction(const std::string& pValeurDuFichier) const {
    const std::string& v = pValeurDuFichier;
    if (v == "H") return CodeJoueur;
    if (v == "C") return CodeCle;
    if (v == "S") return CodeSerrure;
    if (v.size() == 1 && v[0] >= '0' && v[0] <= '9') return static_cast<std::int16_t>(v[0] - '0');
    return CodeBombe;
}

void Jeu::LireFichier() {
    LecteurChamps fichier(FichierNiveau, {TailleMaxNiveau, AuDelà::Couper});
    ++génération_;
    for (Ligne = 1; Ligne <= NbLignes; ++Ligne) {
        const std::vector<std::string> rangée = Caractères(fichier.LireChamp());
        for (Colonne = 1; Colonne <= NbColonnes; ++Colonne) {
            const std::size_t i = static_cast<std::size_t>(Colonne - 1);
            CaseGrille& cell = CaseEn(Ligne, Colonne);
            cell.Contenu = Traduction(i < rangée.size() ? rangée[i] : std::string());
            cell.IndexMobile = 0;
        }
    }
}

} // namespace tovik
