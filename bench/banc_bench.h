// A game on the headless toolkit, in a folder of its own, for the benchmarks.
#pragma once

#include "engine/jeu.h"
#include "levels/script.h"
#include "platform/dossiers.h"
#include "platform/virtual/plateforme_virtuelle.h"
#include "tests/fichiers_test.h"

#include <memory>
#include <string>
#include <vector>

namespace tovik::bench {

struct BancBench {
    DossierTemporaire dossier{"tovik-bench"};
    std::unique_ptr<PlateformeVirtuelle> plateforme;
    std::unique_ptr<Jeu> jeu;

    explicit BancBench(const std::vector<std::string>& niveau) {
        ÉcrireDessinsFactices(dossier.Chemin().string());
        ÉcrireFichier(dossier.Fichier(NomFichierNiveau(1)), Lignes(niveau));
        plateforme = std::make_unique<PlateformeVirtuelle>(dossier.Chemin().string());
        jeu = std::make_unique<Jeu>(*plateforme);
        plateforme->saisies.push_back("Bench");
        jeu->Charger();
    }
};

// Every cell taken: walls, dirt, bricks, locks, objects resting, Kabals.
inline const std::vector<std::string> PlateauPlein = {
    "111111111111111111", "13C3S3434343434341", "136363636363636361", "134343434343434341",
    "137373737373737371", "134343434343434341", "130303030303030301", "134343434343434341",
    "138383838383838381", "134343434343434341", "1H3333333333333351", "111111111111111111"};

} // namespace tovik::bench
