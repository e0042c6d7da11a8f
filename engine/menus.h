// The game's menu bar, written once: the desktop's main window builds its
// bar from it, and the browser's page receives it at start (as JSON) and
// builds the same bar. A command is numbered here and nowhere else.
#pragma once

#include <string>
#include <vector>

namespace tovik {

// What an item asks of the game. The page hands the number back.
enum class Commande : int {
    Aucune = 0,  // the solution menu's items do nothing
    Niveau1 = 1, // 1..20: the level menu's items
    Nouvelle = 21,
    Quitter = 22,
    Instructions = 23,
    Auteur = 24,
    AutoDestruction = 25,
    DémarrerMusique = 26,
    ArrêterMusique = 27,
    // What the page's other controls ask: they have no item of their own.
    QuitterFin = 28,    // the ending window's "QUITTER!"
    Reprendre = 29,     // a click on the paused board
    PerteFocus = 30,    // the page left for another window or tab
    OuvrirRecueil = 31, // "Ouvrir un recueil…"; on the page, a pack file came
    NiveauxDuJeu = 32,  // "Niveaux du jeu": back to the game's twenty levels
};

// The command of item i (1..20) of the level menu, and back (0: none).
Commande CommandeDuNiveau(int i);
int NiveauDeLaCommande(Commande c);

struct EntréeDeMenu {
    std::string nom;   // the control's name, by which tests and tools find it
    std::string titre; // "&" before the access key; empty for a separator
    Commande commande = Commande::Aucune;
    bool actif = true;
    bool cochable = false; // marks the level being played
};

struct MenuDuJeu {
    std::string nom, titre;
    // A menu opens its entries; one without entries is a command of the
    // bar itself.
    std::vector<EntréeDeMenu> entrées;
    Commande commande = Commande::Aucune;
};

// The bar, left to right.
const std::vector<MenuDuJeu>& MenusDuJeu();

// The bar and the commands of the page's other controls, as the page reads
// them: {"menus": [{"nom", "titre", "cmd", "items": [{"nom", "titre", "cmd",
// "actif", "cochable"}]}], "commandes": {"quitterFin", "reprendre",
// "perteFocus", "ouvrirRecueil", "niveauxDuJeu"}}.
std::string MenusEnJson();

} // namespace tovik
