// What the tests, the tools, the benchmarks, the fuzz targets and the soak
// run share to play the game without a window: a throw-away program folder,
// stand-in pictures, level files written as the game's are, and the steps of
// a script.
#pragma once

#include "engine/jeu.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace tovik {

// A fresh folder under the system's temporary folder, removed with all it
// holds when this goes (even a folder a test made read-only).
class DossierTemporaire {
  public:
    explicit DossierTemporaire(const std::string& préfixe = "tovik-test");
    ~DossierTemporaire();
    DossierTemporaire(const DossierTemporaire&) = delete;
    DossierTemporaire& operator=(const DossierTemporaire&) = delete;
    const std::filesystem::path& Chemin() const { return chemin_; }
    std::string Fichier(const std::string& nom) const { return (chemin_ / nom).string(); }

  private:
    std::filesystem::path chemin_;
};

void ÉcrireFichier(const std::string& chemin, const std::string& contenu);

// Rows joined with CR LF, as the level files are written.
std::string Lignes(const std::vector<std::string>& rangées);

// Writes a stand-in for every board picture into a folder: the headless
// toolkit only checks a picture's signature.
void ÉcrireDessinsFactices(const std::string& dossier);

// A script or an option the simulator cannot take.
class ErreurScript : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Script steps (white space ignored): G H D B are the arrow keys Left, Up,
// Right, Down; '.' is one world tick then one enemy step; 'w' a world tick
// alone; 'e' an enemy step alone. A step of a timer runs only when that
// timer is on, as in the game.
//
// Checks a script before it is played; throws ErreurScript.
void VérifierScript(const std::string& script);

// Plays one step of a script on a game (white space does nothing).
void JouerPas(Jeu& jeu, char pas);

} // namespace tovik
