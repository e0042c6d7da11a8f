// The nineteen board pictures, loaded from the program's folder.
#include "engine/jeu.h"

#include <iterator>
#include <utility>

namespace tovik {

namespace {
// Each picture file and the member that holds it, in the order start-up
// loads them.
const std::pair<const char*, RefDessin Jeu::*> Dessins[] = {
    {"metal2.JPG", &Jeu::PicMetal},
    {"brique2.JPG", &Jeu::PicBrique},
    {"junk2.JPG", &Jeu::PicJunk},
    {"tovikCloseL.gif", &Jeu::PicCloseL},
    {"tovikCloseR.gif", &Jeu::PicCloseR},
    {"tovikOpenL.gif", &Jeu::PicOpenL},
    {"tovikOpenR.gif", &Jeu::PicOpenR},
    {"key.gif", &Jeu::PicKey},
    {"lock.gif", &Jeu::PicLock},
    {"rock.gif", &Jeu::PicRock},
    {"glimra.GIF", &Jeu::PicBall},
    {"raine.JPG", &Jeu::PicRaine},
    {"bomb.gif", &Jeu::PicBomb},
    {"blood.JPG", &Jeu::PicBlood},
    {"rainexplode.GIF", &Jeu::PicRaineExplode},
    {"kabalhead-L.gif", &Jeu::PicKabalL},
    {"kabalhead-R.gif", &Jeu::PicKabalR},
    {"sektorhead-L.gif", &Jeu::PicSektorL},
    {"sektorhead-R.gif", &Jeu::PicSektorR},
};
static_assert(std::size(Dessins) == 19);
} // namespace

void Jeu::ChargerImages() {
    for (const auto& [fichier, membre] : Dessins)
        this->*membre = P.ChargerDessin(CheminProgramme(fichier));
}

const std::vector<std::string>& Jeu::FichiersDesDessins() {
    static const std::vector<std::string> noms = [] {
        std::vector<std::string> r;
        for (const auto& dessin : Dessins) r.push_back(dessin.first);
        return r;
    }();
    return noms;
}

} // namespace tovik
