// The roster: a level for each first name, kept in "Utilisateur.txt" as two
// quoted lines per player, name then level. Its folder is the platform's
// choice: beside the data in a build folder, the player's own for an
// installed game. Several games may share it (the same player twice, or two
// players on one machine): a save changes only the record of the player who
// saves, in the file as it is at that moment.
#include "engine/registre.h"
#include "engine/jeu.h"

#include "platform/champs.h"
#include "platform/ecriture_sure.h"
#include "platform/erreurs.h"
#include "platform/lecture_fichier.h"
#include "platform/unicode.h"

#include <algorithm>
#include <cstdio>

namespace tovik {

namespace {

// A recorded level as a number 1..20; anything else, which only a file
// edited by hand can hold, counts as level 1.
std::int16_t NiveauEnregistré(const std::string& texte) {
    const auto début = texte.find_first_not_of(' ');
    const auto fin = texte.find_last_not_of(' ');
    if (début == std::string::npos) return 1;
    const std::string chiffres = texte.substr(début, fin - début + 1);
    if (chiffres.size() > 2) return 1;
    int valeur = 0;
    for (char c : chiffres) {
        if (c < '0' || c > '9') return 1;
        valeur = valeur * 10 + (c - '0');
    }
    return valeur >= 1 && valeur <= NbNiveaux ? static_cast<std::int16_t>(valeur) : 1;
}

// The UTF-8 length of a line break or control character at s[i], or 0:
// C0 controls, DEL, C1 controls (NEL among them) and the line and paragraph
// separators U+2028 and U+2029.
std::size_t LongueurDeCoupure(const std::string& s, std::size_t i) {
    const auto o = [&](std::size_t k) {
        return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u;
    };
    if (o(0) < 0x20 || o(0) == 0x7F) return 1;
    if (o(0) == 0xC2 && o(1) >= 0x80 && o(1) <= 0x9F) return 2;
    if (o(0) == 0xE2 && o(1) == 0x80 && (o(2) == 0xA8 || o(2) == 0xA9)) return 3;
    return 0;
}

} // namespace

bool MêmeJoueur(const std::string& a, const std::string& b) {
    return a == b || FormeNFC(a) == FormeNFC(b);
}

std::string NomPropre(const std::string& saisi) {
    std::string r;
    bool coupure = false;
    for (std::size_t i = 0; i < saisi.size();) {
        if (const std::size_t n = LongueurDeCoupure(saisi, i)) {
            coupure = true;
            i += n;
            continue;
        }
        // Breaks at the start or the end leave nothing; between two pieces
        // of the name, one space.
        if (coupure && !r.empty()) r += ' ';
        coupure = false;
        r += saisi[i] == '"' ? '\'' : saisi[i];
        ++i;
    }
    return r;
}

// ---- The file as text

Registre LireRegistre(std::string texte) {
    Registre r;
    auto lecteur = LecteurChamps::DepuisTexte(std::move(texte), "Utilisateur.txt");
    LecteurChamps::Champ dernier;
    bool lu = false;
    auto suivant = [&] {
        dernier = lecteur.LireChampDétaillé();
        lu = true;
        return dernier;
    };
    while (!lecteur.FinDeFichier()) {
        const auto nom = suivant();
        // A blank line between two records, or at the end, is no record:
        // taken for a name, it would shift every record after it.
        if (nom.Blanc()) continue;
        FicheRegistre fiche{nom.texte, {}, nom.début, nom.fin, false};
        if (!lecteur.FinDeFichier()) {
            const auto niveau = suivant();
            fiche.niveau = niveau.texte;
            fiche.fin = niveau.fin;
            fiche.complète = true;
        }
        r.fiches.push_back(std::move(fiche));
    }
    r.texte = lecteur.Texte();
    if (lu) {
        const char c = r.texte.back();
        r.guillemetOuvert = dernier.guillemetNonFermé;
        r.ligneOuverte = c != '\n' && c != '\r' && c != ',';
    }
    return r;
}

std::vector<const FicheRegistre*> Registre::Joueurs() const {
    std::vector<const FicheRegistre*> joueurs;
    for (const auto& f : fiches)
        if (!f.nom.empty()) joueurs.push_back(&f);
    return joueurs;
}

const FicheRegistre* Registre::Trouver(const std::string& nom) const {
    for (const auto& f : fiches)
        if (!f.nom.empty() && MêmeJoueur(f.nom, nom)) return &f;
    return nullptr;
}

std::string AvecJoueur(const Registre& r, const std::string& nom, const std::string& niveau) {
    auto fiche = [&niveau](const std::string& n) {
        return "\"" + n + "\"\r\n\"" + niveau + "\"\r\n";
    };
    if (const FicheRegistre* f = r.Trouver(nom))
        return r.texte.substr(0, f->début) + fiche(f->nom) + r.texte.substr(f->fin);
    // Added at the end, after whatever the file left open: a quote, a line,
    // a last record without its level line (given an empty one, which reads
    // as the missing one did).
    std::string texte = r.texte;
    if (r.guillemetOuvert) texte += '"';
    if (r.guillemetOuvert || r.ligneOuverte) texte += "\r\n";
    if (!r.fiches.empty() && !r.fiches.back().complète) texte += "\"\"\r\n";
    return texte + fiche(nom);
}

// ---- The game's roster

std::string Jeu::LireAncienRegistre() const {
    const std::string ancien =
        P.DossierRegistre() + "/" + AncienSousDossierDuRecueil(DossierNiveaux) + "/Utilisateur.txt";
    try {
        return LireFichierOrdinaire(ancien, {TailleMaxRegistre, AuDelà::Refuser});
    } catch (const ErreurFichier&) {
        // Nothing kept there, or nothing that can be read: a fresh start.
        return {};
    }
}

void Jeu::LireUtilisateur() {
    registreLu_ = false;
    registreIllisible_ = false;
    std::string texte;
    // A roster the game cannot read, or a system that gives it no place to
    // keep one, does not keep the player from playing: he is told once, and
    // a file that could not be read is never written over.
    auto sansRegistre = [this](const std::string& pourquoi) {
        registreIllisible_ = true;
        std::fprintf(stderr, "tovik: %s\n", pourquoi.c_str());
        P.BoîteMessage(pourquoi + "\n\nLa partie commence sans la liste des joueurs : votre "
                                  "progression ne sera pas enregistrée.",
                       TitreJeu, Boutons::OK);
    };
    if (P.DossierRegistre().empty()) {
        sansRegistre("Aucun dossier où garder la liste des joueurs : ni HOME ni XDG_DATA_HOME "
                     "ne donnent de dossier personnel à ce compte.");
    } else {
        try {
            texte = LireFichierOrdinaire(CheminRegistre(), {TailleMaxRegistre, AuDelà::Refuser});
        } catch (const ErreurFichier& e) {
            // A first run has no roster yet: it is an empty one, or, for a
            // folder of levels, the one that earlier versions kept under the
            // folder's whole path, which the next save moves to its place.
            if (e.Quoi() != ErreurFichier::Genre::Introuvable)
                sansRegistre(P.MessagePourLeJoueur(e));
            else if (registreDuRecueil_.empty() && !DossierNiveaux.empty())
                texte = LireAncienRegistre();
        }
    }
    RemplirRegistre(LireRegistre(std::move(texte)));
    registreLu_ = !registreIllisible_;
    // A roster that is read but cannot be written is said now, not when the
    // player leaves: he knows from the start that nothing he wins is kept.
    // A player without a name keeps nothing, and needs no word about it.
    if (!registreLu_ || NomJoueur == NomAnonyme) return;
    try {
        VérifierRéécriture(CheminRegistre());
    } catch (const ErreurFichier& e) {
        Prévenir(e, "La partie commence, mais votre progression ne sera pas enregistrée.", true);
    }
}

// Says why the roster cannot be saved, on stderr and in a box when asked;
// a cause the player was told already is not told again, until a save
// succeeds.
void Jeu::Prévenir(const ErreurFichier& e, const std::string& suite, bool boîte) {
    // Named as the toolkit names its files: a path on the desktop, the
    // browser's storage on the page.
    const std::string message = P.MessagePourLeJoueur(e);
    if (message == causeDite_) return;
    causeDite_ = message;
    std::fprintf(stderr, "tovik: %s %s\n", e.what(), suite.c_str());
    if (boîte) P.BoîteMessage(message + "\n\n" + suite, TitreJeu, Boutons::OK);
}

// The first hundred players go to the slots, the others aside: they are
// looked for all the same, so a player past the hundredth keeps his levels.
void Jeu::RemplirRegistre(const Registre& registre) {
    NbJoueurs = 1;
    JoueursAuDelà.clear();
    for (const FicheRegistre* f : registre.Joueurs()) {
        if (NbJoueurs <= TailleRegistre) {
            NomsJoueurs[NbJoueurs] = f->nom;
            NiveauxJoueurs[NbJoueurs] = f->niveau;
            ++NbJoueurs;
        } else {
            JoueursAuDelà.emplace_back(f->nom, f->niveau);
        }
    }
    // Slots an earlier reading filled would find a player no longer there.
    for (int i = NbJoueurs; i <= TailleRegistre + 1; ++i) {
        NomsJoueurs[i].clear();
        NiveauxJoueurs[i].clear();
    }
}

void Jeu::ChercherJoueur() {
    IndexJoueur = NbJoueurs;
    const std::string& nom = NomJoueur;
    auto trouvé = [this](const std::string& niveau) {
        NiveauMax = NiveauEnregistré(niveau);
        for (Compteur2 = 1; Compteur2 <= NiveauMax; ++Compteur2) V.ActiverMenuNiveau(Compteur2);
    };
    for (Compteur = 1; Compteur < NbJoueurs; ++Compteur) {
        if (MêmeJoueur(nom, NomsJoueurs[Compteur])) {
            IndexJoueur = Compteur;
            trouvé(NiveauxJoueurs[Compteur]);
            return;
        }
    }
    // Past the hundredth, the player takes the slot after the last.
    for (const auto& [autre, niveau] : JoueursAuDelà) {
        if (MêmeJoueur(nom, autre)) {
            NomsJoueurs[IndexJoueur] = autre;
            NiveauxJoueurs[IndexJoueur] = niveau;
            trouvé(niveau);
            return;
        }
    }
}

void Jeu::ÉcrireUtilisateur() {
    // A player without a name is never recorded.
    if (NomJoueur == NomAnonyme) return;
    const std::string nom = NomPropre(NomJoueur);
    if (nom.empty()) return;
    std::string niveau;
    Registre écrit;
    RéécrireSousVerrou(CheminRegistre(), TailleMaxRegistre,
                       [&](const std::optional<std::string>& actuel) {
                           const Registre avant = LireRegistre(actuel.value_or(""));
                           // A player's record never goes down: another game under the same
                           // name may have saved a higher level since this one read the
                           // file, or the player raised it by hand.
                           std::int16_t n = NiveauMax;
                           if (const FicheRegistre* f = avant.Trouver(nom))
                               n = std::max(n, NiveauEnregistré(f->niveau));
                           niveau = std::to_string(n);
                           écrit = LireRegistre(AvecJoueur(avant, nom, niveau));
                           return écrit.texte;
                       });
    // The slots now show the file as saved, other games' records included.
    RemplirRegistre(écrit);
    IndexJoueur = NbJoueurs;
    for (int i = 1; i < NbJoueurs; ++i)
        if (MêmeJoueur(NomsJoueurs[i], nom)) {
            IndexJoueur = static_cast<std::int16_t>(i);
            return;
        }
    NomsJoueurs[IndexJoueur] = nom;
    NiveauxJoueurs[IndexJoueur] = niveau;
}

// Saves the roster; a failed save is told to the player and the old file
// stays as it was. Before the roster is read there is nothing to save, and
// a roster that could not be read is left alone.
void Jeu::SauverRegistre(bool prévenir) {
    // A player without a name keeps nothing, and needs no word about it.
    if (!registreLu_ || NomJoueur == NomAnonyme) return;
    try {
        ÉcrireUtilisateur();
        causeDite_.clear();
    } catch (const ErreurFichier& e) {
        Prévenir(e, "Votre progression n'a pas été enregistrée.", prévenir);
    }
}

} // namespace tovik
