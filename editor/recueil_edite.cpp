/*
 * Keeps a level pack on disk, either as a folder of numbered level files or as a pack file, and
 * converts one kind into the other. The folder side keeps `numéros_` as a sorted list of the
 * levels present. `Relire` rebuilds that list after every change, including failed ones. Moves go
 * through `Renuméroter`, which renames under a lock and a two-phase journal; `Reprendre` finishes
 * a half-done move on the next opening or after an error. Solutions are stored apart, keyed by a
 * mark of each level's rows, so they follow a level wherever it moves.
 */
#include "editor/recueil_edite.h"

#include "engine/cliche.h"
#include "engine/jeu.h"
#include "platform/ecriture_sure.h"
#include "platform/erreurs.h"
#include "platform/lecture_fichier.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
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

bool Existe(const std::string& chemin) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link with a level's name still counts as
    // present.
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
        // ENOENT and ENOTDIR both mean the path is simply absent; any other error, such as a
        // refused parent, is reported with its system cause.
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
    // The lock is not held yet, hence false. This runs before `Relire` so the numbers read reflect
    // the finished or undone renames.
    Reprendre(false);
    Relire();
}

std::string DossierRecueil::CheminDans(const std::string& nom) const {
    return (fs::path(dossier_) / nom).string();
}

std::string DossierRecueil::Chemin(int n) const { return CheminDans(NomFichierNiveau(n)); }

bool RecueilÉdité::Contient(int n) const {
    return std::binary_search(numéros_.begin(), numéros_.end(), n);
}

int DossierRecueil::NuméroDuNom(const std::string& nom) {
    for (int n = 1; n <= MaxNiveauxRecueil; ++n)
        if (nom == NomFichierNiveau(n)) return n;
    return 0;
}

// Levels {1,2,5} give 6. Levels {3,…,20} end at 20, so the scan returns the first gap, 1. All
// twenty present gives 0.
int RecueilÉdité::ProchainLibre() const {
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
        // status follows links, so a broken link or a directory named like a level is left out. An
        // error from status leaves the level out as well.
        if (fs::is_regular_file(fs::status(Chemin(n), ec))) numéros_.push_back(n);
    }
}

std::string DossierRecueil::Titre() const {
    // For "packs/mine/", the normalised path keeps its trailing separator and has an empty
    // filename, so the parent's name "mine" is used.
    const fs::path p = fs::path(dossier_).lexically_normal();
    const std::string nom = p.filename().string();
    return nom.empty() ? p.parent_path().filename().string() : nom;
}

std::string DossierRecueil::TexteDuNiveau(int n) const {
    return LireFichierOrdinaire(Chemin(n), {TailleMaxNiveau, AuDelà::Couper});
}

void DossierRecueil::ÉcrireNiveau(int n, const std::string& texte) {
    try {
        ÉcrivainTexte fichier(Chemin(n));
        fichier.Écrire(texte);
        fichier.Valider();
    } catch (const ErreurFichier& e) {
        // The list is read again on both paths, so it shows whether the file ended up existing.
        Relire();
        throw ErreurRecueil(e.MessageJoueur());
    }
    Relire();
}

int DossierRecueil::Ajouter(const Plan& plan) {
    // Adding moves no level, so no shift is reported.
    décalage_.clear();
    const int n = ProchainLibre();
    if (n == 0)
        throw ErreurRecueil("Le recueil a déjà " + std::to_string(MaxNiveauxRecueil) +
                            " niveaux, le plus que le jeu en lise.");
    try {
        plan.Écrire(Chemin(n));
    } catch (const ErreurFichier& e) {
        throw ErreurRecueil(e.MessageJoueur());
    }
    Relire();
    return n;
}

int DossierRecueil::Dupliquer(int n) {
    décalage_.clear();
    // Example with levels 1,2,3,5 and n=2: the scan stops at the free 4, the shift is {3→4}, and
    // the copy lands on 3. When 3 through 20 are all taken, the scan reaches 21 and nothing is
    // done.
    if (!Contient(n)) return 0;
    int libre = n + 1;
    while (libre <= MaxNiveauxRecueil && Contient(libre)) ++libre;
    if (libre > MaxNiveauxRecueil) return 0;
    std::map<int, int> décalage;
    for (int k = n + 1; k < libre; ++k) décalage[k] = k + 1;
    // The shift happens before the copy so that n+1 is free. `décalage_` is set only after the
    // renames succeed, so a failed renumbering leaves it empty.
    Renuméroter(décalage);
    décalage_ = décalage;
    try {
        const std::string octets =
            LireFichierOrdinaire(Chemin(n), {TailleMaxNiveau, AuDelà::Refuser});
        ÉcrivainTexte copie(Chemin(n + 1));
        copie.Écrire(octets);
        copie.Valider();
    } catch (const ErreurFichier& e) {
        Relire();
        throw ErreurRecueil(e.MessageJoueur());
    }
    Relire();
    return n + 1;
}

void DossierRecueil::Supprimer(int n) {
    décalage_.clear();
    std::error_code ec;
    // Removing a file that is already gone reports no error, so deleting an absent level is
    // silent.
    fs::remove(Chemin(n), ec);
    Relire();
    // The list is read again before throwing, so it shows what actually remains.
    if (ec)
        throw ErreurRecueil("Le niveau " + Guillemets(Chemin(n)) +
                            " ne peut pas être supprimé : " + CauseSystème(ec.value(), true) + ".");
}

std::map<int, int> DossierRecueil::Déplacer(int n, int sens) {
    décalage_.clear();
    const auto où = std::find(numéros_.begin(), numéros_.end(), n);
    if (où == numéros_.end()) return {};
    // The neighbour is taken from the list, not n±1, so gaps are skipped. With levels 2 and 5,
    // moving 5 up swaps it with 2. At either end nothing is renamed and an empty map is returned.
    const auto i = où - numéros_.begin() + sens;
    if (i < 0 || i >= static_cast<std::ptrdiff_t>(numéros_.size())) return {};
    const int autre = numéros_[static_cast<std::size_t>(i)];
    const std::map<int, int> échange{{n, autre}, {autre, n}};
    Renuméroter(échange);
    décalage_ = échange;
    return échange;
}

void DossierRecueil::ÉtapeFaite() {
    // The count is kept per object and runs on across renumberings and resumes.
    ++étapes_;
    if (aprèsÉtape_) aprèsÉtape_(étapes_);
}

void DossierRecueil::Renommer(const std::string& de, const std::string& vers) {
    // errno is read right after the failed call, before building the message could change it.
    if (std::rename(de.c_str(), vers.c_str()) != 0)
        throw ErreurRecueil("Le fichier " + Guillemets(de) + " ne peut pas être renommé en " +
                            Guillemets(fs::path(vers).filename().string()) + " : " +
                            CauseSystème(errno, true) + ".");
    ÉtapeFaite();
}

// Each new name reaches the disk before the journal says the next half may
// start: a power cut too finds the journal true.
void DossierRecueil::SynchroniserDossier() {
    const int fd = ::open(dossier_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failing to open the folder skips the flush rather than failing the renumbering.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void DossierRecueil::ÉcrireJournal(int phase, const std::vector<Étape>& étapes) {
    // For example, moving 3 to 4 in process 1234 writes "phase 1" and then the line "3 4
    // .tovik-1234-3.renum".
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
    // The step is counted only after the journal has been committed.
    ÉtapeFaite();
}

void DossierRecueil::Renuméroter(const std::map<int, int>& changement) {
    std::map<int, int> utile;
    std::set<int> nouveaux;
    for (const auto& [ancien, nouveau] : changement) {
        // Bad input is a caller's error and throws invalid_argument, which the catch below does
        // not take.
        if (!Contient(ancien) || nouveau < 1 || nouveau > MaxNiveauxRecueil)
            throw std::invalid_argument("renumérotation hors du recueil");
        // Entries that keep their number are dropped below, but they still reserve that number
        // here.
        if (!nouveaux.insert(nouveau).second)
            throw std::invalid_argument("deux niveaux pour un numéro");
        if (ancien != nouveau) utile[ancien] = nouveau;
    }
    for (const auto& [ancien, nouveau] : utile)
        if (Contient(nouveau) && !utile.count(nouveau))
            throw std::invalid_argument("un numéro pris par un niveau qui reste");
    if (utile.empty()) return;

    // The game reads the folder only between two reorderings.
    const VerrouDuDossier verrou(dossier_);
    std::vector<Étape> étapes;
    for (const auto& [ancien, nouveau] : utile)
        étapes.push_back(
            {ancien, nouveau,
             ".tovik-" + std::to_string(::getpid()) + "-" + std::to_string(ancien) + ".renum"});
    ÉcrireJournal(1, étapes);
    try {
        // All old names are emptied before any new name is taken, so a swap never overwrites a
        // level.
        for (const Étape& é : étapes) Renommer(Chemin(é.ancien), CheminDans(é.temporaire));
        SynchroniserDossier();
        ÉcrireJournal(2, étapes);
        for (const Étape& é : étapes) Renommer(CheminDans(é.temporaire), Chemin(é.nouveau));
        SynchroniserDossier();
        // The journal is removed only once the final names are on disk; a failed removal is
        // ignored.
        std::remove(CheminDans(NomDuJournal).c_str());
        SynchroniserDossier();
    } catch (const ErreurRecueil&) {
        // Back to the old names, or on to the new ones, as the journal says.
        try {
            // The lock is already held, hence true. A failure to recover is swallowed so that the
            // rename's own error is what reaches the caller.
            Reprendre(true);
        } catch (const ErreurRecueil&) {
        }
        Relire();
        throw;
    }
    Relire();
}

void DossierRecueil::Reprendre(bool verrouillé) {
    const std::string refus =
        FinirUneRenumérotation(dossier_, verrouillé, [this] { ÉtapeFaite(); });
    if (!refus.empty()) throw ErreurRecueil(refus);
}

// ---- Notes, solutions, and the pack as a file ----

std::vector<std::string> NotesDuNiveau(const std::string& octets) {
    std::vector<std::string> lignes;
    // A final '\n' does not add an empty line, because the loop stops at the end of the text.
    for (std::size_t début = 0; début < octets.size();) {
        std::size_t fin = octets.find('\n', début);
        if (fin == std::string::npos) fin = octets.size();
        std::string l = octets.substr(début, fin - début);
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lignes.push_back(std::move(l));
        début = fin + 1;
    }
    std::vector<std::string> notes;
    if (lignes.size() > static_cast<std::size_t>(NbLignes))
        notes.assign(lignes.begin() + NbLignes, lignes.end());
    // Example: twelve rows followed by "hi\r\n\r\n" give the lines "hi" and "", and the trailing
    // blank one is dropped, leaving ["hi"].
    while (!notes.empty() && notes.back().find_first_not_of(" \t") == std::string::npos)
        notes.pop_back();
    return notes;
}

std::string TexteDeNiveau(const Plan& plan, const std::vector<std::string>& notes) {
    std::string t = plan.Texte();
    for (const std::string& n : notes) t += n + "\r\n";
    return t;
}

void RecueilÉdité::DonnerTitre(const std::string&, const std::string&) {
    throw ErreurRecueil("Un dossier de niveaux n'a ni titre ni auteur : enregistrez-le comme "
                        "fichier de recueil pour lui en donner.");
}

Plan RecueilÉdité::LirePlan(int n) const {
    const Cliché lu = Cliché::DepuisTexte(TexteDuNiveau(n), "niveau " + std::to_string(n));
    return Plan::DepuisRangées(lu.Rangées());
}

std::string EmpreinteDesRangées(const std::vector<std::string>& rangées) {
    std::uint64_t h = 14695981039346656037ull;
    for (const std::string& r : rangées)
        for (const unsigned char c : r + "\n") h = (h ^ c) * 1099511628211ull;
    char hexa[17];
    // 16 hex digits plus the terminator fill the 17 bytes.
    std::snprintf(hexa, sizeof hexa, "%016llx", static_cast<unsigned long long>(h));
    return hexa;
}

FichierRecueil RecueilÉdité::EnFichier() const {
    FichierRecueil f;
    f.titre = Titre();
    f.auteur = Auteur();
    for (int n : numéros_) {
        NiveauDuRecueil niveau;
        niveau.nom = NomDuNiveau(n);
        try {
            const std::string texte = TexteDuNiveau(n);
            // The file is read twice, once for the notes and once through `LirePlan`. Either read
            // failing names the level.
            niveau.rangées = LirePlan(n).Rangées();
            for (const std::string& note : NotesDuNiveau(texte))
                niveau.champs.push_back({ChampNote, note});
        } catch (const ErreurFichier& e) {
            throw ErreurRecueil("Le niveau " + std::to_string(n) +
                                " ne se lit pas : " + e.MessageJoueur());
        }
        // `Solution` catches its own read errors, so it stays outside the try.
        if (const std::string s = Solution(n); !s.empty())
            niveau.champs.push_back({ChampSolution, s});
        f.niveaux.push_back(std::move(niveau));
    }
    return f;
}

std::map<std::string, std::string> DossierRecueil::LireSolutions() const {
    std::map<std::string, std::string> r;
    std::string texte;
    try {
        texte =
            LireFichierOrdinaire(CheminDans(NomDesSolutions), {TailleMaxRecueil, AuDelà::Refuser});
    } catch (const ErreurFichier&) {
        return r; // none kept, or none readable: the check finds them again
    }
    std::istringstream lignes(texte);
    for (std::string ligne; std::getline(lignes, ligne);) {
        if (ligne.empty() || ligne[0] == '#') continue;
        std::istringstream mots(ligne);
        std::string empreinte, script;
        // Only the first two words of a line count, and a line with fewer is skipped. A mark that
        // appears twice keeps the later script.
        if (mots >> empreinte >> script) r[empreinte] = script;
    }
    return r;
}

std::string DossierRecueil::Solution(int n) const {
    try {
        const auto solutions = LireSolutions();
        // The whole solutions file is read on each call.
        const auto it = solutions.find(EmpreinteDesRangées(LirePlan(n).Rangées()));
        return it == solutions.end() ? std::string() : it->second;
    } catch (const ErreurFichier&) {
        return {};
    }
}

void DossierRecueil::GarderSolutions(const std::map<int, std::string>& solutions) {
    // New scripts are merged into those already kept, and unreadable levels are skipped. The whole
    // file is then rewritten, with lines sorted by mark.
    auto toutes = LireSolutions();
    for (const auto& [n, script] : solutions) {
        try {
            toutes[EmpreinteDesRangées(LirePlan(n).Rangées())] = script;
        } catch (const ErreurFichier&) {
        }
    }
    std::string texte = "# Les solutions que « Vérifier le recueil » a trouvées : la marque des "
                        "douze rangées d'un niveau, puis son script.\n";
    for (const auto& [empreinte, script] : toutes) texte += empreinte + " " + script + "\n";
    try {
        ÉcrivainTexte fichier(CheminDans(NomDesSolutions));
        fichier.Écrire(texte);
        fichier.Valider();
    } catch (const ErreurFichier& e) {
        throw ErreurRecueil("Les solutions ne sont pas gardées : " + e.MessageJoueur());
    }
}

void DossierRecueil::Créer(const std::string& dossier, const FichierRecueil& recueil) {
    std::error_code ec;
    if (!fs::is_directory(dossier, ec))
        throw ErreurRecueil("Le dossier " + Guillemets(dossier) + " n'existe pas.");
    for (int n = 1; n <= MaxNiveauxRecueil; ++n)
        if (Existe((fs::path(dossier) / NomFichierNiveau(n)).string()))
            throw ErreurRecueil("Le dossier " + Guillemets(dossier) +
                                " contient déjà des niveaux : choisissez un dossier vide.");
    std::map<std::string, std::string> solutions;
    int n = 0;
    try {
        for (const NiveauDuRecueil& niveau : recueil.niveaux) {
            // Levels after the twentieth are not written.
            if (++n > MaxNiveauxRecueil) break;
            std::vector<std::string> notes;
            for (const ChampDuRecueil& c : niveau.champs)
                if (c.nom == ChampNote) notes.push_back(c.valeur);
            ÉcrivainTexte fichier((fs::path(dossier) / NomFichierNiveau(n)).string());
            fichier.Écrire(TexteDeNiveau(Plan::DepuisRangées(niveau.rangées), notes));
            fichier.Valider();
            if (const std::string s = niveau.Champ(ChampSolution); !s.empty())
                solutions[EmpreinteDesRangées(niveau.rangées)] = s;
        }
    } catch (const ErreurFichier& e) {
        throw ErreurRecueil("Le recueil n'est pas enregistré en entier : " + e.MessageJoueur());
    }
    if (solutions.empty()) return;
    // The marks are taken again from the rows as read back from disk, so they match what
    // `Solution` will compute later.
    DossierRecueil créé(dossier);
    std::map<int, std::string> parNuméro;
    for (int k : créé.Numéros()) {
        const auto it = solutions.find(EmpreinteDesRangées(créé.LirePlan(k).Rangées()));
        if (it != solutions.end()) parNuméro[k] = it->second;
    }
    créé.GarderSolutions(parNuméro);
}

bool EstUnFichierDeRecueil(const std::string& chemin) {
    const std::string ext = fs::path(chemin).extension().string();
    std::string bas;
    // The comparison ignores case, so ".TOVIK" counts.
    for (char c : ext) bas += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return bas == ExtensionRecueil;
}

std::unique_ptr<RecueilÉdité> OuvrirRecueilÉdité(const std::string& chemin) {
    std::error_code ec;
    // A directory whose name ends in the extension still opens as a folder.
    if (EstUnFichierDeRecueil(chemin) && !fs::is_directory(chemin, ec))
        return std::make_unique<FichierRecueilÉdité>(chemin);
    return std::make_unique<DossierRecueil>(chemin);
}

} // namespace tovik
