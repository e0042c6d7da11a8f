#include "fichier_texte.h"

#include "erreurs.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <unistd.h>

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

std::string ÉcrivainTexte::CheminTemporaire(const std::string& chemin) {
    return chemin + "." + std::to_string(::getpid()) + ".tmp";
}

ÉcrivainTexte::ÉcrivainTexte(std::string chemin)
    : chemin_(std::move(chemin)), temporaire_(CheminTemporaire(chemin_)) {
    fichier_ = std::fopen(temporaire_.c_str(), "wb");
    if (!fichier_) Échouer(std::strerror(errno));
}

ÉcrivainTexte::~ÉcrivainTexte() {
    if (fichier_) std::fclose(fichier_);
    if (!validé_) std::remove(temporaire_.c_str());
}

void ÉcrivainTexte::Échouer(const std::string& détail) {
    if (fichier_) std::fclose(fichier_);
    fichier_ = nullptr;
    std::remove(temporaire_.c_str());
    throw ErreurFichier(ErreurFichier::Genre::ÉcritureImpossible, chemin_, détail);
}

void ÉcrivainTexte::ÉcrireLigneEntreGuillemets(const std::string& texte) {
    const std::string ligne = "\"" + texte + "\"\r\n";
    if (!fichier_ || std::fwrite(ligne.data(), 1, ligne.size(), fichier_) != ligne.size())
        Échouer(std::strerror(errno));
}

void ÉcrivainTexte::Valider() {
    if (!fichier_) Échouer("fichier fermé");
    if (std::fflush(fichier_) != 0 || ::fsync(::fileno(fichier_)) != 0) Échouer(std::strerror(errno));
    const int fermeture = std::fclose(fichier_);
    fichier_ = nullptr;
    if (fermeture != 0) Échouer(std::strerror(errno));
    if (std::rename(temporaire_.c_str(), chemin_.c_str()) != 0) Échouer(std::strerror(errno));
    validé_ = true;
}

} // namespace tovik
