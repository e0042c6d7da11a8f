// The game: the state of the main window and the rules that change it. The
// toolkit is reached only through Plateforme, so the whole game runs headless.
#pragma once

#include "engine/cellules.h"
#include "engine/cliche.h"
#include "engine/fichier_recueil.h"
#include "engine/impasse.h"
#include "engine/recueil.h"
#include "platform/plateforme.h"
#include "platform/vue_fenetre.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tovik {

struct Registre;
class ErreurFichier;

inline constexpr int TailleHistorique = 9000;
inline const char* const TitreJeu = "Tovik Owning Game";
inline const char* const TitreFinDePartie = "FIN DE PARTIE";
inline const char* const NomAnonyme = "Inconnu";
inline constexpr int TailleRegistre = 100; // roster slots: the players the level menu knows
// Presses that may wait while Tovik moves: more than fingers can type in a
// move, so no press is lost.
inline constexpr std::size_t TouchesEnAttenteMax = 32;
// A level file is read no further: twelve rows take a few hundred bytes, and
// what follows them is never read anyway.
inline constexpr std::size_t TailleMaxNiveau = 64 * 1024;

// The file of level n, in the folder the levels are read from.
inline std::string NomFichierNiveau(int n) { return "Level " + std::to_string(n) + ".txt"; }

// Image tags the rules read back: a bomb that has fallen, and the way Tovik
// and each Sektor face. The player's tags are capitalised and the Sektor's
// are not, on purpose: two marks of their own, never compared with each other.
inline const char* const TagArmée = "Armed";
inline const char* const TagJoueurGauche = "Gauche";
inline const char* const TagJoueurDroite = "Droite";
inline const char* const TagSektorGauche = "gauche";
inline const char* const TagSektorDroite = "droite";

// A timer of the game: the toolkit's, seen through one more layer so that
// tests and tools reach the toolkit's own (Réelle). Its switch is the rules':
// each handler turns its own timer off first and on again last. The pause
// holds it (Minuterie::Retenir): a handler that a pause caught half-way
// still turns its timer on at its end, as always, and the timer ticks again
// only once the player resumes, with the time that was left.
class MinuterieDuJeu final : public Minuterie {
  public:
    explicit MinuterieDuJeu(std::unique_ptr<Minuterie> réelle) : réelle_(std::move(réelle)) {}
    void SetEnabled(bool actif) override { réelle_->SetEnabled(actif); }
    bool Enabled() const override { return réelle_->Enabled(); }
    int Interval() const override { return réelle_->Interval(); }
    void Retenir() override { réelle_->Retenir(); }
    void Relâcher() override { réelle_->Relâcher(); }
    bool Retenue() const override { return réelle_->Retenue(); }
    // The toolkit's timer: the one that ticks.
    Minuterie& Réelle() { return *réelle_; }
    const Minuterie& Réelle() const { return *réelle_; }

  private:
    std::unique_ptr<Minuterie> réelle_;
};

enum class Commande : int; // menus.h, which Qt's moc cannot read

class Jeu {
  public:
    // The game on a toolkit, shown in a main window.
    Jeu(Plateforme& plateforme, VueFenêtre& fenêtre);
    ~Jeu();
    Jeu(const Jeu&) = delete;
    Jeu& operator=(const Jeu&) = delete;

    // ---- Entry points of the window. Each runs one handler; a file or
    // picture that cannot be read becomes a French message box and ends the
    // program with a non-zero status.
    void Charger(); // the main window's load event: start-up
    // répétition: the keyboard's own repeat of a held key, not a press.
    void Form_KeyDown(int codeTouche, bool répétition = false);
    void MnuLevel_Click(int i); // item i, 1..20, of the level menu
    void MnuNew_Click();
    void MnuDestruct_Click();
    void MnuQuit_Click();
    // The window's close button, or the system asking the game to end (a
    // logout, kill, Ctrl+C): the roster is saved, no question is asked, and
    // the program ends with that status. prévenir: a failed save may open a
    // box (not when the desktop is going away).
    void Fermer(int statut, bool prévenir);
    // An item of the menu bar (menus.h) that the game answers itself: a
    // level, a new game, quit, self-destruction, the author's box, the
    // music, resuming. False for what the window does its own way (the
    // instructions, a pack to open, the game's own levels again, the page's
    // controls).
    bool Exécuter(Commande c);
    void MinMouvement_Timer(); // the world tick
    void MinMechant_Timer();   // the enemy step

    // ---- The pause: P and the Pause key switch it (Form_KeyDown), the
    // window pauses the game when it loses the focus, and a click on the
    // board resumes it. While the game is paused neither timer ticks and the
    // arrows do nothing; the menus still work, and a level read starts
    // unpaused. A handler the pause finds under way runs to its end.
    void MettreEnPause();
    void Reprendre();
    bool EnPause() const { return enPause_; }
    // The level on the board: once the last one is won, still the last.
    std::int16_t NiveauJoué() const;

    // ---- The lost level. After every handler (a move, a world tick, an
    // enemy step, a menu command) the board is checked (impasse.h): when it
    // proves that the level can no longer be won, the game says so at once
    // and goes on. The check only reads the board. A proof stays a proof:
    // the verdict holds until another board is read.
    const std::optional<Impasse>& ImpasseDuNiveau() const { return impasse_; }
    // The solver plays millions of boards whose verdict nobody reads.
    bool vérifierImpasses = true;
    // Checks the board now; the game does after each handler, a tool that
    // starts a level without one (the simulator) after the start.
    void VérifierImpasse();

    // ---- State of the main window, in the order of its design.
    std::array<std::array<CaseGrille, NbColonnes + 2>, NbLignes + 2> Grille{};
    std::uint8_t LigneJoueur = 0;
    std::uint8_t ColonneJoueur = 0;
    std::string FichierNiveau;
    // Where "Level N.txt" are read; empty, the program's folder. A player
    // plays levels of his own from another folder (JouerLeDossier).
    std::string DossierNiveaux;
    // The levels that can be played: the twenty, or those of the folder.
    Recueil NiveauxPrésents = Recueil::Complet();
    // The level the game opens on.
    std::int16_t NiveauDeDépart = 1;
    // Plays the levels of a folder of one's own, from its first level; their
    // progress is kept apart from the game's.
    void JouerLeDossier(const std::string& dossier);
    // Plays a pack file's levels, from its first: they were read whole when
    // it was opened, and the game never goes back to its file. Their
    // progress is kept under what the pack is (its title and author), so a
    // copied or moved pack keeps it.
    void JouerLeRecueil(const FichierRecueil& recueil, const std::string& chemin);
    // Back to the game's own twenty levels.
    void JouerLesNiveauxDuJeu();
    // The pack file being played; empty for the game's levels or a folder.
    const std::string& RecueilJoué() const { return recueilJoué_; }
    // Another set of levels while the game runs (a pack opened from the
    // menu, the game's levels again): the player's progress is saved, his
    // record in the new set read, and its first level starts.
    void ChangerDeNiveaux(const std::function<void()>& choisir);
    std::int16_t NiveauCourant = 0;
    RefDessin PicMetal, PicBrique, PicJunk, PicCloseL, PicCloseR, PicOpenL, PicOpenR, PicKey,
        PicLock, PicKabalL, PicKabalR, PicSektorL, PicSektorR, PicRock, PicBomb, PicBall, PicRaine,
        PicBlood, PicRaineExplode;
    std::int16_t NbMobiles = 0;
    std::int16_t NbMechants = 0;
    std::int16_t NbBoules = 0;
    std::string NomJoueur;
    std::int16_t NiveauMax = 0;
    std::int16_t Ligne = 0;
    std::int16_t Colonne = 0;
    std::int16_t Compteur = 0;
    std::int16_t Compteur2 = 0;
    std::int16_t NbDeplacements = 0;
    std::vector<std::string> Historique; // entries 1..9000
    bool MortExplosion = false;
    bool ChuteEnCours = false;
    std::vector<bool> PeutBouger; // by enemy image number, 1..
    std::int16_t IndexJoueur = 0;
    std::int16_t NbJoueurs = 0;

    // ---- The roster, slots 1..101, kept for the whole run (a new game
    // reads the file again over them).
    std::array<std::string, 102> NomsJoueurs;
    std::array<std::string, 102> NiveauxJoueurs;
    // The players after the hundredth record of the file, name and level:
    // not in the slots, but looked for all the same.
    std::vector<std::pair<std::string, std::string>> JoueursAuDelà;

    // ---- Controls of the main window.
    TableauImages DsnCase;
    TableauImages DsnMobile;
    TableauImages DsnMechant;
    Image DsnTovik;
    std::unique_ptr<MinuterieDuJeu> MinMouvement; // the world, every 250 ms
    std::unique_ptr<MinuterieDuJeu> MinMechant;   // the enemies, every 250 ms

    // ---- Start-up and the board (each may throw ErreurFichier). The game
    // starts on level 1; the level simulator starts on any level.
    void Démarrage(std::int16_t premierNiveau = 1);
    void ChargerImages();
    // The picture files, in the order start-up loads them.
    static const std::vector<std::string>& FichiersDesDessins();
    void LireFichier();
    // The cell code of a level-file character (CodeDeCaractère).
    std::int16_t Traduction(const std::string& pValeurDuFichier) const;
    void CréerCanevas();
    void ViderCanevas();
    void Afficher();
    // The board between two steps, taken and put back (cliche.h); putting
    // it back draws it afresh, the timers left as they are.
    Cliché Prendre() const;
    void Restaurer(const Cliché& cliché);

    // ---- The roster.
    void LireUtilisateur();
    void ÉcrireUtilisateur();
    // The roster file could not be read at start: the game is played without
    // it, and never writes over a file it could not read.
    bool RegistreIllisible() const { return registreIllisible_; }

    // ---- Level progression and game over.
    void NextLevel(std::int16_t Secteur);
    // A death: the end-of-game prompt. Yes restarts the level and returns;
    // No saves the roster and ends the program.
    void MortDuJoueur(const std::string& message);

    // ---- The world and the enemies.
    void Exploser(std::int16_t ligne, std::int16_t colonne);
    // Called when a level is won, once NiveauCourant has been raised; the
    // level simulator listens here.
    std::function<void()> surVictoire;
    // A level played alone by the tools: its win stops the world and the
    // enemies on the won board, where the game would load the next level.
    bool niveauSeul = false;

    // ---- Moves.
    void Bouge(std::int16_t DeltaX, std::int16_t DeltaY);
    bool EstPassable(std::int16_t ContenuDeCase) const;
    bool EstPoussable(std::int16_t ContenuDeCase, std::int16_t ContenudecaseSuivante,
                      std::int16_t ContenuCaseDessous) const;

    // What the rules see in a cell: outside the playing area, a metal wall.
    std::int16_t ContenuEn(int ligne, int colonne) const {
        return DansLaZoneDeJeu(ligne, colonne) ? Grille[ligne][colonne].Contenu
                                               : std::int16_t{CodeMetal};
    }
    bool DansLaZoneDeJeu(int ligne, int colonne) const {
        return ligne >= 1 && ligne <= NbLignes && colonne >= 1 && colonne <= NbColonnes;
    }
    // The one way the rules reach a cell's record to change it. A rule that
    // asks for a cell outside the playing area is a broken rule: refused, so
    // the border's contents never matter to the game.
    CaseGrille& CaseEn(int ligne, int colonne);

    // Lets the board widget hear of every visible change.
    void ObserverImages(ObservateurImages* observateur);

    Plateforme& P;
    VueFenêtre& V;

  private:
    bool enPause_ = false;
    bool déplacementEnCours_ = false;
    struct ToucheEnAttente {
        int code;
        bool répétition;
        unsigned génération; // the board it was pressed on
    };
    std::deque<ToucheEnAttente> touchesEnAttente_;

    // Runs one handler: errors of the file layer become a message box.
    void Gérer(const std::function<void()>& gestionnaire);
    void CréerImage(TableauImages& tableau, std::int16_t& compteur, std::int16_t& index, int tuile,
                    const RefDessin& picture);
    std::string CheminProgramme(const std::string& nom) const;
    std::string CheminNiveau(int n) const;
    // Reads level n into the board and draws it on the canvas that
    // préparerCanevas leaves empty: made at start-up, cleared afterwards.
    void LireEtDessinerNiveau(std::int16_t n, void (Jeu::*préparerCanevas)());
    // A folder of one's own keeps its progress in a roster of its own.
    std::string CheminRegistre() const {
        return P.DossierRegistre() +
               (!registreDuRecueil_.empty() ? "/" + registreDuRecueil_
                : DossierNiveaux.empty()    ? ""
                                            : "/" + SousDossierDuRecueil(DossierNiveaux)) +
               "/Utilisateur.txt";
    }
    // A pack file's levels by the name CheminNiveau gives them.
    std::map<std::string, std::string> niveauxEnMémoire_;
    std::string recueilJoué_, registreDuRecueil_;
    void ChercherJoueur();
    std::string LireAncienRegistre() const;
    void RemplirRegistre(const Registre& registre);
    void Recommencer();
    [[noreturn]] void Partir();
    // Saves the roster of the player being played, once it has been read;
    // a failure is told on stderr, and in a box when prévenir, unless the
    // player was told that cause already.
    void SauverRegistre(bool prévenir = true);
    void Prévenir(const ErreurFichier& e, const std::string& suite, bool boîte);
    void NouvellePartie();
    // Empties the board and the canvas of every picture, for a new start.
    void ViderLePlateau();
    // The levels' start once the player is known: the first level read and
    // drawn on a new canvas, the player's record read, the menus and title.
    void OuvrirLesNiveaux(std::int16_t premierNiveau, const std::function<void()>& avantRegistre);
    void ToucheEnfoncée(int codeTouche);
    void TicDuMonde();
    void PasDesEnnemis();
    void Chute(int ligne, int colonne);
    void Avaler(int ligne, int colonne);
    bool Victoire(); // false once the last level is won: the tick ends at once
    // Bumped whenever a new board is read, so a handler that let events run
    // knows whether it still works on the same level.
    unsigned génération_ = 0;
    std::optional<Impasse> impasse_;
    unsigned générationImpasse_ = 0; // the board the verdict was proved on
    // The last board the check looked at, by its key, and what it found:
    // while only the Sektors move, it need not look again.
    std::optional<std::pair<Cliché, std::optional<Impasse>>> dernierExamen_;
    // World ticks under way. Inside one the board is half done: a crushed
    // rock gone while its Kabal still waits for the blast, a swallowed ball
    // gone while still counted. The check waits for the tick to end.
    int ticsEnCours_ = 0;
    // The board had a Raine when it was drawn. One drawn without (a level
    // half drawn in the editor, a test's) never had a win to lose.
    bool raineAuDépart_ = false;
    void NoterRaine();
    bool registreLu_ = false;        // the roster has been read: a save may write it
    bool registreIllisible_ = false; // it could not be: a save never writes it
    std::string causeDite_;          // why the roster cannot be saved, as told last
};

} // namespace tovik
