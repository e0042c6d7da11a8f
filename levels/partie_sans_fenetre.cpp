/*
 * Builds a game on the headless toolkit inside a temporary folder and writes level files into that
 * folder. The folder comes first, then the toolkit rooted at its path, then the game, and the
 * destructor undoes them in reverse.
 */
#include "levels/partie_sans_fenetre.h"

#include "platform/erreurs.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace tovik {

PartieSansFenêtre::PartieSansFenêtre(const std::string& préfixe, bool dessinsFactices)
    : dossier(préfixe), plateforme(dossier.Chemin().string()) {
    // The flag is set before the game exists, so nothing the game does comes before it.
    plateforme.dessinsFactices = dessinsFactices;
    jeu = std::make_unique<Jeu>(plateforme, plateforme);
}

// Resetting first ends the game while the toolkit and folder it was given still exist.
PartieSansFenêtre::~PartieSansFenêtre() { jeu.reset(); }

// Every byte checked to its end: in a full temporary folder the copy would
// otherwise come out short, and the level be called incomplete.
void PartieSansFenêtre::ÉcrireNiveau(int n, const std::string& texte) const {
    const std::string chemin = dossier.Fichier(NomFichierNiveau(n));
    auto échec = [&chemin](int erreur) {
        return ErreurFichier(ErreurFichier::Genre::ÉcritureImpossible, chemin,
                             CauseSystème(erreur, true));
    };
    // O_TRUNC makes a shorter level replace a longer one entirely.
    const int fd = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw échec(errno);
    for (std::size_t fait = 0; fait < texte.size();) {
        const ssize_t k = ::write(fd, texte.data() + fait, texte.size() - fait);
        if (k < 0 && errno == EINTR) continue;
        // If write returns 0 with bytes still left, errno says nothing, so it counts as a full
        // disk.
        if (k <= 0) {
            const int erreur = k < 0 ? errno : ENOSPC;
            ::close(fd);
            throw échec(erreur);
        }
        fait += static_cast<std::size_t>(k);
    }
    // close can still report a failed write.
    if (::close(fd) != 0) throw échec(errno);
}

} // namespace tovik
