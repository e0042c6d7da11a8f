/*
 * Reads and writes a level pack as text: header fields, then up to twenty levels, each a "Niveau :
 * nom" line followed by twelve rows of eighteen cell characters and optional fields of its own.
 * Lecteur first checks the whole text (no NUL byte, valid UTF-8), skips a leading UTF-8 byte-order
 * mark and splits lines on LF, CR or CRLF. Lire then walks those lines once, header first and then
 * level by level, and throws ErreurFichierRecueil naming the pack and, where known, the line at
 * the first problem. ÉcrireRecueil lays the same structure out again with LF endings, and
 * SousDossierDuRecueilNommé picks a folder from the pack's title and author.
 */
#include "engine/fichier_recueil.h"

#include "engine/cellules.h"
#include "engine/recueil.h"
#include "platform/lecture_fichier.h"

#include <filesystem>

namespace tovik {

namespace {

// Trims only spaces and tabs; an all-blank string gives an empty one, e.g. "  a b\t" gives "a b".
std::string SansEspacesAutour(const std::string& s) {
    const auto début = s.find_first_not_of(" \t");
    if (début == std::string::npos) return {};
    const auto fin = s.find_last_not_of(" \t");
    return s.substr(début, fin - début + 1);
}

// A header line, "Field : value": the field and its value.
bool Champ(const std::string& ligne, std::string& nom, std::string& valeur) {
    // Splits at the first colon, so a value may hold colons: "Note : 3:2" gives name "Note" and
    // value "3:2".
    const auto deuxPoints = ligne.find(':');
    if (deuxPoints == std::string::npos) return false;
    nom = SansEspacesAutour(ligne.substr(0, deuxPoints));
    // A field's name is one word.
    if (nom.empty() || nom.size() > 40 || nom.find_first_of(" \t") != std::string::npos)
        return false;
    valeur = SansEspacesAutour(ligne.substr(deuxPoints + 1));
    return true;
}

// Exactly one byte, and one of the thirteen characters of AlphabetNiveau; an accented letter,
// several bytes long, fails.
bool EstUneCase(const std::string& caractère) {
    if (caractère.size() != 1) return false;
    const char c = caractère[0];
    return (c >= '0' && c <= '9') || c == 'H' || c == 'C' || c == 'S';
}

// Writing a title, name or value with a line break in it would start a new line that reads back as
// a field or row, so breaks become spaces.
std::string UneLigne(std::string s) {
    for (char& c : s)
        if (c == '\r' || c == '\n') c = ' ';
    return s;
}

class Lecteur {
  public:
    // Line numbers in errors are indexes in lignes_ plus one, so the splitting here fixes them:
    // "a\r\nb\rc" gives three lines, "a", "b" and "c".
    Lecteur(const std::string& texte, const std::string& nom) : nom_(nom) {
        if (texte.find('\0') != std::string::npos)
            Refuser(0, "il contient des octets nuls : ce n'est pas un fichier texte");
        bool valide = true;
        CaractèresUtf8(texte, &valide);
        if (!valide) Refuser(0, "ce n'est pas du texte UTF-8");
        std::string ligne;
        std::size_t i = texte.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
        for (; i < texte.size(); ++i) {
            const char c = texte[i];
            if (c == '\n' || c == '\r') {
                lignes_.push_back(ligne);
                ligne.clear();
                // CRLF is one break, not two, or every CRLF file would gain a blank line after
                // each line.
                if (c == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n') ++i;
            } else {
                ligne += c;
            }
        }
        // Text after the last break is still a line; a break at the very end adds no empty line.
        if (!ligne.empty()) lignes_.push_back(ligne);
    }

    FichierRecueil Lire() {
        FichierRecueil r;
        std::size_t i = 0;
        // The header, up to the first level.
        for (; i < lignes_.size(); ++i) {
            const std::string& ligne = lignes_[i];
            // Blank lines in the header are skipped without error.
            if (SansEspacesAutour(ligne).empty()) continue;
            std::string champ, valeur;
            if (!Champ(ligne, champ, valeur))
                Refuser(i + 1, "« " + ligne +
                                   " » n'est ni un champ de l'en-tête (« Recueil : titre ») ni "
                                   "le début d'un niveau (« Niveau : nom »)");
            // i stays on this "Niveau" line, which the level loop below reads as its name.
            if (champ == "Niveau") break;
            // A repeated Recueil or Auteur field keeps its last value; other fields keep their
            // order.
            if (champ == "Recueil")
                r.titre = valeur;
            else if (champ == "Auteur")
                r.auteur = valeur;
            else
                r.champs.push_back({champ, valeur});
        }
        // Each pass starts on a "Niveau" line, as both loops that reach it break only there.
        while (i < lignes_.size()) {
            std::string champ, valeur;
            // The result is not checked: this line already parsed as a field before the loop
            // stopped on it.
            Champ(lignes_[i], champ, valeur);
            NiveauDuRecueil niveau;
            niveau.nom = valeur;
            const std::size_t ligneDuNom = i + 1;
            // The 21st level is refused rather than dropped, with its own name line reported.
            if (r.niveaux.size() == NbNiveaux)
                Refuser(ligneDuNom, "plus de vingt niveaux : le 21e (« " + valeur +
                                        " ») et les suivants ne peuvent pas être joués");
            const int numéro = static_cast<int>(r.niveaux.size()) + 1;
            const std::string quel =
                "niveau " + std::to_string(numéro) + (valeur.empty() ? "" : " « " + valeur + " »");
            ++i;
            // The twelve lines right after the name are the rows, blank or not; i advances with
            // rangée.
            for (int rangée = 1; rangée <= NbLignes; ++rangée, ++i) {
                if (i >= lignes_.size())
                    Refuser(i, "le " + quel + " s'arrête après " + std::to_string(rangée - 1) +
                                   " rangée" + (rangée > 2 ? "s" : "") + " : il en faut douze");
                const std::string& ligne = lignes_[i];
                const std::string où = quel + ", rangée " + std::to_string(rangée);
                const auto cases = CaractèresUtf8(ligne);
                // Only the first eighteen characters are checked, so a longer row is refused by
                // the count below.
                for (std::size_t c = 0; c < cases.size() && c < NbColonnes; ++c)
                    if (!EstUneCase(cases[c]))
                        Refuser(i + 1, où + ", colonne " + std::to_string(c + 1) + " : « " +
                                           cases[c] + " » n'est pas une case (0 à 9, H, C ou S)");
                // The count is in UTF-8 characters, not bytes.
                if (cases.size() != NbColonnes)
                    Refuser(i + 1, où + " : " + std::to_string(cases.size()) +
                                       " cases au lieu de dix-huit");
                // The row is stored as the raw line, already known to be eighteen valid one-byte
                // characters.
                niveau.rangées.push_back(ligne);
            }
            // Blank lines, its notes, its solution and fields a later
            // version may write, up to the next level: kept for a save, never
            // played.
            for (; i < lignes_.size(); ++i) {
                const std::string& ligne = lignes_[i];
                if (SansEspacesAutour(ligne).empty()) continue;
                // Past the twelve rows, any non-blank line must be a field; a thirteenth row is
                // refused here.
                if (!Champ(ligne, champ, valeur))
                    Refuser(i + 1, "le " + quel + " a déjà ses douze rangées : « " + ligne +
                                       " » est de trop (une note s'écrit « Note : texte »)");
                if (champ == "Niveau") break;
                niveau.champs.push_back({champ, valeur});
            }
            r.niveaux.push_back(std::move(niveau));
        }
        // No level at all is refused with no line number, as 0 leaves it out.
        if (r.niveaux.empty()) Refuser(0, "il ne contient aucun niveau (« Niveau : nom »)");
        return r;
    }

  private:
    // ligne 0 means the error concerns the whole text.
    [[noreturn]] void Refuser(std::size_t ligne, const std::string& quoi) const {
        throw ErreurFichierRecueil("Le recueil « " + nom_ + " » ne peut pas être joué" +
                                   (ligne ? ", ligne " + std::to_string(ligne) : std::string()) +
                                   " : " + quoi + ".");
    }

    std::string nom_;
    std::vector<std::string> lignes_;
};

} // namespace

// Each row is followed by CRLF, the last one included.
std::string NiveauDuRecueil::Texte() const {
    std::string t;
    for (const std::string& r : rangées) t += r + "\r\n";
    return t;
}

// First field of that name wins; an absent field and an empty value both give an empty string.
std::string NiveauDuRecueil::Champ(const std::string& nom) const {
    for (const ChampDuRecueil& c : champs)
        if (c.nom == nom) return c.valeur;
    return {};
}

FichierRecueil LireRecueil(const std::string& texte, const std::string& nom) {
    return Lecteur(texte, nom).Lire();
}

// The file is refused above TailleMaxRecueil; errors name only the file's name, not its folder.
FichierRecueil LireFichierRecueil(const std::string& chemin) {
    return LireRecueil(LireFichierOrdinaire(chemin, {TailleMaxRecueil, AuDelà::Refuser}),
                       std::filesystem::path(chemin).filename().string());
}

// Empty title and author are left out; every level is preceded by a blank line unless it is the
// text's first line.
std::string ÉcrireRecueil(const FichierRecueil& recueil) {
    std::string t;
    if (!recueil.titre.empty()) t += "Recueil : " + UneLigne(recueil.titre) + "\n";
    if (!recueil.auteur.empty()) t += "Auteur : " + UneLigne(recueil.auteur) + "\n";
    // A field's name is one word: any other could not be read back.
    auto champ = [&t](const ChampDuRecueil& c) {
        // "Mon champ" becomes "Mon_champ", kept within Champ's reading rules; an empty name or one
        // over 40 characters is dropped, field and value both.
        std::string nom = UneLigne(c.nom);
        for (char& ch : nom)
            if (ch == ' ' || ch == '\t' || ch == ':') ch = '_';
        if (nom.empty() || nom.size() > 40) return;
        t += nom + " : " + UneLigne(c.valeur) + "\n";
    };
    for (const ChampDuRecueil& c : recueil.champs) champ(c);
    for (const NiveauDuRecueil& n : recueil.niveaux) {
        if (!t.empty()) t += "\n";
        t += "Niveau : " + UneLigne(n.nom) + "\n";
        for (const std::string& r : n.rangées) t += r + "\n";
        for (const ChampDuRecueil& c : n.champs) champ(c);
    }
    return t;
}

// Without a title the file's stem stands in: "packs/Alpha.txt" gives "Alpha".
std::string SousDossierDuRecueilNommé(const FichierRecueil& recueil, const std::string& chemin) {
    const std::string titre =
        recueil.titre.empty() ? std::filesystem::path(chemin).stem().string() : recueil.titre;
    // The title and the author: two packs of one title by two designers
    // stay apart.
    return SousDossierNommé(titre, titre + "\n" + recueil.auteur);
}

} // namespace tovik
