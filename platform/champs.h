// Reading a file of the game field by field (the level files, the roster).
//
// A field ends at a comma or at a line end (CR LF, LF alone or CR alone);
// spaces at its start are skipped; a field that starts with a double quote
// runs to the next double quote, and what follows the closing quote up to
// the next comma or line end is skipped. An empty line is an empty field. A
// UTF-8 byte-order mark at the very start of a file is not part of it.
#pragma once

#include "platform/lecture_fichier.h"

#include <cstddef>
#include <string>

namespace tovik {

class LecteurChamps {
  public:
    // A field with where it stands in the text, for a writer that keeps
    // what it does not change byte for byte.
    struct Champ {
        std::string texte;
        std::size_t début = 0, fin = 0; // [début, fin): the field and its end
        bool entreGuillemets = false;
        bool guillemetNonFermé = false; // ran to the end of the text
        // Nothing at all, or spaces only: an empty line in a hand-edited file.
        bool Blanc() const { return texte.empty() && !entreGuillemets; }
    };

    // Reads the file through LireFichierOrdinaire.
    LecteurChamps(const std::string& chemin, Limite limite);
    // Reads a text already in memory; chemin names it in errors.
    static LecteurChamps DepuisTexte(std::string texte, std::string chemin);

    // Throws ErreurFichier (FinDeFichier) when no field is left.
    std::string LireChamp() { return LireChampDétaillé().texte; }
    Champ LireChampDétaillé();
    bool FinDeFichier() const { return pos_ >= texte_.size(); }
    const std::string& Texte() const { return texte_; }

  private:
    LecteurChamps() = default;
    void SauterMarqueDOrdre();

    std::string chemin_;
    std::string texte_;
    std::size_t pos_ = 0;
    // The file went on past its limit: a field missing at the end of what
    // was read is no short file, but a file too big to be one of ours.
    std::size_t coupéÀ_ = 0;
};

} // namespace tovik
