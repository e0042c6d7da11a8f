// Sequential text files, read field by field. A field ends at a comma or at a
// line end (CR LF, LF alone or CR alone); spaces at its start are skipped; a
// field that starts with a double quote runs to the next double quote, and
// what follows the closing quote up to the next comma or line end is skipped.
// An empty line is an empty field.
#pragma once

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

} // namespace tovik
