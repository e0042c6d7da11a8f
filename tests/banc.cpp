/*
 * Helpers of the test bench. They run a shell command or a function in a child process and collect
 * what it prints. They also give the picture names start-up needs, clean test names and pad
 * boards. The Banc methods write a level, start the game with its name prompt answered, and play a
 * script on it.
 */
#include "tests/banc.h"

#include "levels/script.h"

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <grp.h>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace tovik::test {

// A missing or unreadable file gives an empty string.
std::string LireFichierEntier(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Only stdout is read, so callers add 2>&1 to see stderr. The pclose status is decoded, giving -1
// when popen failed or a signal ended the command.
SortieCommande Exécuter(const std::string& commande) {
    std::FILE* f = popen(commande.c_str(), "r");
    if (!f) return {-1, {}};
    std::string texte;
    char tampon[4096];
    while (std::size_t n = std::fread(tampon, 1, sizeof tampon, f)) texte.append(tampon, n);
    const int s = pclose(f);
    return {WIFEXITED(s) ? WEXITSTATUS(s) : -1, texte};
}

IssueProcessus DansUnProcessus(const std::function<std::string()>& lire, bool commeUnJoueur) {
    int tube[2];
    if (pipe(tube) != 0) return {false, "pas de tube"};
    const pid_t enfant = fork();
    if (enfant == 0) {
        close(tube[0]);
        // setgroups and setgid come before setuid, since once the user id is dropped the process
        // can no longer change them. Exit status 3 marks a failed drop.
        if (commeUnJoueur && geteuid() == 0) {
            if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
        }
        std::string m;
        try {
            m = lire();
        } catch (const std::exception& e) {
            m = std::string("exception : ") + e.what();
        }
        // Loops because write may take only part of the message.
        for (std::size_t écrit = 0; écrit < m.size();) {
            const ssize_t n = write(tube[1], m.data() + écrit, m.size() - écrit);
            if (n <= 0) break;
            écrit += static_cast<std::size_t>(n);
        }
        // _exit skips the atexit handlers and stdio flushing inherited from the test process.
        _exit(0);
    }
    // Closing the write end here lets read return 0 once the child has ended and closed its own
    // copy.
    close(tube[1]);
    IssueProcessus issue;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(
            limite - std::chrono::steady_clock::now());
        if (reste.count() <= 0) break;
        pollfd p{tube[0], POLLIN, 0};
        // poll waits only for what is left of the ten seconds; a timeout or an error leaves fini
        // false.
        if (poll(&p, 1, static_cast<int>(reste.count())) <= 0) break;
        char tampon[4096];
        const ssize_t n = read(tube[0], tampon, sizeof tampon);
        if (n <= 0) {
            issue.fini = true;
            break;
        }
        issue.message.append(tampon, static_cast<std::size_t>(n));
    }
    close(tube[0]);
    // A child that is still running is killed; waitpid then reaps it in either case.
    if (!issue.fini) kill(enfant, SIGKILL);
    int statut = 0;
    waitpid(enfant, &statut, 0);
    return issue;
}

const std::vector<std::string>& NomsDesDessins() {
    // Written out here, not taken from the game: the test checks the names.
    static const std::vector<std::string> noms = {
        "metal2.JPG",      "brique2.JPG",      "junk2.JPG",       "tovikCloseL.gif",
        "tovikCloseR.gif", "tovikOpenL.gif",   "tovikOpenR.gif",  "key.gif",
        "lock.gif",        "rock.gif",         "glimra.GIF",      "raine.JPG",
        "bomb.gif",        "blood.JPG",        "rainexplode.GIF", "kabalhead-L.gif",
        "kabalhead-R.gif", "sektorhead-L.gif", "sektorhead-R.gif"};
    return noms;
}

std::string NomDeCas(const std::string& nom) {
    static const std::pair<const char*, char> accents[] = {
        {"é", 'e'}, {"è", 'e'}, {"ê", 'e'}, {"à", 'a'}, {"â", 'a'}, {"ç", 'c'}, {"î", 'i'},
        {"ï", 'i'}, {"ô", 'o'}, {"û", 'u'}, {"ù", 'u'}, {"É", 'E'}, {"È", 'E'}, {"À", 'A'}};
    std::string r;
    // Accents are matched as whole UTF-8 sequences before bytes are looked at one by one. Anything
    // else that is not a letter, digit or underscore is dropped, so "Clé à part" gives "Cleapart".
    for (std::size_t i = 0; i < nom.size();) {
        bool remplacé = false;
        for (const auto& [accent, lettre] : accents) {
            const std::string a(accent);
            if (nom.compare(i, a.size(), a) == 0) {
                r += lettre;
                i += a.size();
                remplacé = true;
                break;
            }
        }
        if (remplacé) continue;
        const char c = nom[i++];
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') r += c;
    }
    return r;
}

Banc::Banc() : PartieSansFenêtre("tovik-test", false) {
    ÉcrireDessinsFactices(dossier.Chemin().string());
}

void Banc::Niveau(int n, const std::vector<std::string>& rangées) {
    ÉcrireNiveau(n, Lignes(rangées));
}

void Banc::Démarrer(const std::string& nom) {
    // The name is queued before Charger so that the prompt start-up shows finds its answer.
    plateforme.saisies.push_back(nom);
    jeu->Charger();
}

std::vector<std::string> Carte(std::vector<std::string> rangées) {
    // Longer rows are cut to 18 cells; more than 12 rows are kept as given.
    for (auto& r : rangées) r.resize(18, '1');
    while (rangées.size() < 12) rangées.push_back(std::string(18, '1'));
    return rangées;
}

std::vector<std::string> CarteOuverte(std::vector<std::string> rangées) {
    for (auto& r : rangées) r.resize(18, '2');
    while (rangées.size() < 12) rangées.push_back("222222222222222222");
    return rangées;
}

void Banc::Jouer(const std::string& script) {
    // The whole script is checked before any step is played.
    VérifierScript(script);
    for (char pas : script) JouerPas(*jeu, pas);
}

void Banc::Jouer(const CasPlateau& cas) {
    Niveau(1, Carte(cas.niveau));
    Démarrer();
    Jouer(cas.script);
}

std::vector<std::string> Banc::Plan() const { return jeu->Prendre().Rangées(); }

} // namespace tovik::test
