// Starting a level again, the new game, and the end of the game.
#include "engine/jeu.h"

#include <cstdlib>

namespace tovik {

void Jeu::NextLevel(std::int16_t Secteur) {
    MinMouvement->SetEnabled(false);
    MinMechant->SetEnabled(false);
    DsnTovik.SetPicture(nullptr);
    NbBoules = 0;
    LireEtDessinerNiveau(Secteur, &Jeu::ViderCanevas);
    ChuteEnCours = false;
    MortExplosion = false;
    MinMouvement->SetEnabled(true);
    // On whether or not the level has a Sektor.
    MinMechant->SetEnabled(true);
}

// Starts the level being played again from its file. Once the last level is
// won there is no next one: the last one is played again.
void Jeu::Recommencer() {
    if (!NiveauxPrésents.Présent(NiveauCourant))
        NiveauCourant = static_cast<std::int16_t>(NiveauxPrésents.Dernier());
    NextLevel(NiveauCourant);
}

void Jeu::MortDuJoueur(const std::string& message) {
    if (P.BoîteMessage(message, TitreFinDePartie, Boutons::OuiNon) == Réponse::Oui)
        Recommencer();
    else
        Partir();
}

// Saves the roster and ends the program at once: nothing of the handler that
// asked runs after this.
void Jeu::Partir() {
    SauverRegistre();
    P.TerminerProgramme(0);
    std::abort(); // a toolkit that does not end the program is a programming error
}

void Jeu::NouvellePartie() {
    // The player who leaves keeps what he won; the one who comes sees only
    // his own levels.
    SauverRegistre();
    V.RéinitialiserMenuNiveau();
    ViderLePlateau();
    Démarrage(static_cast<std::int16_t>(NiveauxPrésents.Premier()));
}

void Jeu::ViderLePlateau() {
    NiveauMax = 1;
    NbBoules = 0;
    DsnTovik.SetPicture(nullptr);
    int k = 0;
    for (Ligne = 1; Ligne <= NbLignes; ++Ligne)
        for (Colonne = 1; Colonne <= NbColonnes; ++Colonne) DsnCase.Supprimer(++k);
    int n = DsnMobile.Nombre();
    for (Ligne = 1; Ligne <= n - 1; ++Ligne) DsnMobile.Supprimer(Ligne);
    n = DsnMechant.Nombre();
    for (Ligne = 1; Ligne <= n - 1; ++Ligne) DsnMechant.Supprimer(Ligne);
}

void Jeu::ChangerDeNiveaux(const std::function<void()>& choisir) {
    Gérer([&] {
        // The player keeps what he won in the set he leaves.
        SauverRegistre();
        V.RéinitialiserMenuNiveau();
        ViderLePlateau();
        choisir();
        OuvrirLesNiveaux(NiveauDeDépart, nullptr);
    });
}

} // namespace tovik
