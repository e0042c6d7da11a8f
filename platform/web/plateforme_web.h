// The toolkit in a browser, built with Emscripten. Everything runs on the
// page's one thread, and that thread must never block: the game waits with
// ASYNCIFY's sleep, which hands the thread back to the browser and resumes
// the same C++ stack later. While the game waits, the page only queues what
// the player does (web/page.js); the queue is emptied where the desktop's
// event loop would run events: in the main loop and at the points where a
// handler lets events run, so handlers nest exactly as on the desktop.
#pragma once

#include "platform/plateforme.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace tovik {

// A picture decoded by the browser: its number in the page's table.
class DessinWeb : public Dessin {
  public:
    DessinWeb(std::string nom, int numéro, int largeur, int hauteur)
        : Dessin(std::move(nom)), numéro_(numéro), largeur_(largeur), hauteur_(hauteur) {}
    int Numéro() const { return numéro_; }
    int Largeur() const { return largeur_; }
    int Hauteur() const { return hauteur_; }

  private:
    int numéro_, largeur_, hauteur_;
};

// What the page hands over, in the order the player did it.
struct ÉvénementWeb {
    // Menus: a menu of the page's bar opened (1) or all closed again (0).
    enum class Genre { Touche, Menu, Réponse, Taille, Ouvrir, Menus } genre;
    int valeur = 0;          // key code, menu command, answer
    bool répétition = false; // a key's own repeat
    double instant = 0;      // when the player made it (emscripten_get_now)
};

class MinuterieWeb;

class PlateformeWeb : public Plateforme {
  public:
    PlateformeWeb(std::string dossierProgramme, std::string dossierRegistre);
    ~PlateformeWeb() override;

    // The window's handlers of a key and of a menu command, and the painting
    // of what changed on the board (called before every wait).
    std::function<void(int code, bool répétition)> surTouche;
    std::function<void(int commande)> surMenu;
    std::function<void()> surTaille;
    std::function<void()> peindre;

    // Waits for the splash to be closed (a key that types a letter).
    void AttendreOuverture();
    // The main loop: runs the events and the timers that are due, then waits
    // for the next one. Never returns.
    [[noreturn]] void Boucle();

    Réponse BoîteMessage(const std::string& texte, const std::string& titre,
                         Boutons boutons) override;
    std::string BoîteSaisie(const std::string& invite, const std::string& titre,
                            const std::string& défaut) override;
    void LaisserPasserÉvénements() override;
    void Attendre(int ms) override;
    std::unique_ptr<Minuterie> CréerMinuterie(int intervalleMs,
                                              std::function<void()> gestionnaire) override;
    RefDessin ChargerDessin(const std::string& chemin) override;
    std::string DossierProgramme() const override { return dossier_; }
    std::string DossierRegistre() const override { return registre_; }
    [[noreturn]] void TerminerProgramme(int statut) override;
    void OuvrirMusique(const std::string& chemin) override;
    void JouerMusique() override;
    void ArrêterMusique() override;

    // The roster's file as the player knows it: the browser's memory, never
    // a path of the page's own file system.
    std::string MessagePourLeJoueur(const ErreurFichier& e) const override;
    bool BoîteOuverte() const { return boîtesOuvertes_ > 0; }

    // ---- Pack files (".tovik"). The page hands over the bytes of the one
    // it received last (picked, dropped, or named in its address), and never
    // reads a file larger than tailleMax: told once, before the splash closes.
    void AccepterRecueils(std::size_t tailleMax);
    // Waits until the pack named in the page's address or dropped on its
    // splash, if any, has come or failed to.
    void AttendreRecueilDeDépart();
    // Takes the pack the page holds, if any: true with its name (the file's,
    // or the path the address gave) and its text. Throws ErreurFichier,
    // naming it, when the page could not have it: no such file on the site,
    // larger than tailleMax, an address that is not the site's, a file the
    // browser could not read.
    bool PrendreRecueil(std::string& nom, std::string& texte);
    // The page is going away (a reload, the tab closed): whatever the game
    // was doing, the program's end is called from outside its loop, and
    // ends by abandoning the C++ stack to the page's handler.
    void FermeturePage() { fermeturePage_ = true; }

  private:
    friend class MinuterieWeb;
    // Takes what the page queued into this side's queue.
    void Recueillir();
    // Runs the queued events, then the timers that are due.
    void ExécuterEnAttente();
    void Exécuter(const ÉvénementWeb& é);
    // The first due timer's deadline, or a long wait when none runs (held or off).
    double ProchaineÉchéance() const;
    // Waits for the open box's answer, the timers held meanwhile: 1 is Oui,
    // OK or the name given; any other is Non, Escape or a cancel.
    int AttendreRéponse();
    // While a menu of the page is open nothing moves on the board, as on
    // the desktop: the timers are held from the instant it opened.
    void TenirPourLesMenus(bool ouverts, double instant);

    std::string dossier_, registre_;
    std::deque<ÉvénementWeb> enAttente_;
    std::vector<MinuterieWeb*> minuteries_;
    int boîtesOuvertes_ = 0;
    bool ouvert_ = false;
    bool menusOuverts_ = false;
    bool fermeturePage_ = false;
    std::size_t tailleMaxRecueil_ = 0;
};

} // namespace tovik
