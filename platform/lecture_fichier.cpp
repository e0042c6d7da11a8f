/*
 * Reads files from disk only when they are regular files. OuvrirOrdinaire checks the path, opens
 * it without blocking and checks the opened descriptor again. Lire then copies bytes up to a cap
 * and reports whether more remained. Values of errno and kinds of file become an ErreurFichier
 * with a French detail, and Descripteur closes the descriptor on every exit, throws included.
 */
#include "platform/lecture_fichier.h"

#include "platform/erreurs.h"

#include <cerrno>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tovik {

namespace {

using Genre = ErreurFichier::Genre;

// What a path that is no regular file is, for the player.
std::string Nature(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return "un dossier";
    if (S_ISFIFO(st.st_mode)) return "un tube nommé (FIFO)";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "un périphérique";
    if (S_ISSOCK(st.st_mode)) return "une prise de communication (socket)";
    return "un objet spécial du système";
}

[[noreturn]] void RefuserNature(const std::string& chemin, const struct stat& st) {
    std::string détail;
    std::error_code ec;
    // read_symlink succeeds only when chemin itself is a link, so the message names its target; st
    // describes where the link ends.
    const auto lien = std::filesystem::read_symlink(chemin, ec);
    if (!ec)
        détail = "c'est un lien vers « " + lien.string() + " », " + Nature(st);
    else
        détail = "c'est " + Nature(st);
    if (!S_ISDIR(st.st_mode)) détail += ", pas un fichier";
    throw ErreurFichier(Genre::PasUnFichier, chemin, détail);
}

[[noreturn]] void ÉchecLecture(const std::string& chemin, int erreur) {
    switch (erreur) {
    case ENOENT:
    // ENOTDIR means a component of the path is not a folder, so the file cannot be there either.
    case ENOTDIR:
        throw ErreurFichier(Genre::Introuvable, chemin);
    case EACCES:
    case EPERM:
        throw ErreurFichier(Genre::Interdit, chemin);
    case EISDIR:
        throw ErreurFichier(Genre::PasUnFichier, chemin, "c'est un dossier");
    default:
        throw ErreurFichier(Genre::Illisible, chemin, CauseSystème(erreur, false));
    }
}

[[noreturn]] void TropGrand(const std::string& chemin, std::size_t limite) {
    throw ErreurFichier(Genre::TropGrand, chemin, "plus de " + TailleLisible(limite));
}

struct Descripteur {
    int fd = -1;
    ~Descripteur() {
        if (fd >= 0) ::close(fd);
    }
};

// Opens a regular file for reading. Nothing that could block (a FIFO) or
// never end (a device) is opened at all: the path is looked at first, and
// what was opened is looked at again in case it changed in between.
void OuvrirOrdinaire(const std::string& chemin, Limite limite, Descripteur& d) {
    struct stat st {};
    if (::stat(chemin.c_str(), &st) != 0) ÉchecLecture(chemin, errno);
    if (!S_ISREG(st.st_mode)) RefuserNature(chemin, st);
    // O_NONBLOCK keeps a FIFO swapped in after the stat from blocking the open until a writer
    // comes. O_NOCTTY keeps a terminal from becoming the controlling one, and O_CLOEXEC keeps the
    // descriptor out of child processes.
    d.fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (d.fd < 0) ÉchecLecture(chemin, errno);
    // The opened descriptor is checked again, because the path may have been replaced between stat
    // and open.
    if (::fstat(d.fd, &st) != 0) ÉchecLecture(chemin, errno);
    if (!S_ISREG(st.st_mode)) RefuserNature(chemin, st);
    // This refuses the file early, on its declared size; the count kept by Lire catches a file
    // that grew.
    if (limite.auDelà == AuDelà::Refuser && static_cast<std::size_t>(st.st_size) > limite.octets)
        TropGrand(chemin, limite.octets);
}

// Reads at most `plafond` bytes; true when the file holds more.
bool Lire(const std::string& chemin, int fd, std::size_t plafond, std::string& octets) {
    std::vector<char> tampon(64 * 1024);
    // The loop goes on while at most plafond bytes are held, so reading one byte past the cap
    // proves there is more. With plafond 100, a 100-byte file ends when read returns 0, giving
    // false; a 101-byte file stops at 101 bytes, is cut back to 100 and gives true.
    while (octets.size() <= plafond) {
        const ssize_t n = ::read(fd, tampon.data(), tampon.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            ÉchecLecture(chemin, errno);
        }
        if (n == 0) return false;
        octets.append(tampon.data(), static_cast<std::size_t>(n));
    }
    octets.resize(plafond);
    return true;
}

} // namespace

std::size_t LongueurUtf8(const std::string& s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte sets the length: 0xxxxxxx is 1 byte, 110xxxxx is 2, 1110xxxx is 3 and 11110xxx
    // is 4. A continuation byte or anything from 0xF8 up starts nothing. A sequence cut by the end
    // of the text gives 0.
    const std::size_t n = c < 0x80           ? 1
                          : (c >> 5) == 0x6  ? 2
                          : (c >> 4) == 0xE  ? 3
                          : (c >> 3) == 0x1E ? 4
                                             : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return 0;
    return n;
}

std::vector<std::string> CaractèresUtf8(const std::string& s, bool* valide) {
    std::vector<std::string> r;
    if (valide) *valide = true;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = LongueurUtf8(s, i);
        if (n == 0) {
            if (valide) *valide = false;
            n = 1;
        }
        r.push_back(s.substr(i, n));
        i += n;
    }
    return r;
}

std::string TexteLisible(const std::string& s) {
    std::string r;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = LongueurUtf8(s, i);
        if (n == 0) {
            // These are the three UTF-8 bytes of U+FFFD, one for each bad byte: E2 82 cut at the
            // end of the text gives two of them.
            r += "\xEF\xBF\xBD";
            ++i;
        } else {
            r.append(s, i, n);
            i += n;
        }
    }
    return r;
}

std::string TailleLisible(std::size_t octets) {
    // Only whole units are used: 65536 gives 64 Ko, 1048576 gives 1 Mo, and 1536 stays 1536
    // octets.
    if (octets >= 1024 * 1024 && octets % (1024 * 1024) == 0)
        return std::to_string(octets / (1024 * 1024)) + " Mo";
    if (octets >= 1024 && octets % 1024 == 0) return std::to_string(octets / 1024) + " Ko";
    return std::to_string(octets) + " octets";
}

std::string LireFichierOrdinaire(const std::string& chemin, Limite limite) {
    Descripteur d;
    OuvrirOrdinaire(chemin, limite, d);
    std::string octets;
    // The size on disk may change while we read: the limit is checked on
    // what is read, not on what the folder said.
    if (Lire(chemin, d.fd, limite.octets, octets) && limite.auDelà == AuDelà::Refuser)
        TropGrand(chemin, limite.octets);
    return octets;
}

std::string LireDébutFichierOrdinaire(const std::string& chemin, std::size_t début, Limite limite) {
    Descripteur d;
    OuvrirOrdinaire(chemin, limite, d);
    std::string octets;
    // Whether more remains is ignored here, so only the size checked at opening can refuse the
    // file.
    Lire(chemin, d.fd, début, octets);
    return octets;
}

void RefuserSiPasUnFichier(const std::string& chemin) {
    struct stat st {};
    if (::stat(chemin.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) RefuserNature(chemin, st);
}

} // namespace tovik
