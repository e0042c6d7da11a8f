// What the tests and the benchmarks write to play the game without a
// window: level files as the game's are written, and stand-in pictures.
#pragma once

#include <string>
#include <vector>

namespace tovik {

void ÉcrireFichier(const std::string& chemin, const std::string& contenu);

// Rows joined with CR LF, as the level files are written.
std::string Lignes(const std::vector<std::string>& rangées);

// Writes a stand-in for every board picture into a folder: the headless
// toolkit only checks a picture's signature.
void ÉcrireDessinsFactices(const std::string& dossier);

} // namespace tovik
