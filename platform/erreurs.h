// Typed errors of the file and picture layers. Each names its file and says,
// in French, what is wrong with it; the main window turns it into a message
// for the player.
#pragma once

#include <stdexcept>
#include <string>

namespace tovik {

class ErreurFichier : public std::runtime_error {
  public:
    enum class Genre {
        Introuvable,        // the file does not exist
        FinDeFichier,       // the file ends before what it must hold
        Illisible,          // reading failed; the detail says why
        Interdit,           // the player may not read it
        PasUnFichier,       // a folder, a FIFO, a device...; the detail says which
        TropGrand,          // past what such a file can sensibly need
        ÉcritureImpossible, // a save failed; the detail says why
        ImageInvalide       // not a JPEG or GIF picture, or a damaged one
    };

    // The detail, when given, is a French phrase that follows the sentence
    // after a colon: "c'est un dossier", "le disque est plein".
    ErreurFichier(Genre genre, std::string chemin, std::string détail = {});

    Genre Quoi() const { return genre_; }
    const std::string& Chemin() const { return chemin_; }
    const std::string& Détail() const { return détail_; }
    // The same error, naming another path (a copy's original, say).
    ErreurFichier Pour(std::string chemin) const { return {genre_, std::move(chemin), détail_}; }
    // The sentence shown to the player, in French, naming the file.
    std::string MessageJoueur() const;
    // The same sentence with another subject in the place of « the file X »,
    // masculine as it: "Le registre des joueurs".
    std::string MessageSur(const std::string& sujet) const;

  private:
    Genre genre_;
    std::string chemin_;
    std::string détail_;
};

// Why a system call failed, in French. For a refused permission the words
// depend on what was tried, so the caller says whether it was writing.
std::string CauseSystème(int numéroErreur, bool enÉcriture);

// Raised by the headless toolkit when the game ends the program, so that
// nothing after the call runs. Not an std::exception on purpose: no handler
// of the game catches it.
struct FinProgramme {
    int statut;
};

} // namespace tovik
