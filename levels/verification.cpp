/*
 * Checks a level's bytes against the layout rules, returns every finding as a Constat, and words
 * each one in English or French. VérifierFichier splits the bytes into rows at LF and decodes each
 * row into UTF-8 characters. It then checks the row count, the CR LF endings, the row lengths and
 * the alphabet, and hands the rows to RèglesDesCases for the cell rules. VérifierPlan feeds an
 * editor board straight to RèglesDesCases. Rows are lists of one-character strings, so a
 * multi-byte character takes a single column.
 */
#include "levels/verification.h"

#include "engine/jeu.h"
#include "platform/lecture_fichier.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

namespace tovik {
namespace {

using Règle = Constat::Règle;

// Only a one-byte character can be in the alphabet; any multi-byte character is unknown.
bool DansAlphabet(const std::string& c) {
    return c.size() == 1 && std::string(AlphabetNiveau).find(c[0]) != std::string::npos;
}

// The characters shown by their code in a problem's line: the controls, the
// format characters (U+FEFF, the byte order mark some editors put first), the
// separators and spaces but ' ', the private use areas and the surrogates;
// the noncharacters are tested apart. A character no version of Unicode has
// assigned yet is shown as it is.
constexpr std::pair<char32_t, char32_t> Invisibles[] = {
    {0x0, 0x1F},        {0x7F, 0xA0},       {0xAD, 0xAD},       {0x600, 0x605},
    {0x61C, 0x61C},     {0x6DD, 0x6DD},     {0x70F, 0x70F},     {0x890, 0x891},
    {0x8E2, 0x8E2},     {0x1680, 0x1680},   {0x180E, 0x180E},   {0x2000, 0x200F},
    {0x2028, 0x202F},   {0x205F, 0x2064},   {0x2066, 0x206F},   {0x3000, 0x3000},
    {0xD800, 0xF8FF},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x13438}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
    {0xE0001, 0xE0001}, {0xE0020, 0xE007F}, {0xF0000, 0xFFFFD}, {0x100000, 0x10FFFD},
};

bool Invisible(char32_t u) {
    // (u & 0xFFFE) == 0xFFFE catches the last two code points of every plane (U+FFFE, U+FFFF,
    // U+1FFFE and so on); FDD0..FDEF are the other noncharacters.
    if ((u & 0xFFFE) == 0xFFFE || (u >= 0xFDD0 && u <= 0xFDEF)) return true;
    return std::any_of(std::begin(Invisibles), std::end(Invisibles),
                       [u](const auto& p) { return u >= p.first && u <= p.second; });
}

// The code point of one well-formed UTF-8 character.
char32_t Point(const std::string& c) {
    // Drops the length bits of the lead byte and takes six bits from each continuation byte; for
    // example "é", C3 A9, gives (0x03 << 6) | 0x29 = 0xE9. Callers check the size before calling.
    const auto o = [&c](std::size_t i) { return static_cast<unsigned char>(c[i]); };
    switch (c.size()) {
    case 1:
        return o(0);
    case 2:
        return (o(0) & 0x1Fu) << 6 | (o(1) & 0x3Fu);
    case 3:
        return (o(0) & 0x0Fu) << 12 | (o(1) & 0x3Fu) << 6 | (o(2) & 0x3Fu);
    default:
        return (o(0) & 0x07u) << 18 | (o(1) & 0x3Fu) << 12 | (o(2) & 0x3Fu) << 6 | (o(3) & 0x3Fu);
    }
}

// Whether a character split by CaractèresUtf8 is one a strict UTF-8 reader
// takes: the shortest form of a code point of Unicode, not a surrogate.
bool Utf8Strict(const std::string& c) {
    // A single byte is only taken below 0x80, so a lone lead or continuation byte is rejected.
    if (c.empty() || c.size() > 4) return false;
    if (c.size() == 1) return static_cast<unsigned char>(c[0]) < 0x80;
    const char32_t u = Point(c);
    // Each length has a floor below which a shorter form exists; for example C0 80 decodes to 0,
    // under 0x80, and is rejected as overlong.
    const char32_t plancher = c.size() == 2 ? 0x80 : c.size() == 3 ? 0x800 : 0x10000;
    return u >= plancher && u <= 0x10FFFF && !(u >= 0xD800 && u <= 0xDFFF);
}

// An unknown character between quotes, as the checker's lines have always
// written it (as Python writes a one-character string): an invisible one by
// its code, \xhh, \uhhhh or \Uhhhhhhhh.
std::string Repr(const std::string& c) {
    // Empty or longer than four bytes: quoted as it is, without decoding.
    if (c.empty() || c.size() > 4) return "'" + c + "'";
    const char32_t u = Point(c);
    switch (u) {
    // A single quote goes between double quotes, as Python writes it; backslash, tab, LF and CR
    // get their short escapes before the invisible test.
    case '\'':
        return "\"'\"";
    case '\\':
        return "'\\\\'";
    case '\t':
        return "'\\t'";
    case '\n':
        return "'\\n'";
    case '\r':
        return "'\\r'";
    default:
        break;
    }
    // Visible characters, non-ASCII ones too, are shown raw.
    if (!Invisible(u)) return "'" + c + "'";
    char b[16];
    const unsigned v = static_cast<unsigned>(u);
    if (u < 0x100)
        std::snprintf(b, sizeof b, "'\\x%02x'", v);
    else if (u < 0x10000)
        std::snprintf(b, sizeof b, "'\\u%04x'", v);
    else
        std::snprintf(b, sizeof b, "'\\U%08x'", v);
    return b;
}

const char* NomAnglais(const std::string& c) {
    // Reached for the characters ObjetEnBas and ObjetSurBombe carry; C, the only other one those
    // rules report, falls to the default.
    return c == "0" ? "a bomb" : c == "6" ? "a rock" : c == "7" ? "a ball" : "a key";
}
const char* NomFrançais(const std::string& c) {
    return c == "0" ? "une bombe" : c == "6" ? "un rocher" : c == "7" ? "une boule" : "une clé";
}

// The rules of the cells, on rows split into characters (rows may be of
// any number and length: a broken file is checked as far as it goes).
std::vector<Constat> RèglesDesCases(const std::vector<std::vector<std::string>>& rangées) {
    std::vector<Constat> r;
    // A map keyed by (row, column) from 1 visits cells in reading order and finds the cell below
    // by lookup, even when rows differ in length.
    std::map<std::pair<int, int>, std::string> cases;
    int joueurs = 0, ennemis = 0, boules = 0, raines = 0;
    for (std::size_t l = 0; l < rangées.size(); ++l)
        for (std::size_t c = 0; c < rangées[l].size(); ++c) {
            const std::string& ch = rangées[l][c];
            cases[{static_cast<int>(l) + 1, static_cast<int>(c) + 1}] = ch;
            joueurs += ch == "H";
            // 8 and 9 are counted together against MaxEnnemis.
            ennemis += ch == "8" || ch == "9";
            boules += ch == "7";
            raines += ch == "5";
        }
    // No H and several H each give one Constat; only the second carries the count.
    if (joueurs == 0)
        r.push_back({Règle::SansJoueur});
    else if (joueurs > 1)
        r.push_back({Règle::PlusieursJoueurs, 0, 0, joueurs});
    if (ennemis > MaxEnnemis) r.push_back({Règle::TropDEnnemis, 0, 0, ennemis});
    if (boules == 0) r.push_back({Règle::SansBoule});
    if (raines == 0) r.push_back({Règle::SansRaine});
    for (const auto& [où, ch] : cases) {
        const auto [l, c] = où;
        // The bottom row is NbLignes itself, so in a file with fewer rows no cell is in it.
        if (l == 1 && ch == "5") r.push_back({Règle::RaineEnHaut, l, c});
        if (l == NbLignes && (ch == "0" || ch == "6" || ch == "7" || ch == "C"))
            r.push_back({Règle::ObjetEnBas, l, c, 0, ch});
        if (ch == "6" || ch == "7" || ch == "C") {
            const auto dessous = cases.find({l + 1, c});
            // A missing cell below, past a short row or under the last row, is no bomb.
            if (dessous != cases.end() && dessous->second == "0")
                r.push_back({Règle::ObjetSurBombe, l, c, 0, ch});
        }
    }
    return r;
}

} // namespace

std::vector<Constat> VérifierFichier(const std::string& octets) {
    std::vector<Constat> r;
    std::vector<std::string> lignes;
    // Splits at every LF and keeps the piece after the last one: "a\nb\n" gives "a", "b" and "",
    // and empty bytes give one empty line, so lignes is never empty.
    for (std::size_t début = 0;;) {
        const std::size_t fin = octets.find('\n', début);
        lignes.push_back(
            octets.substr(début, fin == std::string::npos ? std::string::npos : fin - début));
        if (fin == std::string::npos) break;
        début = fin + 1;
    }
    std::vector<std::vector<std::string>> rangées;
    for (const std::string& l : lignes) {
        bool utf8 = true;
        std::vector<std::string> cs = CaractèresUtf8(l, &utf8);
        // A single row that is not strict UTF-8 replaces every other finding with one PasUtf8.
        if (!utf8 || !std::all_of(cs.begin(), cs.end(), Utf8Strict)) return {{Règle::PasUtf8}};
        rangées.push_back(std::move(cs));
    }
    // An empty last piece means the file ended with a line end; it is dropped rather than counted
    // as a row.
    const bool terminé = rangées.back().empty();
    if (terminé) rangées.pop_back();
    if (static_cast<int>(rangées.size()) != NbLignes)
        r.push_back({Règle::NombreDeLignes, 0, 0, static_cast<int>(rangées.size())});
    for (std::size_t i = 0; i < rangées.size(); ++i) {
        auto& rangée = rangées[i];
        const int n = static_cast<int>(i) + 1;
        // The CR before the LF is removed; the last row counts as ended only when the file ended
        // with LF, so a final row stopping at CR alone is reported. Otherwise FinDeLigne is
        // reported and every trailing CR is stripped, so none counts in the length or as unknown.
        if (!rangée.empty() && rangée.back() == "\r" && (terminé || i + 1 < rangées.size())) {
            rangée.pop_back();
        } else {
            r.push_back({Règle::FinDeLigne, n});
            while (!rangée.empty() && rangée.back() == "\r") rangée.pop_back();
        }
        // The length is counted in characters, not bytes.
        if (static_cast<int>(rangée.size()) != NbColonnes)
            r.push_back({Règle::LongueurDeLigne, n, 0, static_cast<int>(rangée.size())});
        for (std::size_t c = 0; c < rangée.size(); ++c)
            if (!DansAlphabet(rangée[c]))
                r.push_back({Règle::CaractèreInconnu, n, static_cast<int>(c) + 1, 0, rangée[c]});
    }
    // The cell rules run even on a malformed layout and come after every form finding, in the
    // checker's line order.
    for (Constat& c : RèglesDesCases(rangées)) r.push_back(std::move(c));
    return r;
}

// Splits each row byte by byte into cells.
std::vector<Constat> VérifierPlan(const std::vector<std::string>& plan) {
    std::vector<std::vector<std::string>> rangées;
    for (const std::string& l : plan) {
        std::vector<std::string> cs;
        for (char c : l) cs.emplace_back(1, c);
        rangées.push_back(std::move(cs));
    }
    return RèglesDesCases(rangées);
}

// Each case reads only the fields its rule fills; the others are still formatted, as 0.
std::string TexteAnglais(const Constat& c) {
    const std::string l = std::to_string(c.ligne), col = std::to_string(c.colonne),
                      v = std::to_string(c.valeur);
    switch (c.règle) {
    case Règle::PasUtf8:
        return "the file is not UTF-8 text";
    case Règle::NombreDeLignes:
        return v + " rows instead of 12";
    case Règle::FinDeLigne:
        return "row " + l + " is not ended by CR LF";
    case Règle::LongueurDeLigne:
        return "row " + l + " has " + v + " characters instead of 18";
    case Règle::CaractèreInconnu:
        return "row " + l + ", column " + col + ": unknown character " + Repr(c.caractère) +
               " (read as a bomb)";
    case Règle::SansJoueur:
        return "no player (H)";
    case Règle::PlusieursJoueurs:
        return v + " players (H) instead of one";
    case Règle::TropDEnnemis:
        return v + " enemies (Kabal and Sektor) instead of at most " + std::to_string(MaxEnnemis);
    case Règle::SansBoule:
        return "no ball (7)";
    case Règle::SansRaine:
        return "no Raine (5)";
    case Règle::RaineEnHaut:
        return "row 1, column " + col + ": a Raine in the top row";
    case Règle::ObjetEnBas:
        return "row 12, column " + col + ": " + NomAnglais(c.caractère) + " in the bottom row";
    case Règle::ObjetSurBombe:
        return "row " + l + ", column " + col + ": " + NomAnglais(c.caractère) +
               " resting on a bomb";
    }
    // Reached only for a value outside the enum; it gives an empty line.
    return {};
}

std::string TexteFrançais(const Constat& c) {
    const std::string l = std::to_string(c.ligne), col = std::to_string(c.colonne),
                      v = std::to_string(c.valeur);
    const std::string où = "ligne " + l + ", colonne " + col + " : ";
    switch (c.règle) {
    case Règle::PasUtf8:
        return "le fichier n'est pas du texte UTF-8";
    case Règle::NombreDeLignes:
        return v + " lignes au lieu de 12";
    case Règle::FinDeLigne:
        return "la ligne " + l + " ne finit pas par CR LF";
    case Règle::LongueurDeLigne:
        return "la ligne " + l + " a " + v + " caractères au lieu de 18";
    case Règle::CaractèreInconnu:
        // Unlike the English line, this one shows the character raw, not through Repr.
        return où + "caractère inconnu « " + c.caractère + " » (lu comme une bombe)";
    case Règle::SansJoueur:
        return "pas de Tovik (H)";
    case Règle::PlusieursJoueurs:
        return v + " Tovik (H) au lieu d'un seul";
    case Règle::TropDEnnemis:
        return v + " ennemis (Kabal et Sektor) : au plus " + std::to_string(MaxEnnemis);
    case Règle::SansBoule:
        return "pas de boule (7) : rien à donner à Raine";
    case Règle::SansRaine:
        return "pas de Raine (5) : le niveau ne peut pas être gagné";
    case Règle::RaineEnHaut:
        return "ligne 1, colonne " + col +
               " : Raine sur la première ligne, personne ne peut se tenir au-dessus";
    case Règle::ObjetEnBas:
        return "ligne 12, colonne " + col + " : " + NomFrançais(c.caractère) +
               " sur la dernière ligne";
    case Règle::ObjetSurBombe:
        return où + NomFrançais(c.caractère) +
               " posé sur une bombe : elle saute dès la première chute du niveau";
    }
    return {};
}

} // namespace tovik
