#include "platform/ecriture_sure.h"

#include "platform/erreurs.h"
#include "platform/lecture_fichier.h"
#include "platform/verrou.h"

#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tovik {

using Genre = ErreurFichier::Genre;

std::string ÉcrivainTexte::CheminTemporaire(const std::string& chemin) {
    return chemin + "." + std::to_string(::getpid()) + ".tmp";
}

bool ÉcrivainTexte::EstTemporaireDe(const std::string& nom, const std::string& chemin) {
    const std::string base = std::filesystem::path(chemin).filename().string() + ".";
    if (nom.size() <= base.size() + 4 || nom.compare(0, base.size(), base) != 0 ||
        nom.compare(nom.size() - 4, 4, ".tmp") != 0)
        return false;
    for (std::size_t i = base.size(); i < nom.size() - 4; ++i)
        if (nom[i] < '0' || nom[i] > '9') return false;
    return true;
}

ÉcrivainTexte::ÉcrivainTexte(std::string chemin)
    : chemin_(std::move(chemin)), cible_(CibleDesLiens(chemin_)),
      temporaire_(CheminTemporaire(cible_)) {
    // A file the player made read-only, or that is not his to change, is
    // not replaced behind his back: the rename below would ignore its rights.
    struct stat existant {};
    if (::stat(cible_.c_str(), &existant) == 0 && S_ISREG(existant.st_mode)) {
        if ((existant.st_mode & 0222) == 0)
            throw ErreurFichier(Genre::ÉcritureImpossible, chemin_, "il est en lecture seule");
        if (::access(cible_.c_str(), W_OK) != 0)
            throw ErreurFichier(Genre::ÉcritureImpossible, chemin_,
                                "vous n'avez pas le droit de le modifier");
    }
    const int fd =
        ::open(temporaire_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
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
    // The new file keeps the rights the player gave the old one.
    struct stat ancien {};
    if (::stat(cible_.c_str(), &ancien) == 0 && S_ISREG(ancien.st_mode))
        ::fchmod(::fileno(fichier_), ancien.st_mode & 07777);
    if (std::fflush(fichier_) != 0 || ::fsync(::fileno(fichier_)) != 0) Échouer(errno);
    const int fermeture = std::fclose(fichier_);
    fichier_ = nullptr;
    if (fermeture != 0) Échouer(errno);
    if (std::rename(temporaire_.c_str(), cible_.c_str()) != 0) Échouer(errno);
    validé_ = true;
    // The rename lives in the folder: without this, a power cut right after
    // the save could bring back the old file, or none.
    std::string dossier = std::filesystem::path(cible_).parent_path().string();
    if (dossier.empty()) dossier = ".";
    const int fd = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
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
void SupprimerTemporairesAbandonnés(const std::string& cible) {
    const auto dossier = std::filesystem::path(cible).parent_path();
    std::error_code ec;
    for (const auto& entrée : std::filesystem::directory_iterator(
             dossier.empty() ? std::filesystem::path(".") : dossier, ec)) {
        if (!ÉcrivainTexte::EstTemporaireDe(entrée.path().filename().string(), cible)) continue;
        std::error_code ec2;
        // A folder of that name is no leftover of ours.
        if (std::filesystem::is_directory(entrée.symlink_status(ec2))) continue;
        std::filesystem::remove(entrée.path(), ec2);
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

} // namespace tovik
