/*
 * Builds a headless game for one level file, a text or a folder of levels, plays scripts on it,
 * and turns the game's state into a RésultatSimulation. The factories write the level bytes into
 * the headless game's level slots, then Démarrer starts the game and checks the starting board;
 * Jouer and JouerEnTempsRéel come after that. A win is caught by the surVictoire callback set in
 * the constructor, which raises gagné_ and, for a lone level, snapshots the winning board into
 * victoire_; both playing loops test gagné_ after each step or event and stop there. A
 * FinProgramme thrown by the game ends a run as Mort when its status is zero and as an error
 * otherwise.
 */
#include "levels/simulateur.h"

#include "platform/erreurs.h"
#include "platform/lecture_fichier.h"

#include <cctype>
#include <sstream>

namespace tovik {

namespace {

// A level read with the game's own checks: only a regular file, and no more
// of it than the game would read.
std::string LireNiveau(const std::filesystem::path& chemin) {
    // Reads at most TailleMaxNiveau bytes and cuts the rest, so an overlong file is played on its
    // first bytes.
    return LireFichierOrdinaire(chemin.string(), {TailleMaxNiveau, AuDelà::Couper});
}

} // namespace

// recommencer picks the default answer the virtual platform gives; seulNiveau is kept here and
// also handed to the game as niveauSeul.
Simulateur::Simulateur(bool seulNiveau, bool recommencer) : seulNiveau_(seulNiveau) {
    partie_.plateforme.réponseParDéfaut = recommencer ? Réponse::Oui : Réponse::Non;
    partie_.jeu->niveauSeul = seulNiveau;
    partie_.jeu->surVictoire = [this] {
        gagné_ = true;
        // The win's virtual time becomes the draw time of what follows, the origin
        // JouerEnTempsRéel counts from in a later timed script.
        dessinDuNiveau_ = partie_.plateforme.Maintenant();
        // The keys still to come were meant for the level just won.
        partie_.plateforme.AnnulerÉvénementsDatés();
        // Alone, the level ends on the board that won it: whatever the step
        // under way still does belongs to no level.
        if (seulNiveau_) victoire_ = Résultat(RésultatSimulation::Statut::Gagné);
    };
}

Simulateur::~Simulateur() = default;

std::unique_ptr<Simulateur> Simulateur::DepuisFichier(const std::string& fichier,
                                                      bool recommencer) {
    // new rather than make_unique, because the constructor is private.
    std::unique_ptr<Simulateur> s(new Simulateur(true, recommencer));
    s->partie_.ÉcrireNiveau(1, LireNiveau(fichier));
    s->Démarrer(1, fichier);
    return s;
}

std::unique_ptr<Simulateur> Simulateur::DepuisTexte(const std::string& texte,
                                                    const std::string& nom, bool recommencer) {
    std::unique_ptr<Simulateur> s(new Simulateur(true, recommencer));
    // Cuts the text to the same limit LireNiveau puts on a file, so both factories hand the game
    // the same bytes.
    s->partie_.ÉcrireNiveau(1, texte.substr(0, TailleMaxNiveau));
    s->Démarrer(1, nom);
    return s;
}

std::unique_ptr<Simulateur> Simulateur::DepuisDossier(const std::string& dossier, int niveau,
                                                      bool recommencer) {
    // Rejects a level outside 1..NbNiveaux before anything is built.
    if (niveau < 1 || niveau > NbNiveaux) throw ErreurScript("niveau hors de 1..20");
    std::unique_ptr<Simulateur> s(new Simulateur(false, recommencer));
    for (int n = 1; n <= NbNiveaux; ++n) {
        const auto nom = NomFichierNiveau(n);
        // The chosen level is read unconditionally, so a missing file for it surfaces as a read
        // error; the other levels are copied only when their file exists.
        if (n == niveau || std::filesystem::exists(std::filesystem::path(dossier) / nom))
            s->partie_.ÉcrireNiveau(n, LireNiveau(std::filesystem::path(dossier) / nom));
    }
    s->Démarrer(niveau, (std::filesystem::path(dossier) / NomFichierNiveau(niveau)).string());
    return s;
}

void Simulateur::Démarrer(int niveau, const std::string& fichierDuJoueur) {
    // Queues the text "Sim" as a pending input of the virtual platform before the game starts.
    partie_.plateforme.saisies.push_back("Sim");
    try {
        partie_.jeu->Démarrage(static_cast<std::int16_t>(niveau));
        // Checks the starting board for a dead end once the level has started.
        partie_.jeu->VérifierImpasse();
    } catch (const ErreurFichier& e) {
        // Name the level file that was given, not its copy.
        throw e.Pour(fichierDuJoueur);
    }
}

// Copies the counters and Tovik's position from the game, then lists armed bombs row by row and
// column by column from 1, the reading order. perdu is filled only while still playing and instant
// only in real time, so Rapport prints those lines only then.
RésultatSimulation Simulateur::Résultat(RésultatSimulation::Statut statut) const {
    const Jeu& j = *partie_.jeu;
    RésultatSimulation r;
    r.statut = statut;
    r.niveau = j.NiveauCourant;
    r.boules = j.NbBoules;
    r.déplacements = j.NbDeplacements;
    r.ligne = j.LigneJoueur;
    r.colonne = j.ColonneJoueur;
    if (statut == RésultatSimulation::Statut::EnJeu) r.perdu = j.ImpasseDuNiveau();
    if (partie_.plateforme.tempsRéel) r.instant = partie_.plateforme.Maintenant();
    const Cliché plateau = j.Prendre();
    r.plan = plateau.Rangées();
    for (int l = 1; l <= NbLignes; ++l)
        for (int c = 1; c <= NbColonnes; ++c)
            if (plateau.Armée(l, c)) r.armées.push_back({l, c});
    return r;
}

RésultatSimulation Simulateur::Victoire() const {
    // A lone level reports the board captured at the win; in a folder the game has moved on, so
    // the current state, the next level's, is reported.
    return seulNiveau_ ? victoire_ : Résultat(RésultatSimulation::Statut::Gagné);
}

RésultatSimulation Simulateur::Jouer(const std::string& script) {
    // The whole script is checked first, so a bad character throws before any step changes the
    // game.
    VérifierScript(script);
    Jeu& j = *partie_.jeu;
    try {
        for (char pas : script) {
            if (std::isspace(static_cast<unsigned char>(pas))) continue;
            JouerPas(j, pas);
            // Stops at the first winning step; the steps after it are not played.
            if (gagné_) return Victoire();
        }
    } catch (const FinProgramme& fin) {
        // When a lone level's win itself ends the program, the snapshot taken at the win is
        // reported, not the state after it.
        if (seulNiveau_ && gagné_) return victoire_;
        if (fin.statut != 0) {
            const auto& m = partie_.plateforme.Messages();
            // The last platform message, if any, becomes the exception's text.
            throw std::runtime_error(m.empty() ? "le jeu s'est arrêté" : m.back().texte);
        }
        return Résultat(RésultatSimulation::Statut::Mort);
    }
    return Résultat(RésultatSimulation::Statut::EnJeu);
}

// Words are split on white space; "@" sets an absolute time and "+" adds to the current one, each
// with 1 to 9 digits. Any other word is a run of arrow keys all pressed at the current time.
// Example: "@100 G +50 HD" gives G at 100, H and D at 150, and fin 150.
ScriptDaté LireScriptDaté(const std::string& texte) {
    ScriptDaté script;
    std::istringstream mots(texte);
    std::string mot;
    std::int64_t instant = 0;
    while (mots >> mot) {
        if (mot[0] == '@' || mot[0] == '+') {
            std::int64_t n = 0;
            const std::string chiffres = mot.substr(1);
            // The nine-digit cap keeps stoll far inside the int64 range.
            if (chiffres.empty() || chiffres.size() > 9 ||
                chiffres.find_first_not_of("0123456789") != std::string::npos)
                throw ErreurScript("pas de temps « " + mot + " »");
            n = std::stoll(chiffres);
            const std::int64_t suivant = mot[0] == '@' ? n : instant + n;
            // Times may repeat but never go back: "@200 +0" is accepted, "@200 @100" throws.
            if (suivant < instant)
                throw ErreurScript("le temps « " + mot + " » revient en arrière");
            instant = suivant;
        } else {
            for (char c : mot) {
                // Only the four arrow keys are allowed; in real time the timers tick on the
                // virtual clock instead of by steps.
                if (FlècheDuPas(c) == 0)
                    throw ErreurScript(std::string("pas de touche « ") + c + " » en temps réel");
                script.touches.push_back({instant, c});
            }
        }
    }
    // fin is the last time given, even when no key follows it.
    script.fin = instant;
    return script;
}

RésultatSimulation Simulateur::JouerEnTempsRéel(const ScriptDaté& script,
                                                std::int64_t déphasageEnnemis) {
    PlateformeVirtuelle& p = partie_.plateforme;
    Jeu& j = *partie_.jeu;
    p.tempsRéel = true;
    // Cleared so a win left from an earlier script is not taken for a win of this one.
    gagné_ = false;
    const std::int64_t origine = dessinDuNiveau_;
    // The enemy timer is shifted only while it runs and only for a non-zero shift.
    if (déphasageEnnemis != 0 && j.MinMechant->Enabled())
        p.Décaler(j.MinMechant->Réelle(), déphasageEnnemis);
    for (const auto& [instant, touche] : script.touches)
        p.PosterÀ(origine + instant, [&j, touche = touche] { JouerPas(j, touche); });
    try {
        // Events are handled one at a time up to the end time, so a win is seen right after the
        // event that made it; the clock then runs on to the end time, never backwards.
        while (p.AvancerUnÉvénement(origine + script.fin))
            if (gagné_) return Victoire();
        p.Avancer(std::max<std::int64_t>(0, origine + script.fin - p.Maintenant()));
    } catch (const FinProgramme& fin) {
        // Drops keys not yet played so they cannot fire in a later run.
        p.AnnulerÉvénementsDatés();
        if (seulNiveau_ && gagné_) return victoire_;
        if (fin.statut != 0) {
            const auto& m = p.Messages();
            throw std::runtime_error(m.empty() ? "le jeu s'est arrêté" : m.back().texte);
        }
        return Résultat(RésultatSimulation::Statut::Mort);
    }
    return Résultat(RésultatSimulation::Statut::EnJeu);
}

// One "key: value" line each, in a fixed order; "armed:" may list no cell, and each pair follows a
// space.
std::string Rapport(const RésultatSimulation& r) {
    std::ostringstream s;
    s << "status: "
      << (r.statut == RésultatSimulation::Statut::Gagné  ? "won"
          : r.statut == RésultatSimulation::Statut::Mort ? "dead"
                                                         : "playing")
      << "\n";
    if (r.perdu) {
        s << "lost: " << r.perdu->Raison();
        // Row 0 means no cell is given, so the position is left out.
        if (r.perdu->ligne != 0)
            s << " (ligne " << r.perdu->ligne << ", colonne " << r.perdu->colonne << ")";
        s << "\n";
    }
    s << "level: " << r.niveau << "\n";
    s << "balls: " << r.boules << "\n";
    s << "moves: " << r.déplacements << "\n";
    s << "player: " << r.ligne << " " << r.colonne << "\n";
    s << "armed:";
    for (const auto& [l, c] : r.armées) s << " " << l << "," << c;
    s << "\n";
    if (r.instant) s << "time: " << *r.instant << "\n";
    s << "board:\n";
    for (const auto& rangée : r.plan) s << rangée << "\n";
    return s.str();
}

} // namespace tovik
