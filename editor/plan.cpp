#include "editor/plan.h"

#include "engine/jeu.h"
#include "platform/erreurs.h"
#include "platform/fichier_texte.h"
#include "platform/virtual/plateforme_virtuelle.h"

#include <filesystem>

namespace tovik {

Plan::Plan() {
    for (auto& rangée : cases_) rangée.fill(CodeVide);
}

Plan Plan::Encadré() {
    Plan p;
    for (int l = 1; l <= NbLignes; ++l)
        for (int c = 1; c <= NbColonnes; ++c)
            if (l == 1 || l == NbLignes || c == 1 || c == NbColonnes) p.Poser(l, c, CodeMetal);
    return p;
}

Plan Plan::DepuisRangées(const std::vector<std::string>& rangées) {
    Plan p;
    for (int l = 1; l <= NbLignes && l <= static_cast<int>(rangées.size()); ++l) {
        const std::string& r = rangées[static_cast<std::size_t>(l - 1)];
        for (int c = 1; c <= NbColonnes && c <= static_cast<int>(r.size()); ++c) {
            const char ch = r[static_cast<std::size_t>(c - 1)];
            std::int16_t code = CodeBombe;
            for (const auto& g : GenresDeCases())
                if (g.caractère == ch) code = g.code;
            p.Poser(l, c, code);
        }
    }
    return p;
}

Plan Plan::Lire(const std::string& chemin) {
    // The game's reader, on a game that is never started: whatever it makes
    // of a file (a short row, a stray character), the editor shows the same.
    PlateformeVirtuelle plateforme(std::filesystem::path(chemin).parent_path().string());
    Jeu jeu(plateforme);
    jeu.FichierNiveau = chemin;
    jeu.LireFichier();
    Plan p;
    for (int l = 1; l <= NbLignes; ++l)
        for (int c = 1; c <= NbColonnes; ++c) {
            const std::int16_t code = jeu.Grille[l][c].Contenu;
            p.Poser(l, c,
                    code >= CodeBombe && code <= CodeSerrure ? code : std::int16_t{CodeBombe});
        }
    return p;
}

std::vector<ChangementDeCase> Plan::Peindre(int ligne, int colonne, std::int16_t code) {
    std::vector<ChangementDeCase> r;
    if (!Dedans(ligne, colonne) || code < CodeBombe || code > CodeSerrure) return r;
    if (Case(ligne, colonne) == code) return r;
    if (code == CodeJoueur)
        for (int l = 1; l <= NbLignes; ++l)
            for (int c = 1; c <= NbColonnes; ++c)
                if (Case(l, c) == CodeJoueur) {
                    r.push_back({l, c, CodeJoueur, CodeVide});
                    Poser(l, c, CodeVide);
                }
    r.push_back({ligne, colonne, Case(ligne, colonne), code});
    Poser(ligne, colonne, code);
    return r;
}

void Plan::Défaire(const std::vector<ChangementDeCase>& changements) {
    for (auto it = changements.rbegin(); it != changements.rend(); ++it)
        Poser(it->ligne, it->colonne, it->avant);
}

void Plan::Refaire(const std::vector<ChangementDeCase>& changements) {
    for (const auto& ch : changements) Poser(ch.ligne, ch.colonne, ch.après);
}

std::vector<std::string> Plan::Rangées() const {
    std::vector<std::string> r;
    for (const auto& rangée : cases_) {
        std::string s;
        for (std::int16_t code : rangée) s += CaractèreDeCode(code);
        r.push_back(s);
    }
    return r;
}

std::string Plan::Texte() const {
    std::string t;
    for (const auto& r : Rangées()) t += r + "\r\n";
    return t;
}

// The game's own safe writer: a file written whole beside the level, then
// put in its place; a failed save leaves the old file as it was.
void Plan::Écrire(const std::string& chemin) const {
    ÉcrivainTexte fichier(chemin);
    fichier.Écrire(Texte());
    fichier.Valider();
}

const std::vector<GenreDeCase>& GenresDeCases() {
    static const std::vector<GenreDeCase> genres = {
        {CodeBombe, '0', "Bombe"},    {CodeMetal, '1', "Métal"},   {CodeVide, '2', "Vide"},
        {CodeTerre, '3', "Terre"},    {CodeBrique, '4', "Brique"}, {CodeRaine, '5', "Raine"},
        {CodeRoche, '6', "Rocher"},   {CodeBoule, '7', "Boule"},   {CodeKabal, '8', "Kabal"},
        {CodeSektor, '9', "Sektor"},  {CodeJoueur, 'H', "Tovik"},  {CodeCle, 'C', "Clé"},
        {CodeSerrure, 'S', "Serrure"}};
    return genres;
}

} // namespace tovik
