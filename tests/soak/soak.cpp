// tovik-soak --folder DIR --steps N [--seed S]
// Plays random actions over the levels of DIR for N steps, game after game,
// checking after each step what must hold true of the game. Meant to run
// under the sanitizer build; prints the resident memory as it goes, and
// fails if it keeps growing.
#include "levels/script.h"
#include "platform/dossiers.h"
#include "platform/erreurs.h"
#include "tests/actions/actions.h"
#include "tools/options/options.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

using namespace tovik;

// Under AddressSanitizer, freed memory waits in a quarantine before it is
// reused; a small one keeps the resident memory a fair measure of leaks.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=4"; }

namespace {
long MémoireRésidenteKio() {
    std::ifstream f("/proc/self/statm");
    long pages = 0, résidentes = 0;
    f >> pages >> résidentes;
    return résidentes * 4;
}
} // namespace

int main(int argc, char** argv) {
    std::string dossier;
    std::int64_t pas = 100000, graine = 1;
    outils::LigneDeCommande ligne("tovik-soak", "tovik-soak --folder DOSSIER --steps N [--seed S]",
                                  outils::Langue::Français);
    ligne.Texte("--folder", dossier);
    ligne.Entier("--steps", 1, 1'000'000'000'000, pas);
    ligne.Entier("--seed", 0, std::numeric_limits<unsigned>::max(), graine);
    if (!ligne.Lire(argc, argv)) return ligne.Refuser();
    if (dossier.empty() || !ligne.Libres().empty())
        return ligne.Refuser(ligne.ArgumentsIncomplets());
    // The levels are played from a copy: the roster never lands beside them.
    const DossierTemporaire copie("tovik-soak");
    verif::PréparerDossier(copie.Chemin().string(), "");
    for (int n = 1; n <= NbNiveaux; ++n) {
        const std::string nom = NomFichierNiveau(n);
        std::error_code ec;
        std::filesystem::copy_file(std::filesystem::path(dossier) / nom, copie.Chemin() / nom,
                                   std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) {
            std::fprintf(stderr, "tovik-soak: %s introuvable dans %s\n", nom.c_str(),
                         dossier.c_str());
            return 2;
        }
    }
    dossier = copie.Chemin().string();
    std::mt19937 alea(static_cast<unsigned>(graine));
    std::vector<std::uint8_t> octets(4096);
    long fait = 0, parties = 0, mémoireDébut = 0, mémoireMax = 0;
    while (fait < pas) {
        for (auto& o : octets) o = static_cast<std::uint8_t>(alea());
        verif::Source s(octets.data(), octets.size());
        PlateformeVirtuelle p(dossier);
        verif::RépondreDepuis(p, s);
        Jeu jeu(p, p);
        ++parties;
        try {
            p.saisies.push_back("Soak");
            jeu.Charger();
            jeu.MnuLevel_Click(1 + static_cast<int>(alea() % NbNiveaux));
            while (!s.Vide() && fait < pas) {
                verif::JouerAction(jeu, p, s, s.Octet());
                ++fait;
                if (const std::string r = verif::Invariants(jeu); !r.empty()) {
                    std::fprintf(stderr, "pas %ld, partie %ld : règle brisée : %s\n", fait, parties,
                                 r.c_str());
                    return 1;
                }
            }
        } catch (const FinProgramme& f) {
            if (f.statut != 0) {
                std::fprintf(stderr, "pas %ld : le jeu s'est arrêté (%d) : %s\n", fait, f.statut,
                             p.Messages().empty() ? "" : p.Messages().back().texte.c_str());
                return 1;
            }
        }
        const long m = MémoireRésidenteKio();
        if (parties == 20) mémoireDébut = m;
        if (m > mémoireMax) mémoireMax = m;
    }
    std::printf(
        "%ld pas, %ld parties, mémoire résidente %ld Kio après 20 parties, %ld Kio au plus\n", fait,
        parties, mémoireDébut, mémoireMax);
    // The games are all alike: memory that keeps growing is a leak.
    if (mémoireDébut > 0 && mémoireMax > mémoireDébut + 16 * 1024) {
        std::fprintf(stderr, "la mémoire grandit : %ld Kio -> %ld Kio\n", mémoireDébut, mémoireMax);
        return 1;
    }
    return 0;
}
