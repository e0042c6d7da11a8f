/*
 * Brings UTF-8 text to NFC in three passes. First each character is decoded and fully decomposed:
 * Hangul by arithmetic, the rest recursively through the Décompositions table. Then each run of
 * combining marks is sorted by class. Last, characters are composed back onto the last starter.
 * Classe and DécompositionDe binary-search the generated tables, so those tables must stay sorted.
 * Composé builds its map of composable pairs once, on first use. Any invalid sequence makes
 * FormeNFC return its input unchanged.
 */
#include "platform/unicode.h"

#include "platform/lecture_fichier.h"
#include "platform/unicode_tables.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace tovik {

namespace {

using namespace unicode;

// Hangul syllables decompose and compose by arithmetic, not by table.
constexpr char32_t SBase = 0xAC00, LBase = 0x1100, VBase = 0x1161, TBase = 0x11A7;
// NCount is 21 × 28 = 588 syllables per leading consonant, and SCount is 19 × 588 = 11172
// syllables in all.
constexpr char32_t LCount = 19, VCount = 21, TCount = 28, NCount = VCount * TCount,
                   SCount = LCount * NCount;

// upper_bound finds the first range starting after c, so the one before it is the last range
// starting at or below c. A character inside no range is a starter, of class 0.
unsigned char Classe(char32_t c) {
    const auto* fin = ClassesCombinantes + NbClassesCombinantes;
    const auto* it =
        std::upper_bound(ClassesCombinantes, fin, c,
                         [](char32_t x, const ClasseCombinante& r) { return x < r.début; });
    if (it == ClassesCombinantes) return 0;
    --it;
    return c <= it->fin ? it->classe : 0;
}

const Décomposition* DécompositionDe(char32_t c) {
    const auto* fin = Décompositions + NbDécompositions;
    const auto* it = std::lower_bound(
        Décompositions, fin, c, [](const Décomposition& d, char32_t x) { return d.caractère < x; });
    return it != fin && it->caractère == c ? it : nullptr;
}

// The recursion matters because a decomposition's parts may decompose again. Hangul example:
// U+AC01 gives s = 1, then L = 0x1100 and V = 0x1161. Since 1 % 28 is 1, there is also T = 0x11A8.
void Décomposer(char32_t c, std::vector<char32_t>& sortie) {
    if (c >= SBase && c < SBase + SCount) {
        const char32_t s = c - SBase;
        sortie.push_back(LBase + s / NCount);
        sortie.push_back(VBase + (s % NCount) / TCount);
        if (s % TCount != 0) sortie.push_back(TBase + s % TCount);
        return;
    }
    if (const Décomposition* d = DécompositionDe(c)) {
        Décomposer(d->premier, sortie);
        if (d->second) Décomposer(d->second, sortie);
        return;
    }
    sortie.push_back(c);
}

// The composite of two characters, or 0.
char32_t Composé(char32_t a, char32_t b) {
    if (a >= LBase && a < LBase + LCount && b >= VBase && b < VBase + VCount)
        return SBase + ((a - LBase) * VCount + (b - VBase)) * TCount;
    // An LV syllable, with no final consonant (s % 28 == 0), takes a trailing consonant by adding
    // its index. b must be strictly above TBase, since index 0 means no consonant.
    if (a >= SBase && a < SBase + SCount && (a - SBase) % TCount == 0 && b > TBase &&
        b < TBase + TCount)
        return a + (b - TBase);
    // Only the entries marked composée enter the map. The local static is built once, and the
    // language makes that build thread-safe.
    static const std::map<std::pair<char32_t, char32_t>, char32_t> paires = [] {
        std::map<std::pair<char32_t, char32_t>, char32_t> m;
        for (std::size_t i = 0; i < NbDécompositions; ++i)
            if (Décompositions[i].composée)
                m[{Décompositions[i].premier, Décompositions[i].second}] =
                    Décompositions[i].caractère;
        return m;
    }();
    const auto it = paires.find({a, b});
    return it == paires.end() ? 0 : it->second;
}

// The masks strip the length bits of the lead byte and the 10 marker of each continuation byte.
// Example: 0xC3 0xA9 gives (0x03 << 6) | 0x29 = 0xE9, "é".
char32_t Décoder(const std::string& s, std::size_t i, std::size_t n) {
    const auto o = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    switch (n) {
    case 1:
        return o(0);
    case 2:
        return (char32_t{o(0)} & 0x1F) << 6 | (o(1) & 0x3F);
    case 3:
        return (char32_t{o(0)} & 0x0F) << 12 | (o(1) & 0x3F) << 6 | (o(2) & 0x3F);
    default:
        return (char32_t{o(0)} & 0x07) << 18 | (o(1) & 0x3F) << 12 | (o(2) & 0x3F) << 6 |
               (o(3) & 0x3F);
    }
}

// The inverse of Décoder. It is only given values already checked to be at most 0x10FFFF.
void Encoder(char32_t c, std::string& s) {
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

std::string FormeNFC(const std::string& texte) {
    // Plain ASCII is already in every form: most names stop here.
    if (std::all_of(texte.begin(), texte.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return texte;
    std::vector<char32_t> d;
    for (std::size_t i = 0; i < texte.size();) {
        const std::size_t n = LongueurUtf8(texte, i);
        // A length of 0 is taken as an invalid sequence.
        if (n == 0) return texte;
        const char32_t c = Décoder(texte, i, n);
        // Overlong forms, surrogates and values past Unicode are no UTF-8.
        if ((n == 2 && c < 0x80) || (n == 3 && c < 0x800) || (n == 4 && c < 0x10000) ||
            (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
            return texte;
        Décomposer(c, d);
        i += n;
    }
    // Canonical order: each run of combining marks sorted by class, stably.
    for (std::size_t i = 0; i < d.size();) {
        // Starters split the runs. The sort is stable, so marks of equal class keep their order.
        if (Classe(d[i]) == 0) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < d.size() && Classe(d[j]) != 0) ++j;
        std::stable_sort(d.begin() + static_cast<std::ptrdiff_t>(i),
                         d.begin() + static_cast<std::ptrdiff_t>(j),
                         [](char32_t a, char32_t b) { return Classe(a) < Classe(b); });
        i = j;
    }
    // Composition: a character joins the last starter when nothing between
    // them blocks it (a starter, or a mark of the same class or higher).
    // A text that begins with a mark has no starter before it.
    std::vector<char32_t> r;
    if (d.empty()) return texte;
    std::size_t départ = 0;
    r.push_back(d[0]);
    // A first character that is a mark gets 256, above any class a byte can hold. The test below
    // then never lets anything compose onto it.
    int dernièreClasse = Classe(d[0]) == 0 ? 0 : 256;
    for (std::size_t i = 1; i < d.size(); ++i) {
        const char32_t c = d[i];
        const int classe = Classe(c);
        const char32_t k = Composé(r[départ], c);
        // dernièreClasse is the class of the last character kept after the starter; characters
        // that composed are not kept. If it is 0, c touches the starter. A lower class means no
        // mark blocks it. Example: "e" then U+0301 (class 230) composes into "é" while
        // dernièreClasse is 0.
        if (k && (dernièreClasse < classe || dernièreClasse == 0)) {
            r[départ] = k;
            continue;
        }
        // A starter that did not compose becomes the new target. A starter only composes with
        // another (Hangul L + V) when nothing lies between them.
        if (classe == 0) départ = r.size();
        dernièreClasse = classe;
        r.push_back(c);
    }
    std::string s;
    for (const char32_t c : r) Encoder(c, s);
    return s;
}

} // namespace tovik
