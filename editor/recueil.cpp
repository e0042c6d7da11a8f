/*
 * Keeps a folder of numbered level files as a pack. The constructor checks the folder, finishes
 * any renumbering that was cut off and lists the numbers present; changes end with Relire, so
 * numéros_ matches the disk. Adding and duplicating write through the whole-file writer, while
 * moving and the shifts of a duplicate go through Renuméroter, which renames in two halves via
 * hidden temporary names, writing a journal before each half and syncing the folder after it.
 * Reprendre reads that journal to undo or finish the work, and aprèsÉtape_ is told the running
 * count after each rename or journal write.
 */
#include "editor/recueil.h"

#include "engine/jeu.h"
#include "platform/ecriture_sure.h"
#include "platform/erreurs.h"
#include "platform/lecture_fichier.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sstream>
#include <unistd.h>

namespace tovik {

namespace fs = std::filesystem;

namespace {

std::string Guillemets(const std::string& s) { return "« " + TexteLisible(s) + " »"; }

// symlink_status does not follow links, so a link whose target is gone still counts as present.
bool Existe(const std::string& chemin) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(chemin, ec));
}

} // namespace

DossierRecueil::DossierRecueil(std::string dossier, std::function<void(int)> aprèsÉtape)
    : dossier_(std::move(dossier)), aprèsÉtape_(std::move(aprèsÉtape)) {
    std::error_code ec;
    const auto état = fs::status(dossier_, ec);
    if (!fs::exists(état)) {
        // A name that came through a text that could not hold it: the folder
        // may well exist under its real bytes.
        if (dossier_.find("\xEF\xBF\xBD") != std::string::npos)
            throw ErreurRecueil("Le nom du dossier " + Guillemets(dossier_) +
                                " n'est pas du texte UTF-8 : l'éditeur ne peut pas l'ouvrir. "
                                "Donnez-lui un nom en UTF-8.");
        // ENOENT and ENOTDIR mean a part of the path is absent and are reported as a missing
        // folder; any other error is shown with its system cause.
        if (ec && ec.value() != ENOENT && ec.value() != ENOTDIR)
            throw ErreurRecueil("Le dossier " + Guillemets(dossier_) +
                                " ne peut pas être ouvert : " + CauseSystème(ec.value(), false) +
                                ".");
        throw ErreurRecueil("Le dossier " + Guillemets(dossier_) + " n'existe pas.");
    }
    if (!fs::is_directory(état))
        throw ErreurRecueil(Guillemets(dossier_) + " n'est pas un dossier.");
    // Without the right to look inside, every level would seem missing.
    if (::access(dossier_.c_str(), R_OK | X_OK) != 0)
        throw ErreurRecueil("Le dossier " + Guillemets(dossier_) +
                            " ne peut pas être lu : vous n'avez pas le droit de l'ouvrir.");
    // Reprendre runs before Relire, so the list shows the names after an interrupted renumbering
    // is undone or finished.
    Reprendre();
    Relire();
}

std::string DossierRecueil::CheminDans(const std::string& nom) const {
    return (fs::path(dossier_) / nom).string();
}

std::string DossierRecueil::Chemin(int n) const { return CheminDans(NomFichierNiveau(n)); }

bool DossierRecueil::Contient(int n) const {
    // Relire fills numéros_ from 1 upward, so it is sorted and the binary search holds.
    return std::binary_search(numéros_.begin(), numéros_.end(), n);
}

int DossierRecueil::NuméroDuNom(const std::string& nom) {
    for (int n = 1; n <= MaxNiveauxRecueil; ++n)
        if (nom == NomFichierNiveau(n)) return n;
    return 0;
}

int DossierRecueil::ProchainLibre() const {
    // A new level goes after the last one, leaving gaps alone; only when the last number is taken
    // is the first gap reused. Levels 1, 2, 5 give 6; with the highest number taken and 3 missing,
    // 3.
    if (numéros_.empty()) return 1;
    if (numéros_.back() < MaxNiveauxRecueil) return numéros_.back() + 1;
    for (int n = 1; n <= MaxNiveauxRecueil; ++n)
        if (!Contient(n)) return n;
    return 0;
}

void DossierRecueil::Relire() {
    numéros_.clear();
    // A level is a file the game could open: a regular file, or a link to one.
    for (int n = 1; n <= MaxNiveauxRecueil; ++n) {
        std::error_code ec;
        // status follows links, so a link to a regular file counts while a folder or a broken link
        // does not; an error leaves the number out.
        if (fs::is_regular_file(fs::status(Chemin(n), ec))) numéros_.push_back(n);
    }
}

int DossierRecueil::Ajouter(const Plan& plan) {
    const int n = ProchainLibre();
    if (n == 0)
        throw ErreurRecueil("Le recueil a déjà " + std::to_string(MaxNiveauxRecueil) +
                            " niveaux, le plus que le jeu en lise.");
    try {
        // Plan::Écrire leaves no half-written level on failure; its error becomes a pack error
        // carrying the player's message.
        plan.Écrire(Chemin(n));
    } catch (const ErreurFichier& e) {
        throw ErreurRecueil(e.MessageJoueur());
    }
    Relire();
    return n;
}

int DossierRecueil::Dupliquer(int n) {
    if (!Contient(n)) return 0;
    // Finds the first free number above n, then shifts the levels between up by one so the copy
    // takes n+1 and the order stays. Levels 1, 2, 3, 5, duplicating 2: libre is 4, level 3 becomes
    // 4 and the copy is written as 3.
    int libre = n + 1;
    while (libre <= MaxNiveauxRecueil && Contient(libre)) ++libre;
    // 0 when every number above n is taken, even if there are gaps below it.
    if (libre > MaxNiveauxRecueil) return 0;
    std::map<int, int> décalage;
    for (int k = n + 1; k < libre; ++k) décalage[k] = k + 1;
    Renuméroter(décalage);
    try {
        // The file's bytes are copied as they are, not re-read as a plan, so the copy matches its
        // source exactly.
        const std::string octets =
            LireFichierOrdinaire(Chemin(n), {TailleMaxNiveau, AuDelà::Refuser});
        ÉcrivainTexte copie(Chemin(n + 1));
        copie.Écrire(octets);
        copie.Valider();
    } catch (const ErreurFichier& e) {
        // The shift has already changed the disk, so the list is read again before the error goes
        // up.
        Relire();
        throw ErreurRecueil(e.MessageJoueur());
    }
    Relire();
    return n + 1;
}

void DossierRecueil::Supprimer(int n) {
    std::error_code ec;
    // Relire runs before the throw, so the list is right even when removal failed; a file already
    // gone is no error for fs::remove.
    fs::remove(Chemin(n), ec);
    Relire();
    if (ec)
        throw ErreurRecueil("Le niveau " + Guillemets(Chemin(n)) +
                            " ne peut pas être supprimé : " + CauseSystème(ec.value(), true) + ".");
}

std::map<int, int> DossierRecueil::Déplacer(int n, int sens) {
    const auto où = std::find(numéros_.begin(), numéros_.end(), n);
    if (où == numéros_.end()) return {};
    // Moves by place in the sorted list, not by number, so gaps are skipped: with levels 1, 4, 7,
    // moving 4 up swaps it with 1. The swap map is returned so the caller can follow the renamed
    // levels; it is empty when n is absent or already at that end.
    const auto i = où - numéros_.begin() + sens;
    if (i < 0 || i >= static_cast<std::ptrdiff_t>(numéros_.size())) return {};
    const int autre = numéros_[static_cast<std::size_t>(i)];
    const std::map<int, int> échange{{n, autre}, {autre, n}};
    Renuméroter(échange);
    return échange;
}

void DossierRecueil::ÉtapeFaite() {
    ++étapes_;
    if (aprèsÉtape_) aprèsÉtape_(étapes_);
}

void DossierRecueil::Renommer(const std::string& de, const std::string& vers) {
    // errno is read in the same expression as the failed call, before another call can change it.
    if (std::rename(de.c_str(), vers.c_str()) != 0)
        throw ErreurRecueil("Le fichier " + Guillemets(de) + " ne peut pas être renommé en " +
                            Guillemets(fs::path(vers).filename().string()) + " : " +
                            CauseSystème(errno, true) + ".");
    ÉtapeFaite();
}

// Each new name reaches the disk before the journal says the next half may
// start: a power cut too finds the journal true.
void DossierRecueil::SynchroniserDossier() {
    // O_DIRECTORY opens only a directory; when the folder cannot be opened, the sync is skipped
    // without an error.
    const int fd = ::open(dossier_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void DossierRecueil::ÉcrireJournal(int phase, const std::vector<Étape>& étapes) {
    std::string texte = "phase " + std::to_string(phase) + "\n";
    for (const Étape& é : étapes)
        texte +=
            std::to_string(é.ancien) + " " + std::to_string(é.nouveau) + " " + é.temporaire + "\n";
    try {
        ÉcrivainTexte journal(CheminDans(NomDuJournal));
        journal.Écrire(texte);
        journal.Valider();
    } catch (const ErreurFichier& e) {
        throw ErreurRecueil("Les niveaux ne peuvent pas être renumérotés : " + e.MessageJoueur());
    }
    ÉtapeFaite();
}

void DossierRecueil::Renuméroter(const std::map<int, int>& changement) {
    std::map<int, int> utile;
    std::set<int> nouveaux;
    for (const auto& [ancien, nouveau] : changement) {
        // Each source must be a level present and each target within range, with no two sources
        // sharing a target; pairs that keep their number are dropped.
        if (!Contient(ancien) || nouveau < 1 || nouveau > MaxNiveauxRecueil)
            throw std::invalid_argument("renumérotation hors du recueil");
        if (!nouveaux.insert(nouveau).second)
            throw std::invalid_argument("deux niveaux pour un numéro");
        if (ancien != nouveau) utile[ancien] = nouveau;
    }
    // A target may be an existing level only if that level moves too, as in a swap; otherwise its
    // file would be renamed over.
    for (const auto& [ancien, nouveau] : utile)
        if (Contient(nouveau) && !utile.count(nouveau))
            throw std::invalid_argument("un numéro pris par un niveau qui reste");
    if (utile.empty()) return;

    std::vector<Étape> étapes;
    for (const auto& [ancien, nouveau] : utile)
        étapes.push_back(
            {ancien, nouveau,
             ".tovik-" + std::to_string(::getpid()) + "-" + std::to_string(ancien) + ".renum"});
    // The phase 1 journal is written before any rename: cut from here on, Reprendre moves the
    // temporaries back to the old names.
    ÉcrireJournal(1, étapes);
    try {
        // Every level leaves its old name before any takes a new one, so a swap such as 3→4 and
        // 4→3 never renames over a file.
        for (const Étape& é : étapes) Renommer(Chemin(é.ancien), CheminDans(é.temporaire));
        SynchroniserDossier();
        // With every level under its temporary name, the phase 2 journal tells Reprendre to go on
        // to the new names instead.
        ÉcrireJournal(2, étapes);
        for (const Étape& é : étapes) Renommer(CheminDans(é.temporaire), Chemin(é.nouveau));
        SynchroniserDossier();
        // Removing the journal ends the renumbering; the sync after it makes the removal reach the
        // disk.
        std::remove(CheminDans(NomDuJournal).c_str());
        SynchroniserDossier();
    } catch (const ErreurRecueil&) {
        // Back to the old names, or on to the new ones, as the journal says.
        try {
            // A failure of the recovery itself is swallowed, so the error that stopped the
            // renaming is the one rethrown.
            Reprendre();
        } catch (const ErreurRecueil&) {
        }
        Relire();
        throw;
    }
    Relire();
}

void DossierRecueil::Reprendre() {
    const std::string chemin = CheminDans(NomDuJournal);
    std::error_code ec;
    // A journal whose writing was cut never took its name: nothing was
    // renamed after it.
    for (const auto& entrée : fs::directory_iterator(dossier_, ec))
        if (ÉcrivainTexte::EstTemporaireDe(entrée.path().filename().string(), chemin))
            fs::remove(entrée.path(), ec);
    if (!Existe(chemin)) return;
    std::string texte;
    try {
        // The journal is read with a 64 KiB cap.
        texte = LireFichierOrdinaire(chemin, {64 * 1024, AuDelà::Refuser});
    } catch (const ErreurFichier& e) {
        throw ErreurRecueil("Une renumérotation interrompue ne peut pas être reprise : " +
                            e.MessageJoueur());
    }
    std::istringstream lignes(texte);
    std::string mot;
    int phase = 0;
    lignes >> mot >> phase;
    // True only after a "phase 1" or "phase 2" header; the first bad line turns it false and ends
    // the loop, and the whole journal is then refused.
    bool lisible = mot == "phase" && (phase == 1 || phase == 2);
    std::vector<Étape> étapes;
    for (Étape é; lisible && lignes >> é.ancien >> é.nouveau >> é.temporaire;) {
        // Only names of our own making, inside the folder.
        lisible = é.temporaire.rfind(".tovik-", 0) == 0 &&
                  é.temporaire.find('/') == std::string::npos && é.ancien >= 1 &&
                  é.ancien <= MaxNiveauxRecueil && é.nouveau >= 1 && é.nouveau <= MaxNiveauxRecueil;
        étapes.push_back(é);
    }
    if (!lisible)
        throw ErreurRecueil("Le journal " + Guillemets(chemin) +
                            " d'une renumérotation interrompue est illisible : les niveaux sont "
                            "laissés tels quels.");
    for (const Étape& é : étapes) {
        const std::string temporaire = CheminDans(é.temporaire);
        // No temporary: in phase 1 that level still has its old name, in phase 2 it already has
        // its new one.
        if (!Existe(temporaire)) continue;
        // The first half undone: each level back to its old name. The second
        // finished: each to its new one, never over a level that is there.
        const std::string cible = Chemin(phase == 1 ? é.ancien : é.nouveau);
        if (Existe(cible))
            throw ErreurRecueil("Une renumérotation interrompue ne peut pas être reprise : " +
                                Guillemets(cible) + " est déjà là. Le niveau " +
                                Guillemets(temporaire) + " attend d'être renommé à la main.");
        Renommer(temporaire, cible);
    }
    // The renames reach the disk before the journal is removed, and the removal is synced as well.
    SynchroniserDossier();
    std::remove(chemin.c_str());
    SynchroniserDossier();
}

} // namespace tovik
