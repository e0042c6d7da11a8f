// Reading the game's files on disk: a regular file within a size limit, and
// the UTF-8 characters of a text.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tovik {

// What a reader does with the part of a file past its limit.
enum class AuDelà {
    Couper,  // never read: only the start of the file counts
    Refuser, // the file is refused (ErreurFichier TropGrand)
};

struct Limite {
    std::size_t octets;
    AuDelà auDelà;
};

// The length in bytes of the UTF-8 character that starts at s[i], or 0 when
// the bytes there are not one (a stray byte, a cut or overlong start).
std::size_t LongueurUtf8(const std::string& s, std::size_t i);

// Splits a text into its characters: one UTF-8 sequence is one character,
// and a byte that starts none is a character of its own. valide, when given,
// tells whether the whole text was UTF-8.
std::vector<std::string> CaractèresUtf8(const std::string& s, bool* valide = nullptr);

// The text as a message can show it: each byte that starts no UTF-8
// character becomes U+FFFD (a file name of another system's encoding).
std::string TexteLisible(const std::string& s);

// "64 Ko", "1 Mo": a size as the messages say it.
std::string TailleLisible(std::size_t octets);

// Reads a regular file, following symbolic links, and only a regular file:
// a folder, a FIFO, a device or a socket is refused before anything waits on
// it. Throws ErreurFichier: Introuvable (nothing there), Interdit (no right to
// read it), PasUnFichier (with what it is, in French), TropGrand (past the
// limit, when refused), Illisible (anything else, with the system's cause).
std::string LireFichierOrdinaire(const std::string& chemin, Limite limite);

// The same checks, for a reader that looks only at the start of the file:
// returns at most `début` bytes; the limit still applies to the whole size.
std::string LireDébutFichierOrdinaire(const std::string& chemin, std::size_t début, Limite limite);

// Throws ErreurFichier (PasUnFichier, with what it is) when something other
// than a regular file stands at chemin; nothing there is no error.
void RefuserSiPasUnFichier(const std::string& chemin);

} // namespace tovik
