// tovik-retime: turns a step script into a timed script, the keys of a
// player who presses them at a human pace.
//
//   tovik-retime [--gap MS] [--reaction MS] LEVELFILE STEPSCRIPT
//
// Plays the level in real time and reads the step script as a
// player would: a '.' is "wait for the next world step" (counted from the
// moment the level was drawn, so a walk that took longer than its steps
// shortens the wait after it), and a key is pressed REACTION ms (20 by
// default) after the world step it waited for, and GAP ms (100 by default)
// after the key before it at the soonest. Prints the timed script, one key
// a line, ending some time after the win; exits 1 when the script does not
// win that way. The timed script still has to pass the timing checks.
#include "levels/simulateur.h"
#include "platform/erreurs.h"
#include "tools/options/options.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    using namespace tovik;
    int écart = 100, réaction = 20;
    outils::LigneDeCommande ligne("tovik-retime",
                                  "tovik-retime [--gap MS] [--reaction MS] FICHIER SCRIPT_PAS",
                                  outils::Langue::Français);
    ligne.Entier("--gap", 0, 10000, écart);
    ligne.Entier("--reaction", 0, 10000, réaction);
    if (!ligne.Lire(argc, argv)) return ligne.Refuser();
    const auto& libres = ligne.Libres();
    if (libres.size() != 2) return ligne.Refuser(ligne.ArgumentsIncomplets());
    const std::string& script = libres[1];
    for (char c : script)
        if (!std::isspace(static_cast<unsigned char>(c)) && FlècheDuPas(c) == 0 && c != '.')
            return ligne.Refuser(std::string("pas de script avec le caractère « ") + c + " »");

    // Margin after the win: room for every key up to 100 ms late and the
    // world step after it.
    constexpr std::int64_t Marge = 600;
    try {
        auto sim = Simulateur::DepuisFichier(libres[0], false);
        Jeu& j = sim->LeJeu();
        PlateformeVirtuelle& p = sim->LaPlateforme();
        p.tempsRéel = true;
        // The level is played alone: the win stops the world on the won
        // board, and the loops below stop at it.
        bool victoire = false;
        std::int64_t instantVictoire = 0;
        j.surVictoire = [&] {
            victoire = true;
            instantVictoire = p.Maintenant();
        };
        auto gagné = [&] { return victoire; };
        std::string sortie;
        int attendus = 0;             // world steps the player has waited for
        std::int64_t prêt = réaction; // the soonest the next key may come
        try {
            for (char c : script) {
                if (gagné()) break;
                if (c == '.') {
                    ++attendus;
                    if (p.Tics(j.MinMouvement->Réelle()) >= attendus) continue;
                    while (!gagné() && p.Tics(j.MinMouvement->Réelle()) < attendus &&
                           p.AvancerUnÉvénement(p.Maintenant() + 10000)) {
                    }
                    prêt = std::max(prêt, p.Maintenant() + réaction);
                } else if (FlècheDuPas(c) != 0) {
                    const std::int64_t t = std::max(prêt, p.Maintenant());
                    p.PosterÀ(t, [&j, c] { JouerPas(j, c); });
                    // Written first: the move may win, and the win end the run.
                    sortie += "@" + std::to_string(t) + " " + c + "\n";
                    while (!gagné() && p.AvancerUnÉvénement(t)) {
                    }
                    prêt = t + écart;
                }
            }
            const std::int64_t limite = p.Maintenant() + 20000;
            while (!gagné() && p.AvancerUnÉvénement(limite)) {
            }
        } catch (const FinProgramme&) {
            // What the step that won still does belongs to no level.
            if (!gagné()) {
                std::cerr << "tovik-retime: mort à " << p.Maintenant() << " ms\n" << sortie;
                return 1;
            }
        }
        if (!gagné()) {
            std::cerr << "tovik-retime: pas gagné\n" << sortie;
            return 1;
        }
        std::cout << sortie << "@" << instantVictoire + Marge << "\n";
        return 0;
    } catch (const ErreurFichier& e) {
        std::cerr << "tovik-retime: " << e.MessageJoueur() << "\n";
        return 1;
    }
}
