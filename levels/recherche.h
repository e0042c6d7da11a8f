// The search for a winning script of a level, shared by tovik-solve and the
// level editor: breadth first over the boards the real rules reach, on the
// headless toolkit. From each board it tries the four arrow keys and the
// world step '.', at most maxTouches keys between two steps (what a player
// can press in the 250 ms of a step). Boards already seen are not searched
// again; with lâche, a dug cell and a cell of dirt count as the same when
// boards are compared (but under an object that can fall, and with rangée
// near one that can be pushed along the row), which may miss a win but makes
// the search practical. A death ends a branch; a script found was played and
// won.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <string>

namespace tovik {

struct OptionsRecherche {
    // The boards kept at most (each costs 300 to 500 bytes): the search never
    // keeps one more.
    long maxÉtats = 2'000'000;
    // How long the search may run before it gives up; zero: no end but the
    // boards. A designer waits a minute at most, and a small level that
    // needs millions of boards is solved well within it.
    std::chrono::milliseconds duréeMax{0};
    int maxTouches = 3;
    bool lâche = true;
    bool rangée = false;
    std::string départ; // played first; the search starts from the board it leaves
};

struct ProgrèsRecherche {
    long plateaux = 0;  // boards kept so far
    int profondeur = 0; // steps and keys from the start to the board being searched
};

struct RésultatRecherche {
    enum class Issue {
        Gagné,       // script wins
        Limite,      // maxÉtats boards kept (or duréeMax over), no win among them
        Épuisé,      // every board reachable (as compared) searched, no win
        DépartGagne, // the start script already wins
        DépartMeurt, // the start script dies
        Annulé,
    };
    Issue issue = Issue::Épuisé;
    std::string script; // the winning steps after the start script
    long plateaux = 0;
    int profondeur = 0;
    bool tempsÉcoulé = false; // Limite: the time ran out before the boards
};

// Throws ErreurScript for a start script outside the script alphabet and
// ErreurFichier when the level cannot be read. annuler is read between two
// boards; progrès is called every few thousand boards, on the caller's
// thread.
RésultatRecherche Chercher(const std::string& fichierNiveau, const OptionsRecherche& options,
                           const std::atomic<bool>* annuler = nullptr,
                           const std::function<void(const ProgrèsRecherche&)>& progrès = {});
// The same for a level given as the bytes of its file; nom names it in errors.
RésultatRecherche
ChercherDansLeTexte(const std::string& texteNiveau, const std::string& nom,
                    const OptionsRecherche& options, const std::atomic<bool>* annuler = nullptr,
                    const std::function<void(const ProgrèsRecherche&)>& progrès = {});

// The number of world steps ('.') of a script.
int PasDuMonde(const std::string& script);

} // namespace tovik
