/*
 * Turns script characters into game steps: four letters press arrow keys, and the others feed the
 * world's or the enemies' timer.
 */
#include "levels/script.h"

#include <cctype>

namespace tovik {

int FlècheDuPas(char pas) {
    switch (pas) {
    case 'G':
        return FlècheGauche;
    case 'H':
        return FlècheHaut;
    case 'D':
        return FlècheDroite;
    case 'B':
        return FlècheBas;
    default:
        // Zero marks a character that is no arrow, and EstUnPas and JouerPas test it as false.
        return 0;
    }
}

bool EstUnPas(char c) { return FlècheDuPas(c) != 0 || EstPasDuMonde(c) || EstPasDesEnnemis(c); }

void VérifierScript(const std::string& script) {
    for (char c : script) {
        // Whitespace lets a script be spaced or split over lines.
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        if (!EstUnPas(c))
            throw ErreurScript(std::string("pas de script avec le caractère « ") + c + " »");
    }
}

void JouerPas(Jeu& j, char pas) {
    if (const int flèche = FlècheDuPas(pas)) {
        j.Form_KeyDown(flèche);
        return;
    }
    // A stopped timer is skipped. A character that is both kinds of step moves the world first.
    if (EstPasDuMonde(pas) && j.MinMouvement->Enabled()) j.MinMouvement_Timer();
    if (EstPasDesEnnemis(pas) && j.MinMechant->Enabled()) j.MinMechant_Timer();
}

} // namespace tovik
