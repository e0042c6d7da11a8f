// The layout checker's reading of a file's characters: which bytes are
// UTF-8 text, and how an unknown character is written in its line, for the
// characters a level file may hold by mistake (a byte order mark, a
// non-breaking space, a tab).
#include "levels/verification.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tovik::test {
namespace {

// A playable level whose row 5, column 6 is the given bytes.
std::string AvecCase(const std::string& octets) {
    std::string r;
    for (int l = 1; l <= 12; ++l) {
        std::string rangée =
            l == 1 || l >= 11 ? std::string(18, '1') : "1" + std::string(16, '2') + "1";
        if (l == 2) rangée[1] = 'H';
        if (l == 10) rangée[8] = '7';
        if (l == 11) rangée[8] = '5';
        if (l == 5) rangée.replace(5, 1, octets);
        r += rangée + "\r\n";
    }
    return r;
}

TEST(Verification, NiveauDeBase) { EXPECT_TRUE(VérifierFichier(AvecCase("2")).empty()); }

// Each character, and the line that names it: printable ones as they are,
// invisible ones by their code.
TEST(Verification, CaractèreInconnuNommé) {
    const struct {
        std::string octets, nom;
    } cas[] = {
        {"h", "'h'"},
        {" ", "' '"},
        {"'", "\"'\""},
        {"\"", "'\"'"},
        {"\\", "'\\\\'"},
        {"\t", "'\\t'"},
        {"\r", "'\\r'"},
        {std::string(1, '\0'), "'\\x00'"},
        {"\x1b", "'\\x1b'"},
        {"\x7f", "'\\x7f'"},
        {"\xc2\x80", "'\\x80'"},                    // U+0080, a control
        {"\xc2\xa0", "'\\xa0'"},                    // no-break space
        {"\xc2\xad", "'\\xad'"},                    // soft hyphen
        {"\xc2\xa1", "'\xc2\xa1'"},                 // ¡
        {"\xc3\xa9", "'\xc3\xa9'"},                 // é
        {"\xcc\x81", "'\xcc\x81'"},                 // a combining accent, printable
        {"\xe2\x80\x8b", "'\\u200b'"},              // zero-width space
        {"\xe2\x80\xa8", "'\\u2028'"},              // line separator
        {"\xe3\x80\x80", "'\\u3000'"},              // ideographic space
        {"\xee\x80\x80", "'\\ue000'"},              // private use
        {"\xef\xbb\xbf", "'\\ufeff'"},              // byte order mark
        {"\xef\xb7\x90", "'\\ufdd0'"},              // a noncharacter
        {"\xef\xbf\xbe", "'\\ufffe'"},              // a noncharacter
        {"\xef\xbf\xbd", "'\xef\xbf\xbd'"},         // the replacement character
        {"\xf0\x9f\x98\x80", "'\xf0\x9f\x98\x80'"}, // an emoji
        {"\xf3\xa0\x80\x81", "'\\U000e0001'"},      // a tag
        {"\xf4\x8f\xbf\xbf", "'\\U0010ffff'"},      // the last code point
    };
    for (const auto& c : cas) {
        const auto constats = VérifierFichier(AvecCase(c.octets));
        std::vector<std::string> lignes;
        for (const Constat& k : constats) lignes.push_back(TexteAnglais(k));
        EXPECT_EQ(lignes, std::vector<std::string>{"row 5, column 6: unknown character " + c.nom +
                                                   " (read as a bomb)"})
            << c.nom;
    }
}

// Bytes a strict UTF-8 reader refuses: the file is not text, and nothing
// else is said of it.
TEST(Verification, PasUtf8) {
    const std::string cas[] = {
        "\xe9",             // Latin-1 é
        "\x80",             // a continuation byte alone
        "\xe2\x82",         // a character cut short
        "\xc0\xaf",         // '/' in two bytes
        "\xc1\xbf",         // U+007F in two bytes
        "\xe0\x80\xaf",     // '/' in three bytes
        "\xe0\x9f\xbf",     // U+07FF in three bytes
        "\xf0\x8f\xbf\xbf", // U+FFFF in four bytes
        "\xed\xa0\x80",     // a surrogate
        "\xed\xbf\xbf",     // a surrogate
        "\xf4\x90\x80\x80", // past U+10FFFF
        "\xf8\x88\x80\x80\x80",
    };
    for (const std::string& o : cas) {
        const auto constats = VérifierFichier(AvecCase(o));
        ASSERT_EQ(constats.size(), 1u) << testing::PrintToString(o);
        EXPECT_EQ(constats[0].règle, Constat::Règle::PasUtf8);
        EXPECT_EQ(TexteAnglais(constats[0]), "the file is not UTF-8 text");
    }
    // The shortest forms at each length's edge are text.
    for (const std::string o :
         {"\xc2\x80", "\xe0\xa0\x80", "\xed\x9f\xbf", "\xee\x80\x80", "\xf0\x90\x80\x80"}) {
        const auto constats = VérifierFichier(AvecCase(o));
        ASSERT_EQ(constats.size(), 1u) << testing::PrintToString(o);
        EXPECT_EQ(constats[0].règle, Constat::Règle::CaractèreInconnu);
        EXPECT_EQ(constats[0].caractère, o);
    }
}

} // namespace
} // namespace tovik::test
