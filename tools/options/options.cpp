/*
 * Builds one reader for a tool's command line. Drapeau, Texte and Entier each add an Option that
 * holds its name, whether it takes the next argument, and a closure that writes into the caller's
 * variable. Those variables are captured by reference, so they must still exist when Lire runs.
 * Lire walks the arguments once. It sorts them into free arguments and options, runs each option's
 * closure, and records each option given so that Donnée can report it. Every refusal goes through
 * Refusé, which keeps the message in erreur_. Refuser prints that message with the usage and
 * returns 2.
 */
#include "tools/options/options.h"

#include <algorithm>
#include <charconv>
#include <iostream>

namespace tovik::outils {

namespace {
bool Fr(Langue l) { return l == Langue::Français; }
} // namespace

LigneDeCommande::LigneDeCommande(std::string outil, std::string usage, Langue langue)
    : outil_(std::move(outil)), usage_(std::move(usage)), langue_(langue) {}

void LigneDeCommande::Drapeau(const std::string& nom, bool& valeur) {
    // The assignment yields true, so a flag never refuses; giving it twice sets it again.
    options_.push_back({nom, false, [&valeur](const std::string&) { return valeur = true; }});
}

void LigneDeCommande::Texte(const std::string& nom, std::string& valeur) {
    options_.push_back({nom, true, [&valeur](const std::string& v) {
                            valeur = v;
                            return true;
                        }});
}

void LigneDeCommande::Entier(const std::string& nom, std::int64_t min, std::int64_t max,
                             std::int64_t& valeur) {
    // this is captured for Nombre's language and erreur_, and nom for its message.
    options_.push_back({nom, true, [this, nom, min, max, &valeur](const std::string& v) {
                            return Nombre(nom, v, min, max, valeur);
                        }});
}

// The int bounds widen to 64 bits for the check, so the cast back always fits: with max 20, "25"
// is refused before any cast.
void LigneDeCommande::Entier(const std::string& nom, int min, int max, int& valeur) {
    options_.push_back({nom, true, [this, nom, min, max, &valeur](const std::string& v) {
                            std::int64_t n = 0;
                            if (!Nombre(nom, v, min, max, n)) return false;
                            valeur = static_cast<int>(n);
                            return true;
                        }});
}

// Always false, so a caller can write "return Refusé(...)".
bool LigneDeCommande::Refusé(std::string pourquoi) {
    erreur_ = std::move(pourquoi);
    return false;
}

bool LigneDeCommande::Nombre(const std::string& quoi, const std::string& texte, std::int64_t min,
                             std::int64_t max, std::int64_t& valeur) {
    std::int64_t n = 0;
    const char* fin = texte.data() + texte.size();
    // std::from_chars takes an optional minus and digits only; a leading '+' or space stops it at
    // once.
    const auto [p, ec] = std::from_chars(texte.data(), fin, n);
    // Too big only when every character was a digit. For example, twenty nines give
    // result_out_of_range with p at the end, but "999…9x" stops before the x and is refused as not
    // a number.
    const bool tropGrand = ec == std::errc::result_out_of_range && p == fin;
    // "12abc" reads 12 but leaves p short of the end, so it is refused; an empty text is refused
    // too.
    if (!tropGrand && (ec != std::errc() || p != fin || texte.empty()))
        return Refusé(Fr(langue_) ? quoi + " attend un nombre entier, pas « " + texte + " »"
                                  : quoi + " takes a whole number, not '" + texte + "'");
    // A number too big to hold is out of range whatever the range: never
    // clamped into it.
    if (tropGrand || n < min || n > max)
        return Refusé(Fr(langue_) ? quoi + " hors de " + std::to_string(min) + ".." +
                                        std::to_string(max) + " : " + texte
                                  : quoi + " out of " + std::to_string(min) + ".." +
                                        std::to_string(max) + ": " + texte);
    // valeur is written only on success; a refused number leaves the caller's variable as it was.
    valeur = n;
    return true;
}

bool LigneDeCommande::Lire(const std::vector<std::string>& arguments) {
    // Cleared so that a second Lire starts from nothing.
    libres_.clear();
    données_.clear();
    erreur_.clear();
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // Without FinDesOptions, "--" is looked up like any option and refused as unknown unless
        // it was declared.
        if (finDesOptions_ && a == "--") {
            libres_.insert(libres_.end(), arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                           arguments.end());
            break;
        }
        // A lone "-" or "-x" is a free argument.
        if (!a.starts_with("--")) {
            libres_.push_back(a);
            continue;
        }
        const auto o = std::find_if(options_.begin(), options_.end(),
                                    [&a](const Option& o) { return o.nom == a; });
        // Names match whole, so "--level=3" is an unknown option.
        if (o == options_.end())
            return Refusé(Fr(langue_) ? "option inconnue " + a : "unknown option " + a);
        std::string valeur;
        if (o->attendValeur) {
            if (i + 1 >= arguments.size())
                return Refusé(Fr(langue_) ? a + " attend une valeur" : a + " needs a value");
            // The next argument is taken even if it looks like an option, such as "--restart".
            valeur = arguments[++i];
        }
        // The closure has already set erreur_ through Refusé.
        if (!o->lire(valeur)) return false;
        // A repeated option runs its closure again, so the last value wins.
        données_.push_back(a);
    }
    return true;
}

bool LigneDeCommande::Lire(int argc, char** argv) {
    // std::min skips the program's name and still gives an empty list when argc is 0.
    return Lire(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
}

bool LigneDeCommande::Donnée(const std::string& nom) const {
    return std::find(données_.begin(), données_.end(), nom) != données_.end();
}

std::string LigneDeCommande::ArgumentsIncomplets() const {
    return Fr(langue_) ? "arguments incomplets" : "wrong number of arguments";
}

int LigneDeCommande::Refuser(const std::string& pourquoi) const {
    std::cerr << outil_ << ": " << pourquoi << (Fr(langue_) ? " (usage : " : " (usage: ") << usage_
              << ")\n";
    return 2;
}

} // namespace tovik::outils
