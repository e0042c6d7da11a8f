// The level simulator: plays a level on the headless toolkit from a script
// of keys and timer steps, as the game would, and reports the outcome.
//
// Its steps are the script language's steps (script.h).
//
// In real time (tovik-sim --real-time) the script is a player pressing keys
// at given times instead, on the virtual clock: the two timers tick every
// 250 ms from the moment the level is drawn, each move takes its slides and
// each flash its 200 ms, and a key pressed while Tovik moves waits, as in the
// window. Timed scripts are tokens apart by white space: "@N" is N ms after
// the level was drawn, "+N" N ms after the time before; G H D B press those
// keys at that time. The run goes on to the last time given.
#pragma once

#include "engine/jeu.h"
#include "levels/partie_sans_fenetre.h"
#include "levels/script.h"
#include "platform/dossiers.h"
#include "platform/virtual/plateforme_virtuelle.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tovik {

struct RésultatSimulation {
    enum class Statut { EnJeu, Gagné, Mort } statut = Statut::EnJeu;
    int niveau = 0, boules = 0, déplacements = 0, ligne = 0, colonne = 0;
    std::vector<std::pair<int, int>> armées; // armed bombs on the board, reading order
    std::vector<std::string> plan;           // 12 rows in the level-file alphabet
    std::optional<std::int64_t> instant;     // real time: ms since the level was drawn
    std::optional<Impasse> perdu;            // still playing, on a board proved lost
};

// A timed script: each key and the moment it is pressed, in ms since the
// level was drawn, in order; the run lasts until fin.
struct ScriptDaté {
    struct Touche {
        std::int64_t instant;
        char touche;
    };
    std::vector<Touche> touches;
    std::int64_t fin = 0;
};

// Reads a timed script; throws ErreurScript.
ScriptDaté LireScriptDaté(const std::string& texte);

// The report printed by tovik-sim.
std::string Rapport(const RésultatSimulation& r);

class Simulateur {
  public:
    // Plays a level file as level 1; a win ends the run on the won board.
    static std::unique_ptr<Simulateur> DepuisFichier(const std::string& fichier, bool recommencer);
    // The same from the bytes of a level file; nom names it in errors.
    static std::unique_ptr<Simulateur> DepuisTexte(const std::string& texte, const std::string& nom,
                                                   bool recommencer);
    // Plays "Level n.txt" of a folder as level n; a win loads the next one.
    static std::unique_ptr<Simulateur> DepuisDossier(const std::string& dossier, int niveau,
                                                     bool recommencer);
    ~Simulateur();

    // Throws ErreurScript for a character outside the script alphabet, and
    // ErreurFichier when a level cannot be read.
    RésultatSimulation Jouer(const std::string& script);
    // Plays a timed script in real time from the moment the level was drawn
    // (the last level drawn after a win, in a chain). déphasageEnnemis moves
    // the enemy timer's ticks that much later than the world's.
    RésultatSimulation JouerEnTempsRéel(const ScriptDaté& script,
                                        std::int64_t déphasageEnnemis = 0);

    Jeu& LeJeu() { return *partie_.jeu; }
    PlateformeVirtuelle& LaPlateforme() { return partie_.plateforme; }

  private:
    Simulateur(bool seulNiveau, bool recommencer);
    void Démarrer(int niveau, const std::string& fichierDuJoueur);
    RésultatSimulation Résultat(RésultatSimulation::Statut statut) const;
    // The report of a win: a lone level's board as it was won, or the next
    // level's in a folder.
    RésultatSimulation Victoire() const;

    PartieSansFenêtre partie_{"tovik-sim"};
    bool seulNiveau_;
    bool gagné_ = false;
    RésultatSimulation victoire_;
    std::int64_t dessinDuNiveau_ = 0; // when the level being played was drawn
};

} // namespace tovik
