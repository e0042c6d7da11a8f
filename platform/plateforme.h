// What the game needs from a window toolkit, as small interfaces: the clock
// and event loop, boxes, pictures, files, music and the program's end. The
// Qt toolkit (platform/qt) runs the real game; the virtual toolkit
// (platform/virtual) runs it headless for tests and tools, on a virtual
// clock; the browser's (platform/web) in a page. What the game shows in its
// window is apart (vue_fenetre.h).
#pragma once

#include "platform/erreurs.h"
#include "platform/image.h"

#include <functional>
#include <memory>
#include <string>

namespace tovik {

// The key codes a toolkit gives the game for the four arrows.
enum Flèche : int { FlècheGauche = 37, FlècheHaut = 38, FlècheDroite = 39, FlècheBas = 40 };
// The key codes of P and of the Pause key: each pauses the game and resumes it.
inline constexpr int ToucheP = 80;
inline constexpr int TouchePause = 19;

enum class Boutons { OK, OuiNon };
enum class Réponse { OK, Oui, Non };

// A periodic timer. Switching it on starts a new interval; a disabled timer
// does not tick. Its handler is given when the toolkit creates it.
//
// A hold stops it where it is, apart from its switch: a held timer does not
// tick, and once its last hold is let go it ticks when the time that was
// left at the hold has run, then every interval again. So a game held and
// let go any number of times gains no time and loses no tick. Holds nest
// (the player's pause, an open menu, a box). The switch works while held:
// switched on, the timer starts a whole interval, which runs once let go.
class Minuterie {
  public:
    virtual ~Minuterie() = default;
    virtual void SetEnabled(bool actif) = 0;
    virtual bool Enabled() const = 0;
    virtual int Interval() const = 0;
    virtual void Retenir() = 0;
    virtual void Relâcher() = 0;
    virtual bool Retenue() const = 0;
    // Switched on and held by nothing: it ticks when its time comes.
    bool Tourne() const { return Enabled() && !Retenue(); }
};

// The game's clock and its event loop.
class Horloge {
  public:
    virtual ~Horloge() = default;
    // Lets every pending event (keys, menu commands, timer ticks, painting)
    // run before returning: handlers nest here.
    virtual void LaisserPasserÉvénements() = 0;
    // Blocks for ms milliseconds. What changed is painted first; no event runs.
    virtual void Attendre(int ms) = 0;
    virtual std::unique_ptr<Minuterie> CréerMinuterie(int intervalleMs,
                                                      std::function<void()> gestionnaire) = 0;
};

// Modal boxes. While one is open, no game timer ticks.
class Boîtes {
  public:
    virtual ~Boîtes() = default;
    virtual Réponse BoîteMessage(const std::string& texte, const std::string& titre,
                                 Boutons boutons) = 0;
    // Gives the empty text when the box is cancelled.
    virtual std::string BoîteSaisie(const std::string& invite, const std::string& titre,
                                    const std::string& défaut) = 0;
};

// The pictures, as the toolkit decodes them.
class ChargeurDeDessins {
  public:
    virtual ~ChargeurDeDessins() = default;
    // Loads a JPEG or GIF picture. An empty path gives the empty picture
    // (nullptr). Throws ErreurFichier when the file is missing or undecodable.
    virtual RefDessin ChargerDessin(const std::string& chemin) = 0;
};

// Where the game's files and the roster are, and how a file's fault is told.
class Fichiers {
  public:
    virtual ~Fichiers() = default;
    // The folder of the game's files: "assets" beside the executable in a
    // build folder, share/tovik/ in an installed game (platform/dossiers.h).
    virtual std::string DossierProgramme() const = 0;
    // The folder of the roster: the game's own folder unless this copy of
    // the game keeps it elsewhere (an installed game, see dossiers.h); empty
    // when the system gives it no place (the game then keeps no roster).
    virtual std::string DossierRegistre() const { return DossierProgramme(); }
    // The sentence that tells the player of a file's fault. A toolkit whose
    // files the player never sees (the browser's) names them as he knows them.
    virtual std::string MessagePourLeJoueur(const ErreurFichier& e) const {
        return e.MessageJoueur();
    }
};

// The background music: open plays a MIDI file in a loop from its start; a
// file that cannot be played leaves the game silent.
class Musique {
  public:
    virtual ~Musique() = default;
    virtual void OuvrirMusique(const std::string& chemin) = 0;
    virtual void JouerMusique() = 0;
    virtual void ArrêterMusique() = 0;
};

// The program's end.
class FinDuProgramme {
  public:
    virtual ~FinDuProgramme() = default;
    // Ends the program at once: nothing after the call runs.
    [[noreturn]] virtual void TerminerProgramme(int statut) = 0;
};

// A whole toolkit: everything the game asks of one.
class Plateforme : public Horloge,
                   public Boîtes,
                   public ChargeurDeDessins,
                   public Fichiers,
                   public Musique,
                   public FinDuProgramme {};

// The folder that holds the running executable.
std::string DossierExécutable();

} // namespace tovik
