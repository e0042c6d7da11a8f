// Sequential text files, read field by field. A field ends at a comma or at a
// line end (CR LF, LF alone or CR alone); spaces at its start are skipped; a
// field that starts with a double quote runs to the next double quote, and
// what follows the closing quote up to the next comma or line end is skipped.
// An empty line is an empty field.
#pragma once

#include <cstdio>
#include <fstream>
#include <string>

namespace tovik {

class LecteurChamps {
  public:
    // Throws ErreurFichier (Introuvable) when the file cannot be opened.
    explicit LecteurChamps(const std::string& chemin);

    // Throws ErreurFichier (FinDeFichier) when no field is left.
    std::string LireChamp();
    bool FinDeFichier();

  private:
    int Regarder();
    void Avancer() { flux_.get(); }
    void ConsommerFinDeChamp();

    std::string chemin_;
    std::ifstream flux_;
};

// Writes a text file as a whole: the lines go to a temporary file beside it,
// which replaces the file only once everything is written and flushed to
// disk. A failure at any point leaves the old file as it was.
class ÉcrivainTexte {
  public:
    // Throws ErreurFichier (ÉcritureImpossible).
    explicit ÉcrivainTexte(std::string chemin);
    ~ÉcrivainTexte();
    ÉcrivainTexte(const ÉcrivainTexte&) = delete;
    ÉcrivainTexte& operator=(const ÉcrivainTexte&) = delete;

    // Writes the text between double quotes, then CR LF.
    void ÉcrireLigneEntreGuillemets(const std::string& texte);
    // Puts the new file in place. Throws ErreurFichier (ÉcritureImpossible).
    void Valider();

    // The temporary file's name for a given file, in this process.
    static std::string CheminTemporaire(const std::string& chemin);

  private:
    [[noreturn]] void Échouer(const std::string& détail);

    std::string chemin_, temporaire_;
    std::FILE* fichier_ = nullptr;
    bool validé_ = false;
};

} // namespace tovik
