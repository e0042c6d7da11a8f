// The Unicode data behind FormeNFC (unicode.h), generated from the Unicode
// database by tools/text/generate_unicode_tables.py.
#pragma once

#include <cstddef>

namespace tovik::unicode {

// Characters début..fin have this canonical combining class (never 0).
struct ClasseCombinante {
    char32_t début, fin;
    unsigned char classe;
};
extern const ClasseCombinante ClassesCombinantes[];
extern const std::size_t NbClassesCombinantes;

// A character's canonical decomposition into one character (second == 0)
// or two; composée: NFC composes the two back into it.
struct Décomposition {
    char32_t caractère, premier, second;
    bool composée;
};
// In the order of the characters.
extern const Décomposition Décompositions[];
extern const std::size_t NbDécompositions;

} // namespace tovik::unicode
