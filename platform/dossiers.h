// Where this copy of the game finds its files and keeps the roster.
//
// A build folder or an unpacked copy holds "assets" beside the executable:
// the data are read there and the roster is kept beside them, as a developer
// expects. An installed game (bin/tovik, share/tovik/) cannot write under its
// prefix, so its roster goes to the player's own data folder.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace tovik {

struct DossiersJeu {
    std::string données;  // levels, pictures, music: only read
    std::string registre; // where "Utilisateur.txt" is read and written
};

// Reads an environment variable; nullptr when it is not set.
using LireVariable = std::function<const char*(const char*)>;
// The home folder the user database gives this account; empty when none.
using LireCompte = std::function<std::string()>;
std::string DossierDuCompte();

// The decision, from the executable's folder and the environment alone, so
// that tests can play every case. The roster folder of an installed game is
// $XDG_DATA_HOME/tovik, or ~/.local/share/tovik when that variable is unset,
// empty or relative (the XDG rules ignore a relative one). An account with
// neither (no HOME, no home in the user database) gets no roster folder
// (empty): a shared place such as /tmp would show a player's roster to every
// user and lock out the next one.
DossiersJeu DossiersPour(const std::string& dossierExécutable, const LireVariable& variable,
                         const LireCompte& compte = DossierDuCompte);

// The folders of the running game.
DossiersJeu DossiersDuJeu();

// The folder of the levels and pictures of the running game.
std::string DossierDuProgramme();

// Where temporary files go: $TMPDIR when it names a folder this user can
// write in, /tmp otherwise (a TMPDIR left pointing at a missing folder must
// not stop anything).
std::string DossierTemporaireDuSystème();

// A fresh folder under the system's temporary folder, removed with all it
// holds when this goes (even a folder made read-only meanwhile): the
// simulator's program folder, the tests' and the benchmarks'.
class DossierTemporaire {
  public:
    explicit DossierTemporaire(const std::string& préfixe = "tovik");
    ~DossierTemporaire();
    DossierTemporaire(const DossierTemporaire&) = delete;
    DossierTemporaire& operator=(const DossierTemporaire&) = delete;
    const std::filesystem::path& Chemin() const { return chemin_; }
    std::string Fichier(const std::string& nom) const { return (chemin_ / nom).string(); }

  private:
    std::filesystem::path chemin_;
};

} // namespace tovik
