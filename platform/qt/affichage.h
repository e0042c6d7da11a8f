// The display (an X server or a Wayland compositor) as the programs see it.
// Qt ends a program on its own when there is none at start, or when its
// connection breaks: it aborts with an English message, or calls exit(1)
// in the middle of an event. Both are caught here, before Qt goes on.
#pragma once

#include <functional>

namespace tovik {

// To call before the QApplication is made. Without a display, the program
// says in French on stderr that it needs one ("programme : qui a besoin..."),
// and ends with status 1.
void SurveillerLAffichage(const char* programme, const char* quiABesoin);

// What the program does, once, when the display's connection is lost or
// anything calls exit() behind its back: the game saves its roster there.
// Runs on the window's thread only; an empty function forgets it.
void QuandLAffichageSePerd(std::function<void()> dernierMot);

} // namespace tovik
