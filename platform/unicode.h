// Texts compared as a reader sees them: "é" typed as one character or as
// "e" followed by a combining accent is the same letter.
#pragma once

#include <string>

namespace tovik {

// The UTF-8 text in Unicode normalisation form C: every character fully
// decomposed, its combining marks put in their canonical order, then
// composed again wherever Unicode composes. A text that is not UTF-8 is
// given back as it is.
std::string FormeNFC(const std::string& texte);

} // namespace tovik
