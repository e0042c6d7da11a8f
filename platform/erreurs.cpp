/*
 * Turns file errors into French sentences for the player. The constructor composes the message
 * once, with the subject « Le fichier « name » », and stores it as what(); MessageJoueur returns
 * that stored text. MessageSur builds the same sentence again from the saved genre, path and
 * detail, with another subject in place of the file name. CauseSystème supplies the detail phrase
 * for a failed system call.
 */
#include "platform/erreurs.h"

#include "platform/lecture_fichier.h"

#include <cerrno>

namespace tovik {

namespace {
// The sentence without its detail; f names the file. A name that is not
// UTF-8 is shown with replacement characters, the same in the box and on the
// terminal.
std::string Phrase(ErreurFichier::Genre genre, const std::string& nom, const std::string& f) {
    // Only the ImageInvalide sentence uses this. It names the picture itself and ignores the
    // subject f.
    const std::string chemin = TexteLisible(nom);
    switch (genre) {
    case ErreurFichier::Genre::Introuvable:
        return f + " est introuvable";
    case ErreurFichier::Genre::FinDeFichier:
        return f + " est incomplet : il se termine avant la fin de ce qu'il doit contenir";
    case ErreurFichier::Genre::Illisible:
    case ErreurFichier::Genre::PasUnFichier:
        return f + " ne peut pas être lu";
    case ErreurFichier::Genre::Interdit:
        return f + " ne peut pas être lu : vous n'avez pas le droit de le lire";
    case ErreurFichier::Genre::TropGrand:
        return f + " est trop grand";
    case ErreurFichier::Genre::ÉcritureImpossible:
        return f + " ne peut pas être enregistré";
    case ErreurFichier::Genre::ImageInvalide:
        return "L'image « " + chemin + " » est abîmée ou n'est pas une image JPEG ou GIF";
    }
    // Every listed genre returns above, so this is reached only by a value outside the
    // enumeration. It yields the bare subject.
    return f;
}

std::string AvecDétail(std::string phrase, const std::string& détail) {
    // For example, ÉcritureImpossible on "a.txt" with the detail "le disque est plein" gives « Le
    // fichier « a.txt » ne peut pas être enregistré : le disque est plein. ». With no detail, the
    // period follows the sentence directly.
    if (!détail.empty()) phrase += " : " + détail;
    return phrase + ".";
}
} // namespace

ErreurFichier::ErreurFichier(Genre genre, std::string chemin, std::string détail)
    : std::runtime_error(
          AvecDétail(Phrase(genre, chemin, "Le fichier « " + TexteLisible(chemin) + " »"), détail)),
      genre_(genre), chemin_(std::move(chemin)), détail_(std::move(détail)) {}

std::string ErreurFichier::MessageJoueur() const { return what(); }

// Uses the same detail as the stored message, so only the subject differs.
std::string ErreurFichier::MessageSur(const std::string& sujet) const {
    return AvecDétail(Phrase(genre_, chemin_, sujet), détail_);
}

std::string CauseSystème(int n, bool enÉcriture) {
    switch (n) {
    case ENOENT:
        // When writing, the file is being created, so a missing path points to its folder rather
        // than to the file.
        return enÉcriture ? "son dossier n'existe pas" : "il n'existe pas";
    case EACCES:
    case EPERM:
        return enÉcriture ? "vous n'avez pas le droit d'écrire à cet endroit"
                          : "vous n'avez pas le droit de le lire";
    case ENOSPC:
        return "le disque est plein";
    case EDQUOT:
        return "votre quota de disque est atteint";
    case EFBIG:
        return "il dépasse la taille de fichier permise";
    case EROFS:
        return "le disque n'accepte pas l'écriture (lecture seule)";
    case EISDIR:
        return "c'est un dossier";
    case ENOTDIR:
        return "un élément de son chemin n'est pas un dossier";
    case ELOOP:
        return "ses liens symboliques tournent en rond";
    case ENAMETOOLONG:
        return "son nom est trop long";
    case EIO:
        return "le disque a signalé une erreur de lecture ou d'écriture";
    case EMFILE:
    case ENFILE:
        return "trop de fichiers sont ouverts";
    case ENOMEM:
        return "la mémoire manque";
    case EBUSY:
    case ETXTBSY:
        return "il est occupé";
    case EEXIST:
        return "un fichier de ce nom existe déjà";
    case EAGAIN:
        return "il n'est pas disponible pour le moment";
    default:
        // Codes not listed keep their number, so the player still sees which error occurred.
        return "erreur du système n° " + std::to_string(n);
    }
}

} // namespace tovik
