// The nineteen board pictures, loaded from the program's folder.
#include "jeu.h"

namespace tovik {

void Jeu::ChargerImages() {
    const struct {
        RefDessin Jeu::*membre;
        const char* fichier;
    } catalogue[] = {
        {&Jeu::PicMetal, "metal2.JPG"},
        {&Jeu::PicBrique, "brique2.JPG"},
        {&Jeu::PicJunk, "junk2.JPG"},
        {&Jeu::PicCloseL, "tovikCloseL.gif"},
        {&Jeu::PicCloseR, "tovikCloseR.gif"},
        {&Jeu::PicOpenL, "tovikOpenL.gif"},
        {&Jeu::PicOpenR, "tovikOpenR.gif"},
        {&Jeu::PicKey, "key.gif"},
        {&Jeu::PicLock, "lock.gif"},
        {&Jeu::PicRock, "rock.gif"},
        {&Jeu::PicBall, "glimra.GIF"},
        {&Jeu::PicRaine, "raine.JPG"},
        {&Jeu::PicBomb, "bomb.gif"},
        {&Jeu::PicBlood, "blood.JPG"},
        {&Jeu::PicRaineExplode, "rainexplode.GIF"},
        {&Jeu::PicKabalL, "kabalhead-L.gif"},
        {&Jeu::PicKabalR, "kabalhead-R.gif"},
        {&Jeu::PicSektorL, "sektorhead-L.gif"},
        {&Jeu::PicSektorR, "sektorhead-R.gif"},
    };
    for (const auto& entrée : catalogue)
        this->*entrée.membre = P.ChargerDessin(CheminProgramme(entrée.fichier));
}

} // namespace tovik
