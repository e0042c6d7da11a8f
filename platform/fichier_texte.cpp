#include "fichier_texte.h"

#include "erreurs.h"

#include <filesystem>

namespace tovik {

namespace {
constexpr int Fin = std::char_traits<char>::eof();
}

LecteurChamps::LecteurChamps(const std::string& chemin) : chemin_(chemin) {
    std::error_code ec;
    if (std::filesystem::is_directory(chemin, ec))
        throw ErreurFichier(ErreurFichier::Genre::Illisible, chemin, "c'est un dossier");
    flux_.open(chemin, std::ios::binary);
    if (!flux_) throw ErreurFichier(ErreurFichier::Genre::Introuvable, chemin);
}

int LecteurChamps::Regarder() {
    const int c = flux_.peek();
    if (c == Fin && flux_.bad()) throw ErreurFichier(ErreurFichier::Genre::Illisible, chemin_);
    return c;
}

bool LecteurChamps::FinDeFichier() { return Regarder() == Fin; }

// Eats the comma or the line end that closes a field, if there is one.
void LecteurChamps::ConsommerFinDeChamp() {
    const int c = Regarder();
    if (c == ',' || c == '\n') {
        Avancer();
    } else if (c == '\r') {
        Avancer();
        if (Regarder() == '\n') Avancer();
    }
}

std::string LecteurChamps::LireChamp() {
    if (FinDeFichier()) throw ErreurFichier(ErreurFichier::Genre::FinDeFichier, chemin_);
    while (Regarder() == ' ') Avancer();

    std::string champ;
    int c = Regarder();
    if (c == '"') {
        Avancer();
        while ((c = Regarder()) != Fin && c != '"') {
            champ.push_back(static_cast<char>(c));
            Avancer();
        }
        if (c == '"') Avancer();
        while ((c = Regarder()) != Fin && c != ',' && c != '\r' && c != '\n') Avancer();
    } else {
        while ((c = Regarder()) != Fin && c != ',' && c != '\r' && c != '\n') {
            champ.push_back(static_cast<char>(c));
            Avancer();
        }
    }
    ConsommerFinDeChamp();
    return champ;
}

} // namespace tovik
