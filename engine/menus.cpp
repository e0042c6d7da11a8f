/*
 * Describes the menu bar once, as menus with their items and command numbers, and turns it into
 * JSON. Bâtir assembles the bar; MenusDuJeu keeps it in a static built on the first call.
 * MenusEnJson walks that list, escaping each text with Chaîne and writing each command as its
 * enum's integer.
 */
#include "engine/menus.h"

#include "engine/cellules.h"

#include <cstdio>

namespace tovik {

// Maps level i to the enum value i places from Niveau1, so 3 gives 3; anything outside
// 1..NbNiveaux gives Aucune.
Commande CommandeDuNiveau(int i) {
    return i >= 1 && i <= NbNiveaux
               ? static_cast<Commande>(static_cast<int>(Commande::Niveau1) + i - 1)
               : Commande::Aucune;
}

int NiveauDeLaCommande(Commande c) {
    const int i = static_cast<int>(c) - static_cast<int>(Commande::Niveau1) + 1;
    // Aucune is 0, which would give i = 1, so it is ruled out by name; Nouvelle (21) gives 21,
    // fails the range test and returns 0.
    return c != Commande::Aucune && i >= 1 && i <= NbNiveaux ? i : 0;
}

namespace {

std::vector<MenuDuJeu> Bâtir() {
    using C = Commande;
    MenuDuJeu niveaux{"MnuLevelGlobal", "&Niveau", {}};
    MenuDuJeu solutions{"MnuSolution", "&Solution", {}};
    for (int i = 1; i <= NbNiveaux; ++i) {
        const std::string n = std::to_string(i);
        // Every level item has the same name, MnuLevel, and is checkable; only level 1 starts
        // enabled.
        niveaux.entrées.push_back({"MnuLevel", "&Niveau " + n, CommandeDuNiveau(i), i == 1, true});
        solutions.entrées.push_back({"MnuSolution" + n, "&Solution " + n, C::Aucune});
    }
    // Menus with entries hold items; the three menus without entries carry their own command in
    // the fourth field instead.
    return {
        {"MnuFichier",
         "&Fichier",
         {{"MnuNew", "&Nouvelle Partie", C::Nouvelle},
          {"MnuOuvrirRecueil", "Ouvrir un &recueil…", C::OuvrirRecueil},
          // Offered while a pack is played.
          {"MnuNiveauxDuJeu", "Niveaux du &jeu", C::NiveauxDuJeu, false},
          {"trait", "", C::Aucune},
          {"MnuQuit", "&Quitter ", C::Quitter}}},
        niveaux,
        solutions,
        {"MnuRules", "&Instructions", {}, C::Instructions},
        {"MnuAuteur", "&Auteur", {}, C::Auteur},
        {"MnuDestruct", "&Auto-Destruction", {}, C::AutoDestruction},
        {"MnuMusique",
         "&Musique",
         {{"MnuStart", "&Démarrer", C::DémarrerMusique},
          {"MnuTrait", "", C::Aucune},
          {"MnuStop", "&Arrêter", C::ArrêterMusique}}},
    };
}

std::string Chaîne(const std::string& s) {
    std::string r = "\"";
    for (unsigned char c : s) {
        // Quote and backslash get a backslash before them; bytes of 0x80 and above, UTF-8
        // included, pass unchanged.
        if (c == '"' || c == '\\') {
            r += '\\';
            r += static_cast<char>(c);
        } else if (c < 0x20) {
            char u[8];
            std::snprintf(u, sizeof u, "\\u%04x", c);
            r += u;
        } else {
            r += static_cast<char>(c);
        }
    }
    return r + "\"";
}

std::string Nombre(Commande c) { return std::to_string(static_cast<int>(c)); }

} // namespace

const std::vector<MenuDuJeu>& MenusDuJeu() {
    static const std::vector<MenuDuJeu> menus = Bâtir();
    return menus;
}

std::string MenusEnJson() {
    std::string j = "{\"menus\":[";
    bool premier = true;
    for (const MenuDuJeu& m : MenusDuJeu()) {
        if (!premier) j += ',';
        premier = false;
        j += "{\"nom\":" + Chaîne(m.nom) + ",\"titre\":" + Chaîne(m.titre) +
             ",\"cmd\":" + Nombre(m.commande);
        // A menu with no entries writes no items key, only its cmd.
        if (!m.entrées.empty()) {
            j += ",\"items\":[";
            for (std::size_t k = 0; k < m.entrées.size(); ++k) {
                const EntréeDeMenu& e = m.entrées[k];
                if (k) j += ',';
                j += "{\"nom\":" + Chaîne(e.nom) + ",\"titre\":" + Chaîne(e.titre) +
                     ",\"cmd\":" + Nombre(e.commande) +
                     ",\"actif\":" + (e.actif ? "true" : "false") +
                     ",\"cochable\":" + (e.cochable ? "true" : "false") + "}";
            }
            j += "]";
        }
        j += "}";
    }
    j += "],\"commandes\":{\"quitterFin\":" + Nombre(Commande::QuitterFin) +
         ",\"reprendre\":" + Nombre(Commande::Reprendre) +
         ",\"perteFocus\":" + Nombre(Commande::PerteFocus) +
         ",\"ouvrirRecueil\":" + Nombre(Commande::OuvrirRecueil) +
         ",\"niveauxDuJeu\":" + Nombre(Commande::NiveauxDuJeu) + "}}";
    return j;
}

} // namespace tovik
