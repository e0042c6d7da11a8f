// Typed errors of the file and picture layers. Each names its file; the main
// window turns it into a French message for the player.
#pragma once

#include <stdexcept>
#include <string>

namespace tovik {

class ErreurFichier : public std::runtime_error {
  public:
    enum class Genre { Introuvable, FinDeFichier, Illisible, ÉcritureImpossible, ImageInvalide };

    ErreurFichier(Genre genre, std::string chemin, std::string détail = {});

    Genre Quoi() const { return genre_; }
    const std::string& Chemin() const { return chemin_; }
    // The sentence shown to the player, in French, naming the file.
    std::string MessageJoueur() const;

  private:
    Genre genre_;
    std::string chemin_;
    std::string détail_;
};

// Raised by the headless toolkit when the game ends the program, so that
// nothing after the call runs. Not an std::exception on purpose: no handler
// of the game catches it.
struct FinProgramme {
    int statut;
};

} // namespace tovik
