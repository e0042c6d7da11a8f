// The game behind the editor's board: it draws the plan with the game's own
// pictures, and plays it, with the real rules and the real timers of the
// toolkit it is given (Qt in the editor, the virtual clock in tests).
//
// The game is reached through a toolkit of its own that stands between it and
// the real one: a death or a win ends the try where it happens (the board
// stays as it was then) instead of starting a level again, and nothing the
// game asks can end the editor.
#pragma once

#include "editor/plan.h"
#include "engine/jeu.h"

#include <functional>
#include <memory>
#include <string>

namespace tovik {

class PartieDEssai {
  public:
    enum class Mode {
        Dessin, // the plan as drawn
        Essai,  // played with the keys and the timers
        Rejeu,  // a script played at the game's pace
        Fini,   // a try or a replay is over; the board stays as it ended
    };
    enum class Issue { Gagné, Mort, FinDuScript, Erreur };

    // dessous: the toolkit the game runs on; it gives the pictures too.
    explicit PartieDEssai(Plateforme& dessous);
    ~PartieDEssai();

    Jeu& LeJeu() { return *jeu_; }
    Mode LeMode() const { return mode_; }

    // Draws a plan (and stops whatever was played).
    void Montrer(const Plan& plan);
    // Plays the plan shown: the world and enemy timers run. With a cell,
    // Tovik starts there (the plan itself does not change).
    void Essayer(int ligne = 0, int colonne = 0);
    // The arrow keys, 37..40, while trying; répétition for the keyboard's
    // own repeat of a held key.
    void Touche(int code, bool répétition = false);
    // Plays a script of tovik-sim (G H D B keys, '.' a world and an enemy
    // step) on the plan shown, one world step every 250 ms: the keys up to
    // the next '.' at each beat.
    void Rejouer(const std::string& script);
    // Back to the plan as drawn. Asked from inside a handler of the game,
    // it waits until the handler is over.
    void Arrêter();

    // Told once a try or a replay ends: how, and the game's own sentence for
    // a death or an error.
    std::function<void(Issue, const std::string&)> surFin;

  private:
    class Intermédiaire;
    class Minuterie;
    struct Arrêt {}; // ends a handler of the game at once; not an std::exception

    void Appeler(const std::function<void()>& gestionnaire);
    void Conclure();
    void Terminer(Issue issue, const std::string& texte);
    void Battre();

    Plateforme& dessous_;
    std::unique_ptr<Intermédiaire> intermédiaire_;
    std::unique_ptr<Jeu> jeu_;
    std::unique_ptr<tovik::Minuterie> battement_; // the replay's 250 ms
    Plan plan_;
    Mode mode_ = Mode::Dessin;
    int profondeur_ = 0; // handlers of the game running, nested
    bool arrêtDemandé_ = false;
    bool finie_ = false;
    Issue issue_ = Issue::FinDuScript;
    std::string texteFin_;
    std::string script_;
    std::size_t suivant_ = 0;
};

} // namespace tovik
