// A game on the headless toolkit, in a folder of its own, for the benchmarks.
#pragma once

#include "jeu.h"
#include "simulateur.h"
#include "virtuel/plateforme_virtuelle.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace tovik::bench {

struct BancBench {
    std::filesystem::path dossier;
    std::unique_ptr<PlateformeVirtuelle> plateforme;
    std::unique_ptr<Jeu> jeu;

    explicit BancBench(const std::vector<std::string>& niveau) {
        dossier = std::filesystem::temp_directory_path() /
                  ("tovik-bench-" + std::to_string(::getpid()) + "-" + std::to_string(compteur()++));
        std::filesystem::create_directories(dossier);
        ÉcrireDessinsFactices(dossier.string());
        std::ofstream f(dossier / NomFichierNiveau(1), std::ios::binary);
        for (const auto& rangée : niveau) f << rangée << "\r\n";
        f.close();
        plateforme = std::make_unique<PlateformeVirtuelle>(dossier.string());
        jeu = std::make_unique<Jeu>(*plateforme);
        plateforme->saisies.push_back("Bench");
        jeu->Charger();
    }
    ~BancBench() {
        jeu.reset();
        std::error_code ec;
        std::filesystem::remove_all(dossier, ec);
    }
    static int& compteur() {
        static int n = 0;
        return n;
    }
};

// Every cell taken: walls, dirt, bricks, locks, objects resting, Kabals.
inline const std::vector<std::string> PlateauPlein = {
    "111111111111111111", "13C3S3434343434341", "136363636363636361", "134343434343434341",
    "137373737373737371", "134343434343434341", "130303030303030301", "134343434343434341",
    "138383838383838381", "134343434343434341", "1H3333333333333351", "111111111111111111"};

} // namespace tovik::bench
