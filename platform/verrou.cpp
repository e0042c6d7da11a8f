#include "platform/verrou.h"

#include "platform/erreurs.h"

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tovik {

namespace {

// Opens the lock file, making it when missing. A lock file that another user
// left in a folder they share is opened for reading only: the system's lock
// works as well through it.
int OuvrirVerrou(const std::string& chemin) {
    const int fd = ::open(chemin.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd >= 0 || (errno != EACCES && errno != EPERM)) return fd;
    const int erreur = errno;
    const int lecture = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (lecture < 0) errno = erreur;
    return lecture;
}

// Why the lock file could not be opened, in the player's words.
std::string CauseOuverture(const std::string& chemin, int erreur) {
    struct stat st {};
    const bool là = ::lstat(chemin.c_str(), &st) == 0;
    if (là && S_ISLNK(st.st_mode))
        return "c'est un lien symbolique, que le jeu ne suit pas : supprimez-le";
    if (là && !S_ISREG(st.st_mode)) return "ce n'est pas un fichier : supprimez-le";
    if (là && (erreur == EACCES || erreur == EPERM) && st.st_uid != ::geteuid())
        return "il appartient à un autre utilisateur, qui ne vous permet pas de l'ouvrir";
    return CauseSystème(erreur, true);
}

} // namespace

VerrouFichier::VerrouFichier(std::string chemin, const std::string& protégé, int attenteMaxMs)
    : chemin_(std::move(chemin)) {
    using Horloge = std::chrono::steady_clock;
    const auto limite = Horloge::now() + std::chrono::milliseconds(attenteMaxMs);
    for (;;) {
        const int fd = OuvrirVerrou(chemin_);
        if (fd < 0) {
            const int erreur = errno;
            throw ErreurFichier(ErreurFichier::Genre::ÉcritureImpossible, protégé,
                                "son verrou « " + chemin_ + " » ne peut pas être ouvert : " +
                                    CauseOuverture(chemin_, erreur));
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // The holder before us may have removed the file after we opened
            // it: a lock on a file that has no name any more protects nothing.
            struct stat ouvert {
            }, nommé{};
            if (::fstat(fd, &ouvert) == 0 && ::stat(chemin_.c_str(), &nommé) == 0 &&
                ouvert.st_dev == nommé.st_dev && ouvert.st_ino == nommé.st_ino) {
                fd_ = fd;
                // Who holds it, for a curious player; nothing reads it.
                const std::string pid = std::to_string(::getpid()) + "\n";
                if (::ftruncate(fd_, 0) == 0 && ::write(fd_, pid.data(), pid.size()) < 0) {
                }
                return;
            }
            ::close(fd);
            continue;
        }
        const int erreur = errno;
        ::close(fd);
        if (erreur != EWOULDBLOCK && erreur != EINTR)
            throw ErreurFichier(ErreurFichier::Genre::ÉcritureImpossible, protégé,
                                "son verrou ne peut pas être pris : " + CauseSystème(erreur, true));
        if (Horloge::now() >= limite)
            throw ErreurFichier(ErreurFichier::Genre::ÉcritureImpossible, protégé,
                                "une autre partie du jeu est en train de l'enregistrer");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void VerrouFichier::Vérifier(const std::string& chemin, const std::string& protégé) {
    const int fd = OuvrirVerrou(chemin);
    if (fd < 0) {
        const int erreur = errno;
        throw ErreurFichier(ErreurFichier::Genre::ÉcritureImpossible, protégé,
                            "son verrou « " + chemin +
                                " » ne peut pas être ouvert : " + CauseOuverture(chemin, erreur));
    }
    // Taken and given back as a save does, so that a lock file made here is
    // removed only while held: a game that opened it meanwhile sees it gone.
    struct stat ouvert {
    }, nommé{};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &ouvert) == 0 &&
        ::stat(chemin.c_str(), &nommé) == 0 && ouvert.st_dev == nommé.st_dev &&
        ouvert.st_ino == nommé.st_ino)
        ::unlink(chemin.c_str());
    ::close(fd);
}

VerrouFichier::~VerrouFichier() {
    if (fd_ < 0) return;
    // Removed while still held, so that nobody takes a lock on a file about
    // to lose its name.
    ::unlink(chemin_.c_str());
    ::close(fd_);
}

} // namespace tovik
