#include "platform/champs.h"

#include "platform/erreurs.h"

namespace tovik {

using Genre = ErreurFichier::Genre;

LecteurChamps::LecteurChamps(const std::string& chemin, Limite limite) : chemin_(chemin) {
    if (limite.auDelà == AuDelà::Couper) {
        // One byte more tells a file cut at the limit from one that ends there.
        texte_ = LireFichierOrdinaire(chemin, {limite.octets + 1, AuDelà::Couper});
        if (texte_.size() > limite.octets) {
            texte_.resize(limite.octets);
            coupéÀ_ = limite.octets;
        }
    } else {
        texte_ = LireFichierOrdinaire(chemin, limite);
    }
    SauterMarqueDOrdre();
}

LecteurChamps LecteurChamps::DepuisTexte(std::string texte, std::string chemin) {
    LecteurChamps l;
    l.chemin_ = std::move(chemin);
    l.texte_ = std::move(texte);
    l.SauterMarqueDOrdre();
    return l;
}

// Editors on other systems start UTF-8 files with a byte-order mark; it is
// no character of the first row or name.
void LecteurChamps::SauterMarqueDOrdre() {
    if (texte_.compare(0, 3, "\xEF\xBB\xBF") == 0) pos_ = 3;
}

LecteurChamps::Champ LecteurChamps::LireChampDétaillé() {
    if (FinDeFichier()) {
        if (coupéÀ_)
            throw ErreurFichier(Genre::TropGrand, chemin_, "plus de " + TailleLisible(coupéÀ_));
        throw ErreurFichier(Genre::FinDeFichier, chemin_);
    }
    Champ champ;
    champ.début = pos_;
    const std::size_t n = texte_.size();
    while (pos_ < n && texte_[pos_] == ' ') ++pos_;
    auto finDeChamp = [&](char c) { return c == ',' || c == '\r' || c == '\n'; };
    if (pos_ < n && texte_[pos_] == '"') {
        champ.entreGuillemets = true;
        const std::size_t fermeture = texte_.find('"', pos_ + 1);
        if (fermeture == std::string::npos) {
            champ.texte = texte_.substr(pos_ + 1);
            champ.guillemetNonFermé = true;
            pos_ = n;
        } else {
            champ.texte = texte_.substr(pos_ + 1, fermeture - pos_ - 1);
            pos_ = fermeture + 1;
        }
        while (pos_ < n && !finDeChamp(texte_[pos_])) ++pos_;
    } else {
        const std::size_t début = pos_;
        while (pos_ < n && !finDeChamp(texte_[pos_])) ++pos_;
        champ.texte = texte_.substr(début, pos_ - début);
    }
    // The comma or the line end that closes the field, if there is one.
    if (pos_ < n) {
        if (texte_[pos_] == '\r' && pos_ + 1 < n && texte_[pos_ + 1] == '\n')
            pos_ += 2;
        else
            ++pos_;
    }
    champ.fin = pos_;
    return champ;
}

} // namespace tovik
