#include "levels/recherche.h"

#include "levels/simulateur.h"

#include <array>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace tovik {
namespace {

bool Tombe(std::int8_t code) {
    return code == CodeBombe || code == CodeRoche || code == CodeBoule || code == CodeCle;
}

// A board the search has reached: the board between two steps, and the keys
// pressed since the last world step.
struct État {
    Cliché plateau;
    std::uint8_t touches = 0;

    bool MêmePlateau(const État& o) const { return plateau == o.plateau; }
    // Whether the dirt of cell i may change what happens: it holds up a
    // bomb, rock, ball or key, or (with rangée) lies on the way of one pushed
    // along its row.
    bool Compte(std::size_t i, bool rangée) const {
        const auto& cases = plateau.cases;
        if (i >= NbColonnes && Tombe(cases[i - NbColonnes])) return true;
        if (!rangée) return false;
        const std::size_t l = i / NbColonnes, c = i % NbColonnes;
        for (std::size_t k = 0; k < NbColonnes; ++k) {
            const std::int8_t o = cases[l * NbColonnes + k];
            const std::size_t d = k > c ? k - c : c - k;
            if (d <= 4 && (o == CodeBombe || o == CodeRoche || o == CodeBoule)) return true;
        }
        return false;
    }
    // With lâche, dug and undug cells look alike, but for the dirt that
    // Compte keeps: far fewer boards to search, at the price of missing a
    // win that needs some other dirt kept (a shield from a Sektor).
    std::uint64_t Empreinte(bool lâche, bool rangée) const {
        std::uint64_t h = 1469598103934665603ull;
        auto mêler = [&h](const void* p, std::size_t n) {
            const auto* o = static_cast<const unsigned char*>(p);
            for (std::size_t i = 0; i < n; ++i) h = (h ^ o[i]) * 1099511628211ull;
        };
        const auto& cases = plateau.cases;
        if (lâche) {
            for (std::size_t i = 0; i < cases.size(); ++i) {
                std::int8_t vu = cases[i];
                if (vu == CodeTerre && !Compte(i, rangée)) vu = CodeVide;
                mêler(&vu, 1);
            }
        } else {
            mêler(cases.data(), cases.size());
        }
        mêler(plateau.armées.data(), plateau.armées.size());
        mêler(&plateau.boules, sizeof plateau.boules);
        mêler(&plateau.chute, sizeof plateau.chute);
        mêler(&touches, sizeof touches);
        return h;
    }
};

État Lire(const Jeu& j) { return {j.Prendre()}; }

// Puts a board back on the game, which draws it afresh, ready for the next
// step.
void Poser(Jeu& j, const État& e) {
    j.Restaurer(e.plateau);
    j.MortExplosion = false;
    j.MinMouvement->SetEnabled(true);
    j.MinMechant->SetEnabled(true);
}

struct Noeud {
    État état;
    std::int32_t parent;
    std::uint16_t profondeur;
    char pas;
};

} // namespace

namespace {
RésultatRecherche ChercherAvec(Simulateur& simulateur, const OptionsRecherche& o,
                               const std::atomic<bool>* annuler,
                               const std::function<void(const ProgrèsRecherche&)>& progrès);
} // namespace

int PasDuMonde(const std::string& script) {
    int n = 0;
    for (char c : script) n += c == '.';
    return n;
}

RésultatRecherche Chercher(const std::string& fichierNiveau, const OptionsRecherche& o,
                           const std::atomic<bool>* annuler,
                           const std::function<void(const ProgrèsRecherche&)>& progrès) {
    VérifierScript(o.départ);
    return ChercherAvec(*Simulateur::DepuisFichier(fichierNiveau, true), o, annuler, progrès);
}

RésultatRecherche ChercherDansLeTexte(const std::string& texteNiveau, const std::string& nom,
                                      const OptionsRecherche& o, const std::atomic<bool>* annuler,
                                      const std::function<void(const ProgrèsRecherche&)>& progrès) {
    VérifierScript(o.départ);
    return ChercherAvec(*Simulateur::DepuisTexte(texteNiveau, nom, true), o, annuler, progrès);
}

namespace {
RésultatRecherche ChercherAvec(Simulateur& simulateur, const OptionsRecherche& o,
                               const std::atomic<bool>* annuler,
                               const std::function<void(const ProgrèsRecherche&)>& progrès) {
    using Issue = RésultatRecherche::Issue;
    Jeu& j = simulateur.LeJeu();
    bool gagné = false, mort = false;
    // The level is played alone: its win stops the world on the won board.
    j.surVictoire = [&gagné] { gagné = true; };
    // The search plays every board as it is, lost or not: its own answer
    // is what proves the lost-level check right.
    j.vérifierImpasses = false;
    simulateur.LaPlateforme().répondre = [&mort](const PlateformeVirtuelle::Message&) {
        mort = true;
        return Réponse::Oui;
    };
    auto jouer = [&](char pas) { JouerPas(j, pas); };
    RésultatRecherche r;
    for (char pas : o.départ) {
        if (std::isspace(static_cast<unsigned char>(pas))) continue;
        jouer(pas);
        if (gagné || mort) {
            r.issue = gagné ? Issue::DépartGagne : Issue::DépartMeurt;
            return r;
        }
    }

    std::vector<Noeud> noeuds;
    std::unordered_set<std::uint64_t> vus;
    noeuds.push_back({Lire(j), -1, 0, 0});
    vus.insert(noeuds[0].état.Empreinte(o.lâche, o.rangée));
    const char pas[] = {'.', 'G', 'H', 'D', 'B'};
    using Horloge = std::chrono::steady_clock;
    const auto fin = Horloge::now() + o.duréeMax;
    auto limite = [&](bool tempsÉcoulé) {
        r.issue = Issue::Limite;
        r.plateaux = static_cast<long>(noeuds.size());
        r.tempsÉcoulé = tempsÉcoulé;
        return r;
    };
    for (std::size_t n = 0; n < noeuds.size(); ++n) {
        r.profondeur = noeuds[n].profondeur;
        r.plateaux = static_cast<long>(noeuds.size());
        if (annuler && annuler->load(std::memory_order_relaxed)) {
            r.issue = Issue::Annulé;
            return r;
        }
        if (progrès && n % 2048 == 0) progrès({r.plateaux, r.profondeur});
        if (o.duréeMax.count() > 0 && n % 256 == 0 && Horloge::now() >= fin) return limite(true);
        for (char p : pas) {
            const État avant = noeuds[n].état;
            if (p != '.' && avant.touches >= o.maxTouches) continue;
            Poser(j, avant);
            gagné = mort = false;
            jouer(p);
            if (mort) continue;
            if (gagné) {
                std::string script(1, p);
                for (std::int32_t k = static_cast<std::int32_t>(n); noeuds[k].parent >= 0;
                     k = noeuds[k].parent)
                    script.insert(script.begin(), noeuds[k].pas);
                r.issue = Issue::Gagné;
                r.script = script;
                r.plateaux = static_cast<long>(noeuds.size());
                r.profondeur = static_cast<int>(script.size());
                return r;
            }
            État après = Lire(j);
            if (p != '.' && après.MêmePlateau(avant)) continue; // a key that did nothing
            après.touches = p == '.' ? 0 : static_cast<std::uint8_t>(avant.touches + 1);
            if (!vus.insert(après.Empreinte(o.lâche, o.rangée)).second) continue;
            // One board past the limit is never kept: "within N boards"
            // means N.
            if (static_cast<long>(noeuds.size()) >= o.maxÉtats) return limite(false);
            noeuds.push_back({après, static_cast<std::int32_t>(n),
                              static_cast<std::uint16_t>(noeuds[n].profondeur + 1), p});
        }
    }
    r.issue = Issue::Épuisé;
    r.plateaux = static_cast<long>(noeuds.size());
    return r;
}

} // namespace

} // namespace tovik
