#include "levels/script.h"

#include <cctype>

namespace tovik {

void VérifierScript(const std::string& script) {
    for (char c : script) {
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        if (std::string("GHDB.we").find(c) == std::string::npos)
            throw ErreurScript(std::string("pas de script avec le caractère « ") + c + " »");
    }
}

void JouerPas(Jeu& j, char pas) {
    switch (pas) {
    case 'G':
        j.Form_KeyDown(FlècheGauche);
        break;
    case 'H':
        j.Form_KeyDown(FlècheHaut);
        break;
    case 'D':
        j.Form_KeyDown(FlècheDroite);
        break;
    case 'B':
        j.Form_KeyDown(FlècheBas);
        break;
    case '.':
    case 'w':
        if (j.MinMouvement->Enabled()) j.MinMouvement_Timer();
        if (pas == 'w') break;
        [[fallthrough]];
    case 'e':
        if (j.MinMechant->Enabled()) j.MinMechant_Timer();
        break;
    default:
        break;
    }
}

} // namespace tovik
