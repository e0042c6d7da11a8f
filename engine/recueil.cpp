/*
 * Records which of the twenty level files a pack folder holds, and checks that folder before play.
 * A Recueil is a presence table indexed by level number, walked with Suivant. VerrouDuDossier
 * holds an exclusive flock on the folder while it lives. ProblèmesDuDossier takes that lock, first
 * ends any interrupted reordering, then reads every level present. The remaining functions list
 * level files past twenty and derive the roster subfolder of a pack.
 */
#include "engine/recueil.h"

#include "engine/jeu.h"

#include "platform/champs.h"
#include "platform/ecriture_sure.h"
#include "platform/erreurs.h"
#include "platform/lecture_fichier.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <sys/file.h>
#include <unistd.h>

namespace tovik {

Recueil Recueil::Complet() {
    Recueil r;
    r.présents_.fill(true);
    // Slot 0 stands for no level: it stays false so that Suivant(0) starts at level 1 and 0 can
    // mean none.
    r.présents_[0] = false;
    return r;
}

Recueil Recueil::DuDossier(const std::string& dossier) {
    Recueil r;
    for (int n = 1; n <= NbNiveaux; ++n) {
        std::error_code ec;
        // With an error code, a file that cannot be examined counts as absent instead of throwing.
        r.présents_[n] = std::filesystem::is_regular_file(
            std::filesystem::path(dossier) / NomFichierNiveau(n), ec);
    }
    return r;
}

Recueil Recueil::DesPremiers(int n) {
    Recueil r;
    // An n beyond NbNiveaux is clipped; an n of 0 or less leaves the pack empty.
    for (int k = 1; k <= n && k <= NbNiveaux; ++k) r.présents_[k] = true;
    return r;
}

int Recueil::Suivant(int n) const {
    for (int k = n + 1; k <= NbNiveaux; ++k)
        if (présents_[k]) return k;
    return 0;
}

int Recueil::Dernier() const {
    for (int k = NbNiveaux; k >= 1; --k)
        if (présents_[k]) return k;
    return 0;
}

VerrouDuDossier::VerrouDuDossier(const std::string& dossier)
    : fd_(::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ < 0) return;
    // Retries only when a signal interrupts the wait; any other failure leaves the descriptor open
    // but unlocked, and the work goes on without the lock.
    while (::flock(fd_, LOCK_EX) != 0)
        if (errno != EINTR) break; // no lock to be had: unlocked
}

// Closing lets the lock go.
VerrouDuDossier::~VerrouDuDossier() {
    if (fd_ >= 0) ::close(fd_);
}

namespace {

// Each new name reaches the disk before the journal goes.
void SynchroniserDossier(const std::string& dossier) {
    // Syncing the folder itself makes its renames and the journal's removal durable; a folder that
    // cannot be opened is skipped.
    const int fd = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool Existe(const std::filesystem::path& chemin) {
    std::error_code ec;
    // symlink_status, not status, so a dangling link still counts as present and is never renamed
    // over.
    return std::filesystem::exists(std::filesystem::symlink_status(chemin, ec));
}

std::string Guillemets(const std::string& s) { return "« " + TexteLisible(s) + " »"; }

std::string Finir(const std::string& dossier, const std::function<void()>& aprèsRenommage) {
    namespace fs = std::filesystem;
    const fs::path chemin = fs::path(dossier) / NomDuJournalDeRenumérotation;
    std::error_code ec;
    // A journal whose writing was cut never took its name: nothing was
    // renamed after it.
    for (const auto& entrée : fs::directory_iterator(dossier, ec))
        if (ÉcrivainTexte::EstTemporaireDe(entrée.path().filename().string(), chemin.string()))
            fs::remove(entrée.path(), ec);
    // No journal means no reordering was left: success, with an empty message.
    if (!Existe(chemin)) return {};
    const std::string interrompue = "Une renumérotation interrompue des niveaux de " +
                                    Guillemets(dossier) + " ne peut pas être finie : ";
    std::string texte;
    try {
        texte = LireFichierOrdinaire(chemin.string(), {64 * 1024, AuDelà::Refuser});
    } catch (const ErreurFichier& e) {
        return interrompue + e.MessageJoueur();
    }
    struct Étape {
        int ancien, nouveau;
        std::string temporaire;
    };
    std::istringstream lignes(texte);
    std::string mot;
    int phase = 0;
    // The journal starts with the word phase and 1 or 2, then triples of old number, new number
    // and temporary name.
    lignes >> mot >> phase;
    bool lisible = mot == "phase" && (phase == 1 || phase == 2);
    std::vector<Étape> étapes;
    // Reading stops at the first bad triple or at the end of the text; one bad step makes the
    // whole journal unreadable, and no file is touched.
    for (Étape é; lisible && lignes >> é.ancien >> é.nouveau >> é.temporaire;) {
        // Only names of the editor's making, inside the folder.
        lisible = é.temporaire.rfind(".tovik-", 0) == 0 &&
                  é.temporaire.find('/') == std::string::npos && é.ancien >= 1 &&
                  é.ancien <= NbNiveaux && é.nouveau >= 1 && é.nouveau <= NbNiveaux;
        étapes.push_back(é);
    }
    if (!lisible)
        return "Le journal " + Guillemets(chemin.string()) +
               " d'une renumérotation interrompue est illisible : les niveaux sont laissés tels "
               "quels.";
    for (const Étape& é : étapes) {
        const fs::path temporaire = fs::path(dossier) / é.temporaire;
        // A temporary that is already gone was renamed before the interruption, so running again
        // skips it.
        if (!Existe(temporaire)) continue;
        // The first half undone: each level back to its old name. The second
        // finished: each to its new one, never over a level that is there.
        const fs::path cible =
            fs::path(dossier) / NomFichierNiveau(phase == 1 ? é.ancien : é.nouveau);
        // Returning here leaves the journal in place, so a later opening can try again once the
        // file is moved.
        if (Existe(cible))
            return interrompue + Guillemets(cible.string()) + " est déjà là. Le niveau " +
                   Guillemets(temporaire.string()) + " attend d'être renommé à la main.";
        if (std::rename(temporaire.c_str(), cible.c_str()) != 0)
            return interrompue + "le fichier " + Guillemets(temporaire.string()) +
                   " ne peut pas être renommé en " + Guillemets(cible.filename().string()) + " : " +
                   CauseSystème(errno, true) + ".";
        if (aprèsRenommage) aprèsRenommage();
    }
    SynchroniserDossier(dossier);
    // The journal is removed only after every rename and a sync, so an interruption before this
    // point replays the steps.
    std::remove(chemin.c_str());
    SynchroniserDossier(dossier);
    return {};
}

} // namespace

std::string FinirUneRenumérotation(const std::string& dossier, bool déjàVerrouillé,
                                   const std::function<void()>& aprèsRenommage) {
    if (déjàVerrouillé) return Finir(dossier, aprèsRenommage);
    const VerrouDuDossier verrou(dossier);
    return Finir(dossier, aprèsRenommage);
}

std::string ProblèmesDuDossier(const std::string& dossier) {
    // The editor waits while the folder is read, and the game waits for a
    // reordering under way to end.
    const VerrouDuDossier verrou(dossier);
    const std::string reprise = FinirUneRenumérotation(dossier, true);
    const Recueil présents = Recueil::DuDossier(dossier);
    // A reordering that could not be ended leads the list and switches the heading to levels that
    // cannot be found.
    std::string problèmes = reprise.empty() ? std::string() : "\n– " + reprise;
    for (int n = présents.Premier(); n; n = présents.Suivant(n)) {
        const std::string nom = NomFichierNiveau(n);
        int rangées = 0;
        try {
            // Reads are cut at TailleMaxNiveau, and NbLignes fields are read to prove the level
            // has every row.
            LecteurChamps fichier((std::filesystem::path(dossier) / nom).string(),
                                  {TailleMaxNiveau, AuDelà::Couper});
            for (; rangées < NbLignes; ++rangées) fichier.LireChamp();
        } catch (const ErreurFichier& e) {
            problèmes += "\n– « " + nom + " » : ";
            // rangées counts the fields read before the end of file, so a file of seven rows
            // reports seven.
            if (e.Quoi() == ErreurFichier::Genre::FinDeFichier)
                problèmes += "il s'arrête après " + std::to_string(rangées) + " rangée" +
                             (rangées > 1 ? "s" : "") + " ; il en faut douze";
            else
                problèmes += e.MessageJoueur();
        }
    }
    return problèmes.empty()
               ? problèmes
               : "Le dossier « " + dossier + " » ne peut pas être joué : des niveaux ne se " +
                     (reprise.empty() ? "lisent pas." : "trouvent pas.") + problèmes;
}

std::vector<std::string> NiveauxAuDelàDeVingt(const std::string& dossier) {
    std::vector<std::string> noms;
    std::error_code ec;
    for (const auto& entrée : std::filesystem::directory_iterator(dossier, ec)) {
        const std::string nom = entrée.path().filename().string();
        // At least 11 characters ensures one digit between "Level " and ".txt"; Level 21.txt, 12
        // long, leaves 2 characters, 21.
        if (nom.rfind("Level ", 0) != 0 || nom.size() < 11 || nom.substr(nom.size() - 4) != ".txt")
            continue;
        const std::string numéro = nom.substr(6, nom.size() - 10);
        // At most six digits keeps stoi within int; a leading zero or any other character skips
        // the file.
        if (numéro.empty() || numéro.size() > 6 || numéro[0] == '0' ||
            numéro.find_first_not_of("0123456789") != std::string::npos)
            continue;
        if (std::stoi(numéro) > NbNiveaux) noms.push_back(nom);
    }
    // Shorter first, then by text: for digit strings without leading zeros this is numeric order,
    // Level 21.txt before Level 100.txt.
    std::sort(noms.begin(), noms.end(), [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    return noms;
}

std::string SousDossierNommé(const std::string& nom, const std::string& marqué) {
    // The name is the player's or the designer's: only what cannot change
    // a path.
    std::string sûr;
    // Works byte by byte, so each byte of a multibyte character becomes its own underscore; Mes
    // niveaux! gives Mes_niveaux_, kept to at most 40 characters.
    for (const char c : nom) {
        const bool simple = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '_';
        sûr += simple ? c : '_';
        if (sûr.size() == 40) break;
    }
    // FNV-1a of what tells two packs of one name apart.
    std::uint64_t marque = 14695981039346656037ull;
    // Each byte is XORed in, then the value is multiplied, over the full 64 bits; the result
    // prints as 16 hex digits.
    for (const unsigned char c : marqué) marque = (marque ^ c) * 1099511628211ull;
    char hexa[17];
    std::snprintf(hexa, sizeof hexa, "%016llx", static_cast<unsigned long long>(marque));
    // A name left with no characters becomes recueil, so the path never has a bare dash after
    // recueils/.
    return "recueils/" + (sûr.empty() ? std::string("recueil") : sûr) + "-" + hexa;
}

namespace {
// A folder's own name, whether or not its path ends with a slash.
std::string NomDuDossier(const std::filesystem::path& chemin) {
    const std::string nom = chemin.filename().string();
    // A path ending in a slash has an empty filename, so a/b/ gives b through its parent path.
    return nom.empty() ? chemin.parent_path().filename().string() : nom;
}
} // namespace

std::string SousDossierDuRecueil(const std::string& dossierNiveaux) {
    // The folder's name is the pack's name: copied or moved elsewhere, as
    // packs are shared, it keeps its players' levels.
    const std::string nom = NomDuDossier(std::filesystem::path(dossierNiveaux).lexically_normal());
    // The mark is the name itself, so two folders of the same name share one roster.
    return SousDossierNommé(nom, nom);
}

std::string AncienSousDossierDuRecueil(const std::string& dossierNiveaux) {
    const std::filesystem::path chemin = std::filesystem::path(dossierNiveaux).lexically_normal();
    // The old mark was the whole normalized path, so a folder that has moved no longer matches it.
    return SousDossierNommé(NomDuDossier(chemin), chemin.string());
}

} // namespace tovik
