// What a player, a clock and a careless user can do to the game, one byte at a
// time, and what must hold true of the game after each of them. Shared by the
// fuzz targets and the soak run.
#pragma once

#include "engine/jeu.h"
#include "platform/virtual/plateforme_virtuelle.h"

#include <cstdint>
#include <functional>
#include <string>

namespace tovik::verif {

// Bytes read from the front of the input, 0 once it is used up.
class Source {
  public:
    Source(const std::uint8_t* données, std::size_t taille) : d_(données), n_(taille) {}
    std::uint8_t Octet() { return i_ < n_ ? d_[i_++] : 0; }
    bool Vide() const { return i_ >= n_; }

  private:
    const std::uint8_t* d_;
    std::size_t n_, i_ = 0;
};

// Answers every Yes/No box from the source (mostly Yes: No ends the program)
// and every name prompt from it too.
void RépondreDepuis(PlateformeVirtuelle& p, Source& s);

// Plays one action chosen by a byte: an arrow key, a world tick, an enemy
// step, a level-menu item, self-destruct, a new game, quit, an action posted
// for the next point where the game lets events run, or any other key
// (P and the Pause key among them).
void JouerAction(Jeu& jeu, PlateformeVirtuelle& p, Source& s, std::uint8_t octet);

// Checks what must always hold; returns the first broken rule, or "".
std::string Invariants(const Jeu& jeu);

// Writes a program folder: stand-in pictures and twenty level files (level 1
// as given, the others made from a fixed seed).
void PréparerDossier(const std::string& dossier, const std::string& niveau1);

void ÉcrireNiveau(const std::string& dossier, int n, const std::string& texte);

// A level from raw bytes: 12 rows of 18 cells in the level alphabet.
std::string NiveauDepuis(Source& s);

} // namespace tovik::verif
