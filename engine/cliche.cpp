// The board's snapshot, and the one table of cell codes and characters.
#include "engine/cliche.h"

#include "engine/jeu.h"
#include "platform/champs.h"
#include "platform/lecture_fichier.h"

namespace tovik {

char CaractèreDeCode(int code) {
    static_assert(sizeof AlphabetNiveau == CodeSerrure + 2);
    return code >= 0 && code <= CodeSerrure ? AlphabetNiveau[code] : '?';
}

std::int16_t CodeDeCaractère(const std::string& caractère) {
    if (caractère.size() != 1) return CodeBombe;
    for (std::int16_t code = 0; code <= CodeSerrure; ++code)
        if (AlphabetNiveau[code] == caractère[0]) return code;
    return CodeBombe;
}

std::array<std::int16_t, NbColonnes> LireRangéeDeNiveau(LecteurChamps& fichier) {
    // One UTF-8 sequence is one character: an accented letter stands on one
    // cell (a bomb) like any other unknown letter.
    const std::vector<std::string> rangée = CaractèresUtf8(fichier.LireChamp());
    std::array<std::int16_t, NbColonnes> codes{};
    for (std::size_t i = 0; i < codes.size(); ++i)
        codes[i] = CodeDeCaractère(i < rangée.size() ? rangée[i] : std::string());
    return codes;
}

std::vector<std::string> Cliché::Rangées() const {
    std::vector<std::string> r;
    for (int l = 1; l <= NbLignes; ++l) {
        std::string rangée;
        for (int c = 1; c <= NbColonnes; ++c) rangée += CaractèreDeCode(Case(l, c));
        r.push_back(rangée);
    }
    return r;
}

namespace {

Cliché Lire(LecteurChamps& fichier) {
    Cliché cliché;
    for (int l = 1; l <= NbLignes; ++l) {
        const auto rangée = LireRangéeDeNiveau(fichier);
        for (int c = 1; c <= NbColonnes; ++c) {
            const std::int16_t code = rangée[static_cast<std::size_t>(c - 1)];
            cliché.Poser(l, c, code);
            if (code == CodeBoule) ++cliché.boules;
        }
    }
    return cliché;
}

} // namespace

Cliché Cliché::DepuisTexte(const std::string& texte, const std::string& nom) {
    LecteurChamps fichier = LecteurChamps::DepuisTexte(texte.substr(0, TailleMaxNiveau), nom);
    return Lire(fichier);
}

Cliché Cliché::DepuisFichier(const std::string& chemin) {
    LecteurChamps fichier(chemin, {TailleMaxNiveau, AuDelà::Couper});
    return Lire(fichier);
}

Cliché Jeu::Prendre() const {
    Cliché cliché;
    for (int l = 1; l <= NbLignes; ++l)
        for (int c = 1; c <= NbColonnes; ++c) {
            const CaseGrille& cell = Grille[l][c];
            cliché.Poser(l, c, cell.Contenu);
            if (cell.Contenu == CodeBombe && DsnMobile.Existe(cell.IndexMobile) &&
                DsnMobile(cell.IndexMobile).Tag() == TagArmée)
                cliché.Armer(l, c);
        }
    cliché.boules = NbBoules;
    cliché.chute = ChuteEnCours;
    return cliché;
}

void Jeu::Restaurer(const Cliché& cliché) {
    for (int l = 1; l <= NbLignes; ++l)
        for (int c = 1; c <= NbColonnes; ++c) Grille[l][c] = CaseGrille{cliché.Case(l, c), 0, 0};
    // Drawn as a level is drawn, then what the drawing does not know put
    // back: the count of balls, the armed bombs, the memory of a fall.
    DsnTovik.SetPicture(nullptr);
    ViderCanevas();
    NbBoules = 0;
    Afficher();
    NbBoules = cliché.boules;
    for (int l = 1; l <= NbLignes; ++l)
        for (int c = 1; c <= NbColonnes; ++c)
            if (cliché.Armée(l, c)) DsnMobile(Grille[l][c].IndexMobile).SetTag(TagArmée);
    ChuteEnCours = cliché.chute;
    // Another board: what was proved of the one before does not hold here.
    impasse_.reset();
    NoterRaine();
}

} // namespace tovik
