// main() of the browser's page: the game on the browser toolkit, the board
// on the page's canvas, the page's menus wired to the game's entry points.
#include "engine/jeu.h"
#include "platform/web/plateau_web.h"
#include "platform/web/plateforme_web.h"
#include "engine/textes.h"

#include <array>
#include <emscripten.h>

namespace {

// The windows' texts, the same as the desktop's, handed to the page.
EM_JS(void, tovik_textes,
      (const char* credit, const char* citation, const char* but, const char* raine,
       const char* felicitation, const char* pasDuSektor),
      {
          Tovik.textes(UTF8ToString(credit), UTF8ToString(citation), UTF8ToString(but),
                       UTF8ToString(raine), UTF8ToString(felicitation), UTF8ToString(pasDuSektor));
      });

// What the page shows of the game, for whoever watches it (its tests).
EM_JS(void, tovik_etat, (int niveau, int niveauMax, int ligne, int colonne, int boules),
      { Tovik.état(niveau, niveauMax, ligne, colonne, boules); });

tovik::PlateformeWeb* laPlateforme = nullptr;
tovik::Jeu* leJeu = nullptr;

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
    Jeu jeu(plateforme);
    laPlateforme = &plateforme;
    PlateauWeb plateau({&jeu.DsnCase, &jeu.DsnMobile, &jeu.DsnMechant}, jeu.DsnTovik);
    jeu.ObserverImages(&plateau);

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
    jeu.surPause = [&] { plateforme.MontrerPause(jeu.EnPause(), jeu.NiveauJoué()); };
    jeu.surImpasse = [&] {
        const auto& impasse = jeu.ImpasseDuNiveau();
        plateforme.MontrerImpasse(impasse.has_value(), impasse ? impasse->Raison() : "",
                                  impasse ? impasse->ligne : 0, impasse ? impasse->colonne : 0);
    };
    plateforme.surTouche = [&](int code, bool répétition) { jeu.Form_KeyDown(code, répétition); };
    plateforme.surMenu = [&](int commande) {
        if (commande >= CmdNiveau1 && commande < CmdNiveau1 + NbNiveaux) {
            jeu.MnuLevel_Click(commande - CmdNiveau1 + 1);
            return;
        }
        switch (commande) {
        case CmdNouvelle:
            jeu.MnuNew_Click();
            break;
        case CmdQuitter:
            jeu.MnuQuit_Click();
            break;
        case CmdInstructions:
            plateforme.MontrerInstructions();
            break;
        case CmdAuteur:
            plateforme.BoîteMessage(textes::Auteur, TitreJeu, Boutons::OK);
            break;
        case CmdAutoDestruction:
            jeu.MnuDestruct_Click();
            break;
        case CmdDémarrerMusique:
            plateforme.JouerMusique();
            break;
        case CmdArrêterMusique:
            plateforme.ArrêterMusique();
            break;
        case CmdReprendre:
            jeu.Reprendre();
            break;
        case CmdPerteFocus:
            // The game's own boxes hold the timers themselves.
            if (!plateforme.BoîteOuverte()) jeu.MettreEnPause();
            break;
        case CmdQuitterFin:
            // The ending's button ends the game at once, without a question.
            jeu.Fermer(0, true);
        }
    };

    plateau.Redimensionner();
    plateforme.AttendreOuverture();
    // Only once start-up has begun is there a roster to save.
    leJeu = &jeu;
    jeu.Charger();
    plateforme.Boucle();
}
