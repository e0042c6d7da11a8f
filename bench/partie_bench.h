// A game on the headless toolkit, in a folder of its own, for the benchmarks.
#pragma once

#include "engine/jeu.h"
#include "levels/partie_sans_fenetre.h"
#include "levels/script.h"
#include "platform/dossiers.h"
#include "platform/virtual/plateforme_virtuelle.h"
#include "tests/fichiers_test.h"

#include <memory>
#include <string>
#include <vector>

namespace tovik::bench {

// The pictures are read from stand-in files, as the tests read them.
struct PartieBench : PartieSansFenêtre {
    explicit PartieBench(const std::vector<std::string>& niveau)
        : PartieSansFenêtre("tovik-bench", false) {
        ÉcrireDessinsFactices(dossier.Chemin().string());
        ÉcrireNiveau(1, Lignes(niveau));
        plateforme.saisies.push_back("Bench");
        jeu->Charger();
    }
};

// Every cell taken: walls, dirt, bricks, locks, objects resting, Kabals.
inline const std::vector<std::string> PlateauPlein = {
    "111111111111111111", "13C3S3434343434341", "136363636363636361", "134343434343434341",
    "137373737373737371", "134343434343434341", "130303030303030301", "134343434343434341",
    "138383838383838381", "134343434343434341", "1H3333333333333351", "111111111111111111"};

} // namespace tovik::bench
