// A pack file (".tovik"): a designer's levels in one UTF-8 text file, easy to
// mail, compare and publish. A header of "Field : value" lines (the pack's
// title and author; fields a reader does not know are skipped, so that new
// ones may come), then each level: a "Niveau : name" line and its twelve
// rows of eighteen cells, as in a level file, then fields of its own: its
// designer's notes ("Note : text", a line each) and the winning script the
// editor's check found ("Solution : script", in the script language of the
// tools), which the game skips. LF or CR LF line ends; blank lines between
// the parts; at most twenty levels.
//
//   Recueil : Les grottes de Zoé
//   Auteur : Zoé
//
//   Niveau : Premiers pas
//   111111111111111111
//   ... (twelve rows)
//   Note : la boule tombe sur Raine
//   Solution : DD.D..
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace tovik {

// A "Field : value" line, kept as read so that a save writes it back.
struct ChampDuRecueil {
    std::string nom, valeur;
    bool operator==(const ChampDuRecueil&) const = default;
};

inline constexpr const char* ChampNote = "Note";
inline constexpr const char* ChampSolution = "Solution";

struct NiveauDuRecueil {
    std::string nom;
    std::vector<std::string> rangées; // twelve rows of eighteen characters
    // The fields after its rows, in order: notes, a solution, and fields of
    // later versions.
    std::vector<ChampDuRecueil> champs;
    // The level as a level file holds it, for the game: its rows alone.
    std::string Texte() const;
    // The value of its first field of that name, empty without one.
    std::string Champ(const std::string& nom) const;
    bool operator==(const NiveauDuRecueil&) const = default;
};

struct FichierRecueil {
    std::string titre;  // empty when the file gives none
    std::string auteur; // idem
    // The header's other fields, kept as read.
    std::vector<ChampDuRecueil> champs;
    std::vector<NiveauDuRecueil> niveaux;
    bool operator==(const FichierRecueil&) const = default;
};

// A pack file that cannot be played: the message, in French, names the file,
// the line, the level and what is wrong there.
class ErreurFichierRecueil : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* ExtensionRecueil = ".tovik";
// Twenty levels take about 10 Ko: a file past this is no pack.
inline constexpr std::size_t TailleMaxRecueil = 256 * 1024;

// Reads a pack from its text; nom names it in the messages. Throws
// ErreurFichierRecueil.
FichierRecueil LireRecueil(const std::string& texte, const std::string& nom);
// Reads the pack file at chemin (a regular file within TailleMaxRecueil).
// Throws ErreurFichierRecueil, or ErreurFichier when the file itself cannot be read.
FichierRecueil LireFichierRecueil(const std::string& chemin);
// The text of a pack file, that LireRecueil reads back as it was (line
// breaks in a name, a field or the title become spaces). Lines end in LF.
std::string ÉcrireRecueil(const FichierRecueil& recueil);

// What a pack is, whatever its file is called or wherever it is: its title
// and author, the file's name without its extension where the title is
// missing. The folder, under the roster's, where its players' progress is
// kept: the same for a copied, moved or re-published pack.
std::string SousDossierDuRecueilNommé(const FichierRecueil& recueil, const std::string& chemin);

} // namespace tovik
