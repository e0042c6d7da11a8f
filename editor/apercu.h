// The pictures of the editor's panels, made from the game's own: a cell
// kind for the palette, a whole level in small for the pack's list.
#pragma once

#include "editor/plan.h"
#include "engine/jeu.h"

#include <QPixmap>
#include <QString>

namespace tovik {

// A cell kind's picture, côté pixels square; the board's colour for an
// empty cell.
QPixmap ImageDuGenre(const Jeu& jeu, std::int16_t code, int côté);

// "Rocher (6)": a cell kind's name and its level-file character.
QString NomDuGenre(std::int16_t code);

// A level in small: each cell côté pixels square.
QPixmap Aperçu(const Jeu& jeu, const Plan& plan, int côté);

} // namespace tovik
