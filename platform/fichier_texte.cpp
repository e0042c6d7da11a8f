#include "platform/fichier_texte.h"

#include "platform/erreurs.h"
#include "platform/verrou.h"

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
    d.fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (d.fd < 0) ÉchecLecture(chemin, errno);
    if (::fstat(d.fd, &st) != 0) ÉchecLecture(chemin, errno);
    if (!S_ISREG(st.st_mode)) RefuserNature(chemin, st);
    if (limite.auDelà == AuDelà::Refuser && static_cast<std::size_t>(st.st_size) > limite.octets)
        TropGrand(chemin, limite.octets);
}

// Reads at most `plafond` bytes; true when the file holds more.
bool Lire(const std::string& chemin, int fd, std::size_t plafond, std::string& octets) {
    std::vector<char> tampon(64 * 1024);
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

std::string TailleLisible(std::size_t octets) {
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
    Lire(chemin, d.fd, début, octets);
    return octets;
}

// ---- Fields

LecteurChamps::LecteurChamps(const std::string& chemin, Limite limite)
    : chemin_(chemin), texte_(LireFichierOrdinaire(chemin, limite)) {
    SauterMarqueDOrdre();
}

LecteurChamps LecteurChamps::DepuisTexte(std::string texte, std::string chemin) {
    LecteurChamps l;
    l.chemin_ = std::move(chemin);
    l.texte_ = std::move(texte);
    l.SauterMarqueDOrdre();
    return l;
}

// Editors on other systems start UTF-8 files with a byte-order mark; it is
// no character of the first row or name.
void LecteurChamps::SauterMarqueDOrdre() {
    if (texte_.compare(0, 3, "\xEF\xBB\xBF") == 0) pos_ = 3;
}

LecteurChamps::Champ LecteurChamps::LireChampDétaillé() {
    if (FinDeFichier()) throw ErreurFichier(Genre::FinDeFichier, chemin_);
    Champ champ;
    champ.début = pos_;
    const std::size_t n = texte_.size();
    while (pos_ < n && texte_[pos_] == ' ') ++pos_;
    auto finDeChamp = [&](char c) { return c == ',' || c == '\r' || c == '\n'; };
    if (pos_ < n && texte_[pos_] == '"') {
        champ.entreGuillemets = true;
        const std::size_t fermeture = texte_.find('"', pos_ + 1);
        if (fermeture == std::string::npos) {
            champ.texte = texte_.substr(pos_ + 1);
            champ.guillemetNonFermé = true;
            pos_ = n;
        } else {
            champ.texte = texte_.substr(pos_ + 1, fermeture - pos_ - 1);
            pos_ = fermeture + 1;
        }
        while (pos_ < n && !finDeChamp(texte_[pos_])) ++pos_;
    } else {
        const std::size_t début = pos_;
        while (pos_ < n && !finDeChamp(texte_[pos_])) ++pos_;
        champ.texte = texte_.substr(début, pos_ - début);
    }
    // The comma or the line end that closes the field, if there is one.
    if (pos_ < n) {
        if (texte_[pos_] == '\r' && pos_ + 1 < n && texte_[pos_ + 1] == '\n')
            pos_ += 2;
        else
            ++pos_;
    }
    champ.fin = pos_;
    return champ;
}

// ---- Writing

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
    struct stat st {};
    if (::stat(chemin.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) RefuserNature(chemin, st);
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
