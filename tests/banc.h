// Test bench: a throw-away program folder with stand-in pictures and level
// files, the virtual toolkit and a game on it.
#pragma once

#include "engine/jeu.h"
#include "levels/partie_sans_fenetre.h"
#include "levels/script.h"
#include "platform/dossiers.h"
#include "platform/virtual/plateforme_virtuelle.h"
#include "tests/fichiers_test.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tovik::test {

std::string LireFichierEntier(const std::string& chemin);

// What a shell command printed on stdout, and its exit status (-1 when a
// signal ended it).
struct SortieCommande {
    int statut;
    std::string texte;
};
SortieCommande Exécuter(const std::string& commande);

// Runs `lire` in a child process, as an ordinary user (nobody) when asked
// and the tests run as root, who reads and writes everything; gives back
// what it returned. fini is false when it had not ended within ten seconds
// (it is then killed).
struct IssueProcessus {
    bool fini = false;
    std::string message;
};
IssueProcessus DansUnProcessus(const std::function<std::string()>& lire, bool commeUnJoueur);

// The names of the nineteen pictures that start-up loads, in load order.
const std::vector<std::string>& NomsDesDessins();

// A level from a few rows: each row is padded to 18 cells and the board to
// 12 rows with metal, so a case shows only the cells it is about.
std::vector<std::string> Carte(std::vector<std::string> rangées);
// The same padded with empty cells instead (a short row in a file would be
// padded with bombs).
std::vector<std::string> CarteOuverte(std::vector<std::string> rangées);

// A test-case name GoogleTest accepts: accents dropped, letters and digits kept.
std::string NomDeCas(const std::string& nom);

// A row of a table of tiny boards: a level (given as to Carte), a script of
// the level simulator, and the board expected afterwards.
struct CasPlateau {
    const char* nom;
    std::vector<std::string> niveau;
    std::string script;
    std::vector<std::string> attendu;
};

// The headless game with stand-in picture files in its folder (a test may
// put a bad one in their place).
struct Banc : PartieSansFenêtre {
    Banc();
    // Writes "Level n.txt" into the program's folder.
    void Niveau(int n, const std::vector<std::string>& rangées);
    // Runs start-up, the name prompt answered with nom.
    void Démarrer(const std::string& nom = "Testeur");
    // Plays a script of the level simulator: G H D B arrow keys, '.' a world
    // tick then an enemy step, 'w' a world tick, 'e' an enemy step.
    void Jouer(const std::string& script);
    // Starts a case's level and plays its script.
    void Jouer(const CasPlateau& cas);
    // The playing area in the level-file alphabet, one string per row.
    std::vector<std::string> Plan() const;
};

} // namespace tovik::test
