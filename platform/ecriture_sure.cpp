#include "platform/ecriture_sure.h"

#include "platform/erreurs.h"
#include "platform/lecture_fichier.h"
#include "platform/verrou.h"

#include <cerrno>
#include <filesystem>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tovik {

using Genre = ErreurFichier::Genre;

namespace {

constexpr std::size_t LongueurTirage = 12;

std::function<std::string()>& TirageChoisi() {
    static std::function<std::string()> tirage;
    return tirage;
}

// Letters and digits from the system's randomness.
std::string TirageAléatoire() {
    static const char lettres[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device alea;
    std::string r;
    for (std::size_t i = 0; i < LongueurTirage; ++i) r += lettres[alea() % (sizeof lettres - 1)];
    return r;
}

bool LettreOuChiffre(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

} // namespace

void ÉcrivainTexte::ChoisirTirage(std::function<std::string()> tirage) {
    TirageChoisi() = std::move(tirage);
}

// "<file>.<letters and digits>.tmp": the random names of this writer, and
// the process numbers that earlier versions of the game put there.
bool ÉcrivainTexte::EstTemporaireDe(const std::string& nom, const std::string& chemin) {
    const std::string base = std::filesystem::path(chemin).filename().string() + ".";
    if (nom.size() <= base.size() + 4 || nom.size() > base.size() + 4 + 32 ||
        nom.compare(0, base.size(), base) != 0 || nom.compare(nom.size() - 4, 4, ".tmp") != 0)
        return false;
    for (std::size_t i = base.size(); i < nom.size() - 4; ++i)
        if (!LettreOuChiffre(nom[i])) return false;
    return true;
}

ÉcrivainTexte::ÉcrivainTexte(std::string chemin)
    : chemin_(std::move(chemin)), cible_(CibleDesLiens(chemin_)) {
    // A file the player made read-only, or that is not his to change, is
    // not replaced behind his back: the rename below would ignore its rights.
    struct stat existant {};
    if (::stat(cible_.c_str(), &existant) == 0 && S_ISREG(existant.st_mode)) {
        if ((existant.st_mode & 0222) == 0)
            throw ErreurFichier(Genre::ÉcritureImpossible, chemin_, "il est en lecture seule");
        if (::access(cible_.c_str(), W_OK) != 0)
            throw ErreurFichier(Genre::ÉcritureImpossible, chemin_,
                                "vous n'avez pas le droit de le modifier");
        // Another user's file that we may write to would become ours by the
        // rename, and he would lose it: only root can give it back to him.
        if (existant.st_uid != ::geteuid() && ::geteuid() != 0)
            throw ErreurFichier(Genre::ÉcritureImpossible, chemin_,
                                "il appartient à un autre utilisateur, et l'enregistrer en ferait "
                                "le vôtre");
    }
    // Created only where no file, folder or link of that name stands. In
    // place of a file, private until it takes that file's rights; a new
    // file gets the rights the user's mask leaves, as any file he makes.
    const mode_t droits = S_ISREG(existant.st_mode) ? 0600 : 0644;
    int fd = -1;
    for (int essai = 0; essai < 100 && fd < 0; ++essai) {
        const std::string tirage = TirageChoisi() ? TirageChoisi()() : TirageAléatoire();
        temporaire_ = cible_ + "." + tirage + ".tmp";
        fd = ::open(temporaire_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                    droits);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        const int erreur = errno;
        // Nothing of ours to remove: whatever stands there is not our file.
        validé_ = true;
        throw ErreurFichier(Genre::ÉcritureImpossible, chemin_, CauseSystème(erreur, true));
    }
    fichier_ = ::fdopen(fd, "wb");
    if (!fichier_) {
        const int erreur = errno;
        ::close(fd);
        Échouer(erreur);
    }
}

ÉcrivainTexte::~ÉcrivainTexte() {
    if (fichier_) std::fclose(fichier_);
    if (!validé_) std::remove(temporaire_.c_str());
}

void ÉcrivainTexte::Échouer(int numéroErreur) {
    if (fichier_) std::fclose(fichier_);
    fichier_ = nullptr;
    std::remove(temporaire_.c_str());
    validé_ = true;
    throw ErreurFichier(Genre::ÉcritureImpossible, chemin_, CauseSystème(numéroErreur, true));
}

void ÉcrivainTexte::Écrire(const std::string& octets) {
    if (!fichier_) Échouer(EBADF);
    if (std::fwrite(octets.data(), 1, octets.size(), fichier_) != octets.size()) Échouer(errno);
}

void ÉcrivainTexte::ÉcrireLigneEntreGuillemets(const std::string& texte) {
    Écrire("\"" + texte + "\"\r\n");
}

void ÉcrivainTexte::Valider() {
    if (!fichier_) Échouer(EBADF);
    if (std::fflush(fichier_) != 0) Échouer(errno);
    // The new file keeps the owner and the rights of the old one.
    const int fd = ::fileno(fichier_);
    struct stat ancien {};
    if (::stat(cible_.c_str(), &ancien) == 0 && S_ISREG(ancien.st_mode)) {
        if (ancien.st_uid != ::geteuid() && ::fchown(fd, ancien.st_uid, ancien.st_gid) != 0)
            Échouer(errno);
        // The group is kept where the system lets us (a group we belong to).
        else if (ancien.st_gid != ::getegid() &&
                 ::fchown(fd, static_cast<uid_t>(-1), ancien.st_gid) != 0) {
        }
        ::fchmod(fd, ancien.st_mode & 07777);
    }
    if (::fsync(fd) != 0) Échouer(errno);
    const int fermeture = std::fclose(fichier_);
    fichier_ = nullptr;
    if (fermeture != 0) Échouer(errno);
    if (std::rename(temporaire_.c_str(), cible_.c_str()) != 0) Échouer(errno);
    validé_ = true;
    // The rename lives in the folder: without this, a power cut right after
    // the save could bring back the old file, or none.
    std::string dossier = std::filesystem::path(cible_).parent_path().string();
    if (dossier.empty()) dossier = ".";
    const int fdDossier = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fdDossier >= 0) {
        ::fsync(fdDossier);
        ::close(fdDossier);
    }
}

// ---- Rewriting a shared file

std::string CibleDesLiens(const std::string& chemin) {
    std::filesystem::path p = chemin;
    for (int saut = 0; saut < 40; ++saut) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(p, ec))) return p.string();
        const auto lien = std::filesystem::read_symlink(p, ec);
        if (ec) return p.string();
        p = lien.is_absolute() ? lien : p.parent_path() / lien;
    }
    throw ErreurFichier(Genre::ÉcritureImpossible, chemin, CauseSystème(ELOOP, true));
}

namespace {
// A save killed before its rename leaves its temporary file behind. Under
// the lock no other save is running, so every one of them is abandoned.
// Only our own are removed: in a folder others write to, theirs are theirs.
void SupprimerTemporairesAbandonnés(const std::string& cible) {
    const auto dossier = std::filesystem::path(cible).parent_path();
    std::error_code ec;
    for (const auto& entrée : std::filesystem::directory_iterator(
             dossier.empty() ? std::filesystem::path(".") : dossier, ec)) {
        if (!ÉcrivainTexte::EstTemporaireDe(entrée.path().filename().string(), cible)) continue;
        struct stat st {};
        // A folder of that name is no leftover of ours.
        if (::lstat(entrée.path().c_str(), &st) != 0 || S_ISDIR(st.st_mode) ||
            st.st_uid != ::geteuid())
            continue;
        ::unlink(entrée.path().c_str());
    }
}
} // namespace

void RéécrireSousVerrou(
    const std::string& chemin, std::size_t limite,
    const std::function<std::string(const std::optional<std::string>&)>& nouveau,
    int attenteMaxMs) {
    // What is not a regular file is refused before anything is made beside
    // it: a link to a device must not get a lock file in /dev.
    RefuserSiPasUnFichier(chemin);
    const std::string cible = CibleDesLiens(chemin);
    const auto dossier = std::filesystem::path(cible).parent_path();
    std::error_code ec;
    if (!dossier.empty() && !std::filesystem::is_directory(dossier, ec)) {
        std::filesystem::create_directories(dossier, ec);
        if (ec)
            throw ErreurFichier(Genre::ÉcritureImpossible, cible,
                                "son dossier ne peut pas être créé : " +
                                    CauseSystème(ec.value(), true));
    }
    VerrouFichier verrou(VerrouFichier::CheminPour(cible), cible, attenteMaxMs);
    SupprimerTemporairesAbandonnés(cible);
    std::optional<std::string> actuel;
    try {
        actuel = LireFichierOrdinaire(cible, {limite, AuDelà::Refuser});
    } catch (const ErreurFichier& e) {
        if (e.Quoi() != Genre::Introuvable) throw;
    }
    const std::string texte = nouveau(actuel);
    if (texte.size() > limite)
        throw ErreurFichier(Genre::ÉcritureImpossible, cible,
                            "il dépasserait " + TailleLisible(limite));
    ÉcrivainTexte écrivain(cible);
    écrivain.Écrire(texte);
    écrivain.Valider();
}

void VérifierRéécriture(const std::string& chemin) {
    RefuserSiPasUnFichier(chemin);
    const std::string cible = CibleDesLiens(chemin);
    std::filesystem::path dossier = std::filesystem::path(cible).parent_path();
    if (dossier.empty()) dossier = ".";
    struct stat st {};
    if (::stat(dossier.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        // A first save makes the folder: the nearest folder that exists
        // must take it.
        std::filesystem::path p = dossier;
        while (p.has_parent_path() && p != p.parent_path() && ::lstat(p.c_str(), &st) != 0)
            p = p.parent_path();
        int erreur = 0;
        if (::stat(p.c_str(), &st) != 0)
            erreur = errno;
        else if (!S_ISDIR(st.st_mode))
            erreur = ENOTDIR;
        else if (::access(p.c_str(), W_OK | X_OK) != 0)
            erreur = errno;
        if (erreur)
            throw ErreurFichier(Genre::ÉcritureImpossible, cible,
                                "son dossier ne peut pas être créé : " +
                                    CauseSystème(erreur, true));
        return;
    }
    VerrouFichier::Vérifier(VerrouFichier::CheminPour(cible), cible);
    // Made and abandoned: the temporary file shows the folder takes new
    // files, and the checks of the file itself are the writer's own.
    ÉcrivainTexte essai(cible);
}

} // namespace tovik
