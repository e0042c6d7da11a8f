// Writing the game's files safely: whole or not at all, and under a lock for
// the file several games share.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace tovik {

// Writes a file as a whole: the bytes go to a temporary file beside it,
// which replaces the file only once everything is written and flushed to
// disk; the folder is flushed too, so the new name survives a power cut. A
// failure at any point leaves the old file as it was. A symbolic link is
// followed: its target is rewritten and the link stays. A file without
// write permission (read-only, or another user's) is refused, and so is a
// file of another user that the rename would make ours; root keeps its
// owner. The new file keeps the old one's owner and permissions.
//
// The temporary file has a name nobody can guess ("<file>.<random>.tmp")
// and is created only where nothing stands: in a folder that others may
// write to (a shared sticky folder), nobody can lay a file or a link there
// first and so own, or redirect, what the save writes.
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

    // The temporary file being written.
    const std::string& Temporaire() const { return temporaire_; }
    // Whether a name is that of a temporary file of `chemin` (any process).
    static bool EstTemporaireDe(const std::string& nom, const std::string& chemin);
    // Where the random part of the temporary names comes from. Tests give
    // a predictable one to lay a file where the writer will look; an empty
    // function gives back the system's randomness.
    static void ChoisirTirage(std::function<std::string()> tirage);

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

// Throws the ErreurFichier that a save of the file by RéécrireSousVerrou
// would meet now, if any can be seen before writing: a folder that cannot be
// created or written to, a lock file that cannot be opened, a file that may
// not be replaced. Writes nothing that stays. A full disk is only found by
// writing.
void VérifierRéécriture(const std::string& chemin);

// Where a chain of symbolic links ends (the path itself when it is no link).
// Throws ErreurFichier (ÉcritureImpossible) for a loop.
std::string CibleDesLiens(const std::string& chemin);

} // namespace tovik
