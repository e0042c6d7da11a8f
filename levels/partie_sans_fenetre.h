// A game on the headless toolkit, in a program folder of its own that goes
// with it: what the simulator plays, and what the test bench and the
// benchmarks are built on.
#pragma once

#include "engine/jeu.h"
#include "platform/dossiers.h"
#include "platform/virtual/plateforme_virtuelle.h"

#include <memory>
#include <string>

namespace tovik {

struct PartieSansFenêtre {
    // With dessinsFactices, every picture is a stand-in and the folder holds
    // no picture file; without, the pictures are read from the folder.
    explicit PartieSansFenêtre(const std::string& préfixe, bool dessinsFactices = true);
    // The game goes before its toolkit, and the folder last.
    ~PartieSansFenêtre();
    PartieSansFenêtre(const PartieSansFenêtre&) = delete;
    PartieSansFenêtre& operator=(const PartieSansFenêtre&) = delete;

    // Writes "Level n.txt" into the program's folder, byte for byte.
    void ÉcrireNiveau(int n, const std::string& texte) const;

    DossierTemporaire dossier;
    PlateformeVirtuelle plateforme;
    std::unique_ptr<Jeu> jeu;
};

} // namespace tovik
