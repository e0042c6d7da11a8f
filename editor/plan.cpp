/*
 * Holds the editor's grid of cell codes and converts it to and from the game's own forms: the
 * game's reader fills it, a Cliché carries it to the engine, and Texte feeds the game's whole-file
 * writer. Peindre changes cells and returns what it changed; Défaire walks that list backwards and
 * Refaire forwards, so an undo history built from Peindre's results restores each cell exactly.
 * GenresDeCases builds the palette table once, in code order.
 */
#include "editor/plan.h"

#include "engine/jeu.h"
#include "platform/ecriture_sure.h"
#include "platform/erreurs.h"

#include <iterator>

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
    // Rows past the twelfth and characters past the eighteenth are ignored; a short row or a
    // missing row leaves its cells as the constructor set them, empty.
    for (int l = 1; l <= NbLignes && l <= static_cast<int>(rangées.size()); ++l) {
        const std::string& r = rangées[static_cast<std::size_t>(l - 1)];
        for (int c = 1; c <= NbColonnes && c <= static_cast<int>(r.size()); ++c)
            p.Poser(l, c, CodeDeCaractère(std::string(1, r[static_cast<std::size_t>(c - 1)])));
    }
    return p;
}

Plan Plan::Lire(const std::string& chemin) {
    // The game's reader: whatever it makes of a file (a short row, a stray
    // character), the editor shows the same.
    const Cliché lu = Cliché::DepuisFichier(chemin);
    Plan p;
    for (int l = 1; l <= NbLignes; ++l)
        for (int c = 1; c <= NbColonnes; ++c) p.Poser(l, c, lu.Case(l, c));
    return p;
}

Cliché Plan::EnCliché() const {
    Cliché c;
    for (int l = 1; l <= NbLignes; ++l)
        for (int k = 1; k <= NbColonnes; ++k) {
            c.Poser(l, k, Case(l, k));
            // Balls are counted while the cells are copied: a plan with three CodeBoule cells
            // gives a board with boules raised by three.
            if (Case(l, k) == CodeBoule) ++c.boules;
        }
    return c;
}

std::vector<ChangementDeCase> Plan::Peindre(int ligne, int colonne, std::int16_t code) {
    std::vector<ChangementDeCase> r;
    // An unknown code is refused like a cell off the board: an empty result means nothing changed,
    // so there is no undo step to record.
    if (!Dedans(ligne, colonne) || code < CodeBombe || code > CodeSerrure) return r;
    if (Case(ligne, colonne) == code) return r;
    // Tovik's old cell is cleared and recorded before the new cell, so Défaire restores the new
    // cell first and then puts him back. Example: Tovik at (2,3) painted at (5,5) gives {(2,3)
    // Tovik→empty, (5,5) old→Tovik}.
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
    // Going backwards undoes later changes first, so a list that joins several Peindre results
    // ends with each cell at its earliest avant.
    for (auto it = changements.rbegin(); it != changements.rend(); ++it)
        Poser(it->ligne, it->colonne, it->avant);
}

void Plan::Refaire(const std::vector<ChangementDeCase>& changements) {
    for (const auto& ch : changements) Poser(ch.ligne, ch.colonne, ch.après);
}

std::vector<std::string> Plan::Rangées() const { return EnCliché().Rangées(); }

std::string Plan::Texte() const {
    std::string t;
    // Every row ends with CR LF, the last one too.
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
    static const std::vector<GenreDeCase> genres = [] {
        static const char* const noms[] = {"Bombe", "Métal",  "Vide",   "Terre", "Brique",
                                           "Raine", "Rocher", "Boule",  "Kabal", "Sektor",
                                           "Tovik", "Clé",    "Serrure"};
        // Ties the name table to the code range: a code added without a name stops the build.
        static_assert(std::size(noms) == CodeSerrure + 1);
        std::vector<GenreDeCase> g;
        for (std::int16_t code = 0; code <= CodeSerrure; ++code)
            g.push_back({code, CaractèreDeCode(code), noms[code]});
        return g;
    }();
    return genres;
}

} // namespace tovik
