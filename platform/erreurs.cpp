#include "erreurs.h"

namespace tovik {

namespace {
std::string Résumé(ErreurFichier::Genre genre, const std::string& chemin) {
    switch (genre) {
    case ErreurFichier::Genre::Introuvable:
        return "fichier introuvable : " + chemin;
    case ErreurFichier::Genre::FinDeFichier:
        return "lecture au-delà de la fin du fichier : " + chemin;
    case ErreurFichier::Genre::Illisible:
        return "fichier illisible : " + chemin;
    case ErreurFichier::Genre::ÉcritureImpossible:
        return "écriture impossible : " + chemin;
    case ErreurFichier::Genre::ImageInvalide:
        return "image invalide : " + chemin;
    }
    return chemin;
}
} // namespace

ErreurFichier::ErreurFichier(Genre genre, std::string chemin, std::string détail)
    : std::runtime_error(Résumé(genre, chemin)), genre_(genre), chemin_(std::move(chemin)),
      détail_(std::move(détail)) {}

std::string ErreurFichier::MessageJoueur() const {
    std::string phrase;
    switch (genre_) {
    case Genre::Introuvable:
        phrase = "Le fichier « " + chemin_ + " » est introuvable.";
        break;
    case Genre::FinDeFichier:
        phrase = "Le fichier « " + chemin_ +
                 " » est incomplet : il se termine avant la fin de ce qu'il doit contenir.";
        break;
    case Genre::Illisible:
        phrase = "Le fichier « " + chemin_ + " » ne peut pas être lu.";
        break;
    case Genre::ÉcritureImpossible:
        phrase = "Le fichier « " + chemin_ + " » ne peut pas être enregistré.";
        break;
    case Genre::ImageInvalide:
        phrase = "L'image « " + chemin_ + " » est abîmée ou n'est pas une image JPEG ou GIF.";
        break;
    }
    if (!détail_.empty()) phrase += " (" + détail_ + ")";
    return phrase;
}

} // namespace tovik
