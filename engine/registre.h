// The roster file as text: its records, where each stands, and the same
// text with one player's record changed. A save changes that one record and
// keeps every other byte of the file, so that records the game cannot
// understand, blank lines and the records of other games all survive it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tovik {

// The roster is refused past this size: a hundred players fit in a few
// kilobytes, so a larger file is not one the game wrote.
inline constexpr std::size_t TailleMaxRegistre = 1024 * 1024;

struct FicheRegistre {
    std::string nom, niveau;
    std::size_t début = 0, fin = 0; // [début, fin) in the text, line end included
    bool complète = true;           // false: the file ends before its level line
};

struct Registre {
    std::string texte;
    // Every record, in file order. A record whose name is empty is kept in
    // the text but is no player (see Joueurs).
    std::vector<FicheRegistre> fiches;
    // The text ends inside an unclosed double quote, or in the middle of a
    // line: what is added must first close them.
    bool guillemetOuvert = false;
    bool ligneOuverte = false;

    // The records that are players: those with a name.
    std::vector<const FicheRegistre*> Joueurs() const;
    // The first record of a player, or nullptr. Names are compared in
    // Unicode form C: "Zoé" is one player however its accent was typed.
    const FicheRegistre* Trouver(const std::string& nom) const;
};

// Reads a roster's text. Blank lines are no record; a record is a name field
// then the level field that follows it.
Registre LireRegistre(std::string texte);

// The same player: the names compared in Unicode form C.
bool MêmeJoueur(const std::string& a, const std::string& b);

// A typed or pasted name as the game shows and records it: its lines joined
// by a space (a field of the file holds one line), the other control
// characters made spaces, a double quote (which a field cannot hold) made an
// apostrophe. The title and the roster then say the same name.
std::string NomPropre(const std::string& saisi);

// The text of the roster with the player's record set to that level: his
// first record is replaced in place, keeping the name as the file first
// wrote it, or a new one is added at the end.
std::string AvecJoueur(const Registre& registre, const std::string& nom, const std::string& niveau);

} // namespace tovik
