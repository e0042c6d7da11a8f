// The roster: a level for each first name, kept in "Utilisateur.txt" as two
// quoted lines per player, name then level. Its folder is the platform's
// choice: beside the data in a build folder, the player's own for an
// installed game.
#include "jeu.h"

#include "../platform/erreurs.h"
#include "../platform/fichier_texte.h"

#include <cstdio>
#include <filesystem>

namespace tovik {

namespace {

// A field of the file cannot hold a double quote: it becomes an apostrophe.
std::string SansGuillemets(std::string texte) {
    for (char& c : texte)
        if (c == '"') c = '\'';
    return texte;
}

// A typed name keeps only its first line, without double quotes.
std::string NomPourRegistre(const std::string& nom) {
    return SansGuillemets(nom.substr(0, nom.find_first_of("\r\n")));
}

// A recorded level as a number 1..20; anything else, which only a file
// edited by hand can hold, counts as level 1.
std::int16_t NiveauEnregistré(const std::string& texte) {
    const auto début = texte.find_first_not_of(' ');
    const auto fin = texte.find_last_not_of(' ');
    if (début == std::string::npos) return 1;
    const std::string chiffres = texte.substr(début, fin - début + 1);
    if (chiffres.size() > 2) return 1;
    int valeur = 0;
    for (char c : chiffres) {
        if (c < '0' || c > '9') return 1;
        valeur = valeur * 10 + (c - '0');
    }
    return valeur >= 1 && valeur <= NbNiveaux ? static_cast<std::int16_t>(valeur) : 1;
}

} // namespace

void Jeu::LireUtilisateur() {
    NbJoueurs = 1;
    std::error_code ec;
    // A first run has no roster yet: it is an empty one.
    if (!std::filesystem::exists(CheminRegistre(), ec)) return;
    LecteurChamps fichier(CheminRegistre());
    while (NbJoueurs <= TailleRegistre && !fichier.FinDeFichier()) {
        std::string nom = fichier.LireChamp();
        // A last record without its level line keeps an empty level.
        std::string niveau = fichier.FinDeFichier() ? std::string() : fichier.LireChamp();
        // Blank lines at the end of a hand-edited file are no player.
        if (nom.empty() && niveau.empty() && fichier.FinDeFichier()) break;
        NomsJoueurs[NbJoueurs] = std::move(nom);
        NiveauxJoueurs[NbJoueurs] = std::move(niveau);
        ++NbJoueurs;
    }
    SurplusJoueurs.clear();
    while (!fichier.FinDeFichier())
        SurplusJoueurs.push_back(fichier.LireChamp());
}

void Jeu::ChercherJoueur() {
    IndexJoueur = NbJoueurs;
    const std::string nom = NomPourRegistre(NomJoueur);
    for (Compteur = 1; Compteur <= TailleRegistre; ++Compteur) {
        if (nom == NomsJoueurs[Compteur]) {
            NiveauMax = NiveauEnregistré(NiveauxJoueurs[Compteur]);
            IndexJoueur = Compteur;
            for (Compteur2 = 1; Compteur2 <= NiveauMax; ++Compteur2)
                P.ActiverMenuNiveau(Compteur2);
            break;
        }
    }
}

void Jeu::ÉcrireUtilisateur() {
    // A player without a name is never recorded.
    if (NomJoueur == NomAnonyme) return;
    if (IndexJoueur < 1 || IndexJoueur > TailleRegistre + 1) return;
    NiveauxJoueurs[IndexJoueur] = std::to_string(NiveauMax);
    NomsJoueurs[IndexJoueur] = NomPourRegistre(NomJoueur);
    // A player's data folder may not exist before the first save; a folder
    // that cannot be made shows up as the file that cannot be written.
    std::error_code ec;
    std::filesystem::create_directories(P.DossierRegistre(), ec);
    ÉcrivainTexte fichier(CheminRegistre());
    bool complet = true;
    for (Compteur = 1; Compteur <= TailleRegistre; ++Compteur) {
        if (NomsJoueurs[Compteur].empty()) {
            complet = false;
            break;
        }
        // A record edited by hand may hold a quote in the middle of a field;
        // written as it is, it would read back as another record.
        NomsJoueurs[Compteur] = SansGuillemets(NomsJoueurs[Compteur]);
        NiveauxJoueurs[Compteur] = SansGuillemets(NiveauxJoueurs[Compteur]);
        fichier.ÉcrireLigneEntreGuillemets(NomsJoueurs[Compteur]);
        fichier.ÉcrireLigneEntreGuillemets(NiveauxJoueurs[Compteur]);
    }
    // Players past the hundredth are not played, but not lost either.
    if (complet)
        for (auto& champ : SurplusJoueurs) {
            champ = SansGuillemets(champ);
            fichier.ÉcrireLigneEntreGuillemets(champ);
        }
    fichier.Valider();
}

// Saves the roster; a failed save is told to the player and the old file
// stays as it was.
void Jeu::SauverRegistre() {
    try {
        ÉcrireUtilisateur();
    } catch (const ErreurFichier& e) {
        std::fprintf(stderr, "tovik: %s\n", e.what());
        P.BoîteMessage(e.MessageJoueur() + "\n\nVotre progression n'a pas été enregistrée.",
                       TitreJeu, Boutons::OK);
    }
}

} // namespace tovik
