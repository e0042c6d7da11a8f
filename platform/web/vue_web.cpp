/*
 * Sends each window request of the game to a JavaScript object named Tovik on the page. Each EM_JS
 * helper declares a C function whose body is JavaScript calling one Tovik method, and each VueWeb
 * method calls its helper with the same arguments.
 */
#include "platform/web/vue_web.h"

#include <emscripten.h>

namespace {

// UTF8ToString copies the C string into a JavaScript string during the call, so the c_str pointers
// passed below only need to live until the call returns.
EM_JS(void, tovik_titre, (const char* titre), { Tovik.titre(UTF8ToString(titre)); });
EM_JS(void, tovik_activer_niveau, (int i), { Tovik.activerNiveau(i); });
EM_JS(void, tovik_reinitialiser_niveaux, (), { Tovik.réinitialiserNiveaux(); });
EM_JS(void, tovik_masquer_niveau, (int i), { Tovik.masquerNiveau(i); });
EM_JS(void, tovik_marquer_niveau, (int i), { Tovik.marquerNiveau(i); });
// Booleans cross as ints and are turned back into JavaScript booleans with != 0.
EM_JS(void, tovik_pause, (int enPause, int niveau), { Tovik.pause(enPause != 0, niveau); });
EM_JS(void, tovik_impasse, (int perdu, const char* raison, int ligne, int colonne),
      { Tovik.impasse(perdu != 0, UTF8ToString(raison), ligne, colonne); });
EM_JS(void, tovik_montrer_fin, (), { Tovik.montrerFin(); });
EM_JS(void, tovik_montrer_instructions, (), { Tovik.montrerInstructions(); });
EM_JS(void, tovik_niveaux_du_jeu, (int actif), { Tovik.niveauxDuJeu(actif != 0); });

} // namespace

namespace tovik {

void VueWeb::DéfinirTitre(const std::string& titre) { tovik_titre(titre.c_str()); }
void VueWeb::ActiverMenuNiveau(int i) { tovik_activer_niveau(i); }
void VueWeb::RéinitialiserMenuNiveau() { tovik_reinitialiser_niveaux(); }
void VueWeb::MasquerMenuNiveau(int i) { tovik_masquer_niveau(i); }
void VueWeb::MarquerMenuNiveau(int i) { tovik_marquer_niveau(i); }
void VueWeb::MontrerFin() { tovik_montrer_fin(); }
void VueWeb::MontrerPause(bool enPause, int niveau) { tovik_pause(enPause, niveau); }
void VueWeb::MontrerImpasse(bool perdu, const std::string& raison, int ligne, int colonne) {
    tovik_impasse(perdu, raison.c_str(), ligne, colonne);
}
void VueWeb::MontrerInstructions() { tovik_montrer_instructions(); }
void VueWeb::ActiverNiveauxDuJeu(bool actif) { tovik_niveaux_du_jeu(actif); }

} // namespace tovik
