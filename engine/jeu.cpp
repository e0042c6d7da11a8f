#include "engine/jeu.h"

#include "engine/menus.h"
#include "engine/registre.h"
#include "engine/textes.h"
#include "platform/erreurs.h"

#include <cstdio>
#include <stdexcept>

namespace tovik {

namespace {
Image ImageDuDessin(double left, double top) {
    Image i;
    i.Move(left, top);
    i.SetWidth(TailleCase);
    i.SetHeight(TailleCase);
    i.SetVisible(true);
    return i;
}
} // namespace

Jeu::Jeu(Plateforme& plateforme, VueFenêtre& fenêtre)
    : Historique(TailleHistorique + 1), DsnCase("DsnCase", ImageDuDessin(0, 0)),
      DsnMobile("DsnMobile", ImageDuDessin(0, 1680)),
      DsnMechant("DsnMechant", ImageDuDessin(0, 2400)), DsnTovik(ImageDuDessin(0, 840)),
      P(plateforme), V(fenêtre) {
    MinMouvement =
        std::make_unique<MinuterieDuJeu>(P.CréerMinuterie(250, [this] { MinMouvement_Timer(); }));
    MinMechant =
        std::make_unique<MinuterieDuJeu>(P.CréerMinuterie(250, [this] { MinMechant_Timer(); }));
}

Jeu::~Jeu() = default;

void Jeu::ObserverImages(ObservateurImages* observateur) {
    DsnCase.SetObservateur(observateur);
    DsnMobile.SetObservateur(observateur);
    DsnMechant.SetObservateur(observateur);
    DsnTovik.SetObservateur(observateur);
}

CaseGrille& Jeu::CaseEn(int ligne, int colonne) {
    if (!DansLaZoneDeJeu(ligne, colonne))
        throw std::out_of_range("case hors du plateau : ligne " + std::to_string(ligne) +
                                ", colonne " + std::to_string(colonne));
    return Grille[ligne][colonne];
}

std::string Jeu::CheminProgramme(const std::string& nom) const {
    return P.DossierProgramme() + "/" + nom;
}

std::string Jeu::CheminNiveau(int n) const {
    if (!recueilJoué_.empty()) return recueilJoué_ + ", niveau " + std::to_string(n);
    const std::string nom = NomFichierNiveau(n);
    return DossierNiveaux.empty() ? CheminProgramme(nom) : DossierNiveaux + "/" + nom;
}

void Jeu::Gérer(const std::function<void()>& gestionnaire) {
    // The game cannot go on, but what the player has won is kept: the roster
    // is saved before the box that says so, which he may never close.
    auto fin = [this](const std::string& message, int statut) {
        SauverRegistre();
        P.BoîteMessage(message + "\n\nLe jeu va se fermer.", TitreJeu, Boutons::OK);
        P.TerminerProgramme(statut);
    };
    try {
        gestionnaire();
        VérifierImpasse();
    } catch (const ErreurFichier& e) {
        std::fprintf(stderr, "tovik: %s\n", e.what());
        fin(P.MessagePourLeJoueur(e), 1);
    } catch (const std::exception& e) {
        // A broken rule must not take the player's desktop down with it.
        std::fprintf(stderr, "tovik: erreur interne : %s\n", e.what());
        fin(std::string("Erreur interne du jeu : ") + e.what(), 3);
    }
}

void Jeu::VérifierImpasse() {
    if (!vérifierImpasses || ticsEnCours_ > 0) return;
    std::optional<Impasse> vue;
    if (!MortExplosion) {
        Cliché clé = CléDImpasse(Prendre());
        if (!dernierExamen_ || dernierExamen_->first != clé) {
            std::optional<Impasse> verdict = ChercherImpasse(clé);
            dernierExamen_.emplace(std::move(clé), verdict);
        }
        vue = dernierExamen_->second;
    }
    if (vue && vue->cause == Impasse::Cause::RaineDétruite && !raineAuDépart_) vue.reset();
    // What was proved lost stays lost on the same board, even where a later
    // board no longer gives the proof (the ball at fault blown up since).
    if (!vue && impasse_ && générationImpasse_ == génération_) return;
    if (vue == impasse_ && générationImpasse_ == génération_) return;
    const bool changé = vue != impasse_;
    impasse_ = vue;
    générationImpasse_ = génération_;
    if (changé)
        V.MontrerImpasse(impasse_.has_value(), impasse_ ? impasse_->Raison() : std::string(),
                         impasse_ ? impasse_->ligne : 0, impasse_ ? impasse_->colonne : 0);
}

bool Jeu::Exécuter(Commande c) {
    if (const int i = NiveauDeLaCommande(c)) {
        MnuLevel_Click(i);
        return true;
    }
    switch (c) {
    case Commande::Aucune: // the solution menu's items do nothing
        return true;
    case Commande::Nouvelle:
        MnuNew_Click();
        return true;
    case Commande::Quitter:
        MnuQuit_Click();
        return true;
    case Commande::AutoDestruction:
        MnuDestruct_Click();
        return true;
    case Commande::Auteur:
        P.BoîteMessage(textes::Auteur, TitreJeu, Boutons::OK);
        return true;
    case Commande::DémarrerMusique:
        P.JouerMusique();
        return true;
    case Commande::ArrêterMusique:
        P.ArrêterMusique();
        return true;
    case Commande::Reprendre:
        Reprendre();
        return true;
    default:
        return false;
    }
}

void Jeu::Charger() {
    Gérer([this] { Démarrage(NiveauDeDépart); });
}

void Jeu::JouerLeDossier(const std::string& dossier) {
    JouerLesNiveauxDuJeu();
    DossierNiveaux = dossier;
    NiveauxPrésents = Recueil::DuDossier(dossier);
    NiveauDeDépart = static_cast<std::int16_t>(NiveauxPrésents.Premier());
}

void Jeu::JouerLeRecueil(const FichierRecueil& recueil, const std::string& chemin) {
    JouerLesNiveauxDuJeu();
    recueilJoué_ = chemin;
    registreDuRecueil_ = SousDossierDuRecueilNommé(recueil, chemin);
    const int nb = static_cast<int>(std::min<std::size_t>(recueil.niveaux.size(), NbNiveaux));
    for (int n = 1; n <= nb; ++n)
        niveauxEnMémoire_[CheminNiveau(n)] =
            recueil.niveaux[static_cast<std::size_t>(n - 1)].Texte();
    NiveauxPrésents = Recueil::DesPremiers(nb);
    NiveauDeDépart = static_cast<std::int16_t>(NiveauxPrésents.Premier());
}

void Jeu::JouerLesNiveauxDuJeu() {
    DossierNiveaux.clear();
    recueilJoué_.clear();
    registreDuRecueil_.clear();
    niveauxEnMémoire_.clear();
    NiveauxPrésents = Recueil::Complet();
    NiveauDeDépart = 1;
}

void Jeu::Form_KeyDown(int codeTouche, bool répétition) {
    if (codeTouche == ToucheP || codeTouche == TouchePause) {
        // A key held down does not switch the pause on and off.
        if (!répétition) enPause_ ? Reprendre() : MettreEnPause();
        return;
    }
    if (codeTouche < FlècheGauche || codeTouche > FlècheBas || enPause_) return;
    // A key pressed while Tovik is still moving waits until the move is
    // over, so keys play in the order they were pressed and the last one
    // decides where he faces. Every press counts: one lost move is a death
    // or a stuck level. Only the keyboard's repeat of a held key is held
    // back, one waiting at most, so holding a key does not pile up moves.
    if (déplacementEnCours_) {
        if (répétition)
            for (const auto& t : touchesEnAttente_)
                if (t.répétition) return;
        if (touchesEnAttente_.size() < TouchesEnAttenteMax)
            touchesEnAttente_.push_back({codeTouche, répétition, génération_});
        return;
    }
    déplacementEnCours_ = true;
    struct Fin {
        Jeu& j;
        ~Fin() {
            j.déplacementEnCours_ = false;
            j.touchesEnAttente_.clear();
        }
    } fin{*this};
    Gérer([this, codeTouche] {
        ToucheEnfoncée(codeTouche);
        while (!touchesEnAttente_.empty()) {
            const ToucheEnAttente suivante = touchesEnAttente_.front();
            touchesEnAttente_.pop_front();
            // Keys typed for a board that is gone (a restart after a death,
            // the next level) do not walk Tovik on the new one.
            if (suivante.génération != génération_) continue;
            ToucheEnfoncée(suivante.code);
        }
    });
}

void Jeu::MnuLevel_Click(int i) {
    Gérer([this, i] {
        if (!NiveauxPrésents.Présent(i)) return;
        NiveauCourant = static_cast<std::int16_t>(i);
        NextLevel(NiveauCourant);
    });
}

void Jeu::MnuNew_Click() {
    Gérer([this] { NouvellePartie(); });
}

void Jeu::MnuDestruct_Click() {
    Gérer([this] {
        if (P.BoîteMessage("Êtes vous bien sur de vouloir vous suicider?", TitreFinDePartie,
                           Boutons::OuiNon) == Réponse::Oui)
            Recommencer();
    });
}

void Jeu::MnuQuit_Click() {
    Gérer([this] {
        SauverRegistre();
        if (P.BoîteMessage("Êtes vous bien sur de vouloir quitter?", TitreFinDePartie,
                           Boutons::OuiNon) == Réponse::Oui)
            Partir();
    });
}

void Jeu::Fermer(int statut, bool prévenir) {
    SauverRegistre(prévenir);
    P.TerminerProgramme(statut);
}

// A paused game's timers do not tick; a tool that calls a handler itself
// meets the same rule.
void Jeu::MinMouvement_Timer() {
    if (enPause_) return;
    Gérer([this] { TicDuMonde(); });
}

void Jeu::MinMechant_Timer() {
    if (enPause_) return;
    Gérer([this] { PasDesEnnemis(); });
}

void Jeu::Démarrage(std::int16_t premierNiveau) {
    // A name pasted with its line break is one line, the same in the title
    // and in the roster.
    NomJoueur =
        NomPropre(P.BoîteSaisie("Quel est le prénom du joueur", " PRÉNOM DU JOUEUR", NomAnonyme));
    if (NomJoueur.empty()) NomJoueur = NomAnonyme;
    ChargerImages();
    OuvrirLesNiveaux(premierNiveau, [this] { P.OuvrirMusique(CheminProgramme("mk.mid")); });
}

void Jeu::OuvrirLesNiveaux(std::int16_t premierNiveau, const std::function<void()>& avantRegistre) {
    NiveauCourant = premierNiveau;
    NiveauMax = 1;
    LireEtDessinerNiveau(premierNiveau, &Jeu::CréerCanevas);
    MortExplosion = false;
    MinMouvement->SetEnabled(true);
    if (avantRegistre) avantRegistre();
    LireUtilisateur();
    ChercherJoueur();
    // A folder of one's own shows only the levels it holds, and the one the
    // game opened on can be chosen again.
    for (int n = 1; n <= NbNiveaux; ++n)
        if (!NiveauxPrésents.Présent(n)) V.MasquerMenuNiveau(n);
    V.ActiverMenuNiveau(premierNiveau);
    V.DéfinirTitre(std::string(TitreJeu) + " ---> " + NomJoueur);
}

} // namespace tovik
