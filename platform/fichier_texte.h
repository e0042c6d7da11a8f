// The game's files on disk: reading a regular file within a size limit,
// reading it field by field, and rewriting it whole.
//
// Fields: a field ends at a comma or at a line end (CR LF, LF alone or CR
// alone); spaces at its start are skipped; a field that starts with a double
// quote runs to the next double quote, and what follows the closing quote up
// to the next comma or line end is skipped. An empty line is an empty field.
// A UTF-8 byte-order mark at the very start of a file is not part of it.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tovik {

// What a reader does with the part of a file past its limit.
enum class AuDelà {
    Couper,  // never read: only the start of the file counts
    Refuser, // the file is refused (ErreurFichier TropGrand)
};

struct Limite {
    std::size_t octets;
    AuDelà auDelà;
};

// The length in bytes of the UTF-8 character that starts at s[i], or 0 when
// the bytes there are not one (a stray byte, a cut or overlong start).
std::size_t LongueurUtf8(const std::string& s, std::size_t i);

// Splits a text into its characters: one UTF-8 sequence is one character,
// and a byte that starts none is a character of its own. valide, when given,
// tells whether the whole text was UTF-8.
std::vector<std::string> CaractèresUtf8(const std::string& s, bool* valide = nullptr);

// "64 Ko", "1 Mo": a size as the messages say it.
std::string TailleLisible(std::size_t octets);

// Reads a regular file, following symbolic links, and only a regular file:
// a folder, a FIFO, a device or a socket is refused before anything waits on
// it. Throws ErreurFichier: Introuvable (nothing there), Interdit (no right to
// read it), PasUnFichier (with what it is, in French), TropGrand (past the
// limit, when refused), Illisible (anything else, with the system's cause).
std::string LireFichierOrdinaire(const std::string& chemin, Limite limite);

// The same checks, for a reader that looks only at the start of the file:
// returns at most `début` bytes; the limit still applies to the whole size.
std::string LireDébutFichierOrdinaire(const std::string& chemin, std::size_t début, Limite limite);

class LecteurChamps {
  public:
    // A field with where it stands in the text, for a writer that keeps
    // what it does not change byte for byte.
    struct Champ {
        std::string texte;
        std::size_t début = 0, fin = 0; // [début, fin): the field and its end
        bool entreGuillemets = false;
        bool guillemetNonFermé = false; // ran to the end of the text
        // Nothing at all, or spaces only: an empty line in a hand-edited file.
        bool Blanc() const { return texte.empty() && !entreGuillemets; }
    };

    // Reads the file through LireFichierOrdinaire.
    LecteurChamps(const std::string& chemin, Limite limite);
    // Reads a text already in memory; chemin names it in errors.
    static LecteurChamps DepuisTexte(std::string texte, std::string chemin);

    // Throws ErreurFichier (FinDeFichier) when no field is left.
    std::string LireChamp() { return LireChampDétaillé().texte; }
    Champ LireChampDétaillé();
    bool FinDeFichier() const { return pos_ >= texte_.size(); }
    const std::string& Texte() const { return texte_; }

  private:
    LecteurChamps() = default;
    void SauterMarqueDOrdre();

    std::string chemin_;
    std::string texte_;
    std::size_t pos_ = 0;
};

// Writes a file as a whole: the bytes go to a temporary file beside it,
// which replaces the file only once everything is written and flushed to
// disk; the folder is flushed too, so the new name survives a power cut. A
// failure at any point leaves the old file as it was. A symbolic link is
// followed: its target is rewritten and the link stays. A file without
// write permission (read-only, or another user's) is refused.
class ÉcrivainTexte {
  public:
    // Throws ErreurFichier (ÉcritureImpossible).
    explicit ÉcrivainTexte(std::string chemin);
    ~ÉcrivainTexte();
    ÉcrivainTexte(const ÉcrivainTexte&) = delete;
    ÉcrivainTexte& operator=(const ÉcrivainTexte&) = delete;

    void Écrire(const std::string& octets);
    // Writes the text between double quotes, then CR LF.
    void ÉcrireLigneEntreGuillemets(const std::string& texte);
    // Puts the new file in place. Throws ErreurFichier (ÉcritureImpossible).
    void Valider();

    // The temporary file's name for a given file, in this process.
    static std::string CheminTemporaire(const std::string& chemin);
    // Whether a name is that of a temporary file of `chemin` (any process).
    static bool EstTemporaireDe(const std::string& nom, const std::string& chemin);

  private:
    [[noreturn]] void Échouer(int numéroErreur);

    std::string chemin_; // as given, for the messages
    std::string cible_;  // where the links lead: the file replaced
    std::string temporaire_;
    std::FILE* fichier_ = nullptr;
    bool validé_ = false;
};

// Rewrites a file that several games share (the roster): under a lock beside
// it, reads what the file holds now (nullopt when there is none), asks
// `nouveau` for the new content, and writes it whole. The lock makes sure no
// save of another game falls between the reading and the writing. A lock left
// by a game that was killed does not count. A symbolic link is followed: its
// target is rewritten and the link stays. The file's folder is created when
// missing; temporary files of an interrupted save are removed. The new
// content may not pass the limit. Throws ErreurFichier; on any error the
// file keeps what it held.
void RéécrireSousVerrou(
    const std::string& chemin, std::size_t limite,
    const std::function<std::string(const std::optional<std::string>&)>& nouveau,
    int attenteMaxMs = 5000);

// Where a chain of symbolic links ends (the path itself when it is no link).
// Throws ErreurFichier (ÉcritureImpossible) for a loop.
std::string CibleDesLiens(const std::string& chemin);

} // namespace tovik
