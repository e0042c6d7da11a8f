// main() of the browser's page: the game on the browser toolkit, the board
// on the page's canvas, the page's menus wired to the game's entry points.
#include "engine/fichier_recueil.h"
#include "engine/jeu.h"
#include "engine/menus.h"
#include "engine/textes.h"
#include "platform/erreurs.h"
#include "platform/web/plateau_web.h"
#include "platform/web/plateforme_web.h"
#include "platform/web/vue_web.h"

#include <array>
#include <cstdio>
#include <emscripten.h>
#include <optional>
#include <string>

namespace {

// The windows' texts, the same as the desktop's, handed to the page.
EM_JS(void, tovik_textes,
      (const char* credit, const char* citation, const char* but, const char* raine,
       const char* felicitation, const char* pasDuSektor),
      {
          Tovik.textes(UTF8ToString(credit), UTF8ToString(citation), UTF8ToString(but),
                       UTF8ToString(raine), UTF8ToString(felicitation), UTF8ToString(pasDuSektor));
      });

// The menu bar and the commands of the page's other controls.
EM_JS(void, tovik_menus, (const char* json), { Tovik.menus(JSON.parse(UTF8ToString(json))); });

// What the page shows of the game, for whoever watches it (its tests).
EM_JS(void, tovik_etat, (int niveau, int niveauMax, int ligne, int colonne, int boules),
      { Tovik.état(niveau, niveauMax, ligne, colonne, boules); });

tovik::PlateformeWeb* laPlateforme = nullptr;
tovik::Jeu* leJeu = nullptr;

// A pack the page received, read whole and checked as the desktop does when
// one is opened: every level read now, so none can end the game later. One
// that cannot be played is refused in a box that says why (the level, the
// row, the character at fault); the game goes on as it was.
struct RecueilOuvert {
    tovik::FichierRecueil recueil;
    std::string nom;
};
std::optional<RecueilOuvert> RecueilReçu(tovik::PlateformeWeb& plateforme) {
    using namespace tovik;
    std::string message;
    try {
        RecueilOuvert r;
        std::string texte;
        if (!plateforme.PrendreRecueil(r.nom, texte)) return std::nullopt;
        r.recueil = LireRecueil(texte, r.nom);
        return r;
    } catch (const ErreurFichierRecueil& e) {
        message = e.what();
    } catch (const ErreurFichier& e) {
        message = e.MessageJoueur();
    }
    std::fprintf(stderr, "tovik : %s\n", message.c_str());
    plateforme.BoîteMessage(message, TitreJeu, Boutons::OK);
    return std::nullopt;
}

} // namespace

// The page is going away (a reload, the tab or the browser closed): as the
// desktop's close button, the roster is saved and the program ends, without
// a box (nobody would see it). Called by the page between two of the game's
// waits: the game's stack is only ever paused there.
extern "C" EMSCRIPTEN_KEEPALIVE void tovik_fermer_page() {
    if (!leJeu) return;
    laPlateforme->FermeturePage();
    leJeu->Fermer(0, false);
}

int main() {
    using namespace tovik;
    // The page's build puts the game's files in /tovik; the roster's folder
    // is kept in the browser's storage (web/page.js).
    PlateformeWeb plateforme("/tovik", "/registre");
    VueWeb page;
    Jeu jeu(plateforme, page);
    laPlateforme = &plateforme;
    PlateauWeb plateau({&jeu.DsnCase, &jeu.DsnMobile, &jeu.DsnMechant}, jeu.DsnTovik);
    jeu.ObserverImages(&plateau);

    tovik_menus(MenusEnJson().c_str());
    tovik_textes(textes::Crédit, textes::Citation, textes::But, textes::NomDeRaine,
                 textes::Félicitation, textes::PasDuSektor);

    // The state is told whenever it changed, painted or not: a move's last
    // slide is painted before Tovik's cell is his new one.
    std::array<int, 5> étatDit{};
    plateforme.peindre = [&] {
        plateau.Peindre();
        const std::array<int, 5> état{jeu.NiveauCourant, jeu.NiveauMax, jeu.LigneJoueur,
                                      jeu.ColonneJoueur, jeu.NbBoules};
        if (état == étatDit) return;
        étatDit = état;
        tovik_etat(état[0], état[1], état[2], état[3], état[4]);
    };
    plateforme.surTaille = [&] { plateau.Redimensionner(); };
    plateforme.surTouche = [&](int code, bool répétition) { jeu.Form_KeyDown(code, répétition); };
    // "Niveaux du jeu" is offered while a pack is played.
    auto direNiveauxDuJeu = [&] { page.ActiverNiveauxDuJeu(!jeu.RecueilJoué().empty()); };
    plateforme.surMenu = [&](int numéro) {
        const auto commande = static_cast<Commande>(numéro);
        if (jeu.Exécuter(commande)) return;
        switch (commande) {
        case Commande::Instructions:
            page.MontrerInstructions();
            break;
        case Commande::PerteFocus:
            // The game's own boxes hold the timers themselves.
            if (!plateforme.BoîteOuverte()) jeu.MettreEnPause();
            break;
        case Commande::OuvrirRecueil:
            // The player's progress in the levels he leaves is saved; the
            // pack's first level starts.
            if (auto ouvert = RecueilReçu(plateforme))
                jeu.ChangerDeNiveaux([&] { jeu.JouerLeRecueil(ouvert->recueil, ouvert->nom); });
            direNiveauxDuJeu();
            break;
        case Commande::NiveauxDuJeu:
            jeu.ChangerDeNiveaux([&] { jeu.JouerLesNiveauxDuJeu(); });
            direNiveauxDuJeu();
            break;
        case Commande::QuitterFin:
            // The ending's button ends the game at once, without a question,
            // whatever levels are played.
            jeu.Fermer(0, true);
            break;
        default:
            break;
        }
    };

    plateforme.AccepterRecueils(TailleMaxRecueil);
    plateau.Redimensionner();
    plateforme.AttendreOuverture();
    // A pack named in the page's address (or dropped on the splash) is
    // played from the start, as the desktop's "tovik FILE.tovik"; one that
    // cannot be played is refused before the game starts on its own levels.
    plateforme.AttendreRecueilDeDépart();
    if (auto ouvert = RecueilReçu(plateforme)) jeu.JouerLeRecueil(ouvert->recueil, ouvert->nom);
    // Only once start-up has begun is there a roster to save.
    leJeu = &jeu;
    jeu.Charger();
    direNiveauxDuJeu();
    plateforme.Boucle();
}
