// What the tests of the game's saves share: the safe writer's temporary
// files, its random names made predictable, and a folder given to the
// ordinary user a test process runs as.
#pragma once

#include "platform/ecriture_sure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace tovik::test {

// Gives a folder to the ordinary user DansUnProcessus runs as, when the tests
// run as root.
inline void DonnerÀUnJoueur(const std::filesystem::path& dossier) {
    if (geteuid() == 0) {
        ASSERT_EQ(chown(dossier.c_str(), 65534, 65534), 0);
    }
}

// The temporary files of a save left in a folder.
inline std::vector<std::string> Temporaires(const std::filesystem::path& dossier,
                                            const std::string& de) {
    std::vector<std::string> r;
    for (const auto& e : std::filesystem::directory_iterator(dossier))
        if (ÉcrivainTexte::EstTemporaireDe(e.path().filename().string(), de))
            r.push_back(e.path().filename().string());
    return r;
}

// The writer's random names made predictable for one test.
struct TirageImposé {
    explicit TirageImposé(std::vector<std::string> noms) {
        ÉcrivainTexte::ChoisirTirage(
            [noms, i = std::size_t{0}]() mutable { return noms[std::min(i++, noms.size() - 1)]; });
    }
    ~TirageImposé() { ÉcrivainTexte::ChoisirTirage({}); }
};

} // namespace tovik::test
