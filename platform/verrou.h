// A lock that games sharing a file take around a save. It is the system's
// own lock (flock) on a small file beside the protected one: the system
// drops it when the game that holds it ends, however it ends, so a game
// killed in the middle of a save never blocks the next one.
#pragma once

#include <string>

namespace tovik {

class VerrouFichier {
  public:
    // Takes the lock on the file `chemin` (created when missing), waiting up
    // to attenteMaxMs for a game that holds it. Throws ErreurFichier
    // (ÉcritureImpossible) naming `protégé` when it cannot be had.
    VerrouFichier(std::string chemin, const std::string& protégé, int attenteMaxMs);
    // Removes the lock file and releases the lock.
    ~VerrouFichier();
    VerrouFichier(const VerrouFichier&) = delete;
    VerrouFichier& operator=(const VerrouFichier&) = delete;

    // Throws the ErreurFichier the constructor would throw when the lock
    // file cannot be opened (a folder, a link, another user's unreadable
    // file...); a lock held by another game is no error. Leaves no lock file
    // that was not there.
    static void Vérifier(const std::string& chemin, const std::string& protégé);

    // The lock file of a file: its name followed by ".lock".
    static std::string CheminPour(const std::string& protégé) { return protégé + ".lock"; }

  private:
    std::string chemin_;
    int fd_ = -1;
};

} // namespace tovik
