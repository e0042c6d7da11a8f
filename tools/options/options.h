// The command lines of the tools: one reader, so that every tool refuses an
// unknown option, a missing value and a bad number the same way, with its
// usage, instead of running on with a default it did not ask for.
//
// Options start with "--"; anything else is a free argument, in order. A
// value is the argument after its option, whatever it looks like. The tool
// declares its options, reads the line, then checks its free arguments.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tovik::outils {

// The language of a tool's messages: one per tool, all its messages in it.
enum class Langue { Français, Anglais };

class LigneDeCommande {
  public:
    LigneDeCommande(std::string outil, std::string usage, Langue langue);

    // --nom alone sets valeur.
    void Drapeau(const std::string& nom, bool& valeur);
    // --nom TEXTE.
    void Texte(const std::string& nom, std::string& valeur);
    // --nom N, a whole number in [min, max].
    void Entier(const std::string& nom, std::int64_t min, std::int64_t max, std::int64_t& valeur);
    void Entier(const std::string& nom, int min, int max, int& valeur);
    // "--" ends the options: every argument after it is free, even one that
    // starts with "--" (a file of that name). Only for the tools that ask.
    void FinDesOptions() { finDesOptions_ = true; }

    // Reads the arguments after the program's name. False when the line is
    // refused; Erreur() then says why.
    bool Lire(const std::vector<std::string>& arguments);
    bool Lire(int argc, char** argv);

    const std::vector<std::string>& Libres() const { return libres_; }
    // Whether the option was on the line.
    bool Donnée(const std::string& nom) const;

    // A whole number in [min, max] read from texte (named quoi in the
    // message); false, with Erreur() set, otherwise. For free arguments.
    bool Nombre(const std::string& quoi, const std::string& texte, std::int64_t min,
                std::int64_t max, std::int64_t& valeur);

    const std::string& Erreur() const { return erreur_; }
    // Writes "outil: pourquoi (usage: ...)" on stderr, on one line, and
    // gives the exit code of a refused command line, 2.
    int Refuser(const std::string& pourquoi) const;
    int Refuser() const { return Refuser(erreur_); }

    // The sentences of the reader, in the tool's language.
    std::string ArgumentsIncomplets() const;

  private:
    struct Option {
        std::string nom;
        bool attendValeur;
        std::function<bool(const std::string&)> lire;
    };
    std::string outil_, usage_;
    Langue langue_;
    std::vector<Option> options_;
    std::vector<std::string> libres_, données_;
    std::string erreur_;
    bool finDesOptions_ = false;

    bool Refusé(std::string pourquoi);
};

} // namespace tovik::outils
