/*
 * Checks FormeNFC against a table of texts and the composed form each must give, built as a
 * parameterized test with one named case per row. Each case is checked twice: the input must give
 * the expected text, and the expected text must come back unchanged. The rows cover plain ASCII,
 * combining marks, canonical reordering, blocked marks, composition exclusions, singletons,
 * Hangul, a leading mark, bytes that are not valid UTF-8 and the empty string.
 */
#include "platform/unicode.h"
#include "tests/banc.h"

#include <gtest/gtest.h>

namespace tovik::test {
namespace {

// One row of the table: nom becomes the case's test name through NomDeCas, texte is fed to
// FormeNFC, and attendu is what it must return.
struct CasNFC {
    const char* nom;
    std::string texte, attendu;
};

class FormeC : public ::testing::TestWithParam<CasNFC> {};

TEST_P(FormeC, ComposeCommeUnicode) {
    const auto& cas = GetParam();
    EXPECT_EQ(FormeNFC(cas.texte), cas.attendu);
    // Already in form C, a text stays as it is.
    EXPECT_EQ(FormeNFC(cas.attendu), cas.attendu);
}

INSTANTIATE_TEST_SUITE_P(
    Unicode, FormeC,
    ::testing::Values(
        CasNFC{"Ascii", "Zoe, Jr", "Zoe, Jr"},
        CasNFC{"AccentCombinant", "Zoe\xCC\x81", "Zo\xC3\xA9"},
        CasNFC{"DéjàComposé", "Zo\xC3\xA9", "Zo\xC3\xA9"},
        CasNFC{"DeuxAccents", "e\xCC\x82\xCC\x81", "\xE1\xBA\xBF"},            // ế
        CasNFC{"OrdreCanonique", "a\xCC\x81\xCC\xA3", "\xE1\xBA\xA1\xCC\x81"}, // ạ́
        CasNFC{"MarquesBloquées", "a\xCC\x81\xCC\x81", "\xC3\xA1\xCC\x81"},
        CasNFC{"ExclusionDeComposition", "\xE0\xA5\x98", "\xE0\xA4\x95\xE0\xA4\xBC"}, // क़
        CasNFC{"Singleton", "\xE2\x84\xAB", "\xC3\x85"},                              // Å
        CasNFC{"Hangul", "\xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB", "\xED\x95\x9C"},     // 한
        CasNFC{"MarqueEnTête",
               "\xCC\x81"
               "e",
               "\xCC\x81"
               "e"},
        CasNFC{"PasUtf8", "Zoe\xCC\xFF", "Zoe\xCC\xFF"}, CasNFC{"Vide", "", ""}),
    [](const auto& info) { return NomDeCas(info.param.nom); });

} // namespace
} // namespace tovik::test
