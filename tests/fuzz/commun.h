// What the fuzz targets share: a program folder made once per run, and the
// rule that an internal error of the game is a finding.
#pragma once

#include "engine/jeu.h"
#include "levels/script.h"
#include "platform/dossiers.h"
#include "platform/erreurs.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace tovik::fuzz {

// A folder of the run's own, removed when the run ends.
inline const std::string& Dossier() {
    static const DossierTemporaire dossier("tovik-fuzz");
    static const std::string chemin = dossier.Chemin().string();
    return chemin;
}

// A level that reads well: Tovik alone in an empty room.
inline std::string NiveauSimple() {
    std::string n = "H22222222222222222\r\n";
    for (int r = 1; r < 12; ++r) n += "222222222222222222\r\n";
    return n;
}

// The game ended: fine when it was asked to (0) or told the player of a bad
// file (1); an internal error (3) means a rule broke.
inline void Fin(const FinProgramme& f) {
    if (f.statut != 0 && f.statut != 1) {
        std::fprintf(stderr, "le jeu s'est arrêté sur une erreur interne (%d)\n", f.statut);
        std::abort();
    }
}

inline void Exiger(const std::string& règleBrisée) {
    if (règleBrisée.empty()) return;
    std::fprintf(stderr, "règle brisée : %s\n", règleBrisée.c_str());
    std::abort();
}

} // namespace tovik::fuzz
