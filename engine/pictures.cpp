// The nineteen board pictures, loaded from the program's folder.
#include "jeu.h"

#include <iterator>

namespace tovik {

// Fills each picture member through a table of pointers to members, in the same index order as the
// file names, so member i gets file i loaded from the program's folder.
void Jeu::ChargerImages() {
    // In the order of FichiersDesDessins.
    RefDessin Jeu::*const membres[] = {
        &Jeu::PicMetal,   &Jeu::PicBrique, &Jeu::PicJunk,         &Jeu::PicCloseL,
        &Jeu::PicCloseR,  &Jeu::PicOpenL,  &Jeu::PicOpenR,        &Jeu::PicKey,
        &Jeu::PicLock,    &Jeu::PicRock,   &Jeu::PicBall,         &Jeu::PicRaine,
        &Jeu::PicBomb,    &Jeu::PicBlood,  &Jeu::PicRaineExplode, &Jeu::PicKabalL,
        &Jeu::PicKabalR,  &Jeu::PicSektorL, &Jeu::PicSektorR};
    // The nineteen members must match the nineteen names; a change to one list needs the same
    // change to the other.
    static_assert(std::size(membres) == 19);
    const auto& fichiers = FichiersDesDessins();
    for (std::size_t i = 0; i < std::size(membres); ++i)
        this->*membres[i] = P.ChargerDessin(CheminProgramme(fichiers[i]));
}

const std::vector<std::string>& Jeu::FichiersDesDessins() {
    // Built on the first call and kept for the rest of the program.
    static const std::vector<std::string> noms = {
        "metal2.JPG",     "brique2.JPG",      "junk2.JPG",        "tovikCloseL.gif",
        "tovikCloseR.gif", "tovikOpenL.gif",  "tovikOpenR.gif",   "key.gif",
        "lock.gif",       "rock.gif",         "glimra.GIF",       "raine.JPG",
        "bomb.gif",       "blood.JPG",        "rainexplode.GIF",  "kabalhead-L.gif",
        "kabalhead-R.gif", "sektorhead-L.gif", "sektorhead-R.gif"};
    return noms;
}

} // namespace tovik
