// The lost level, proved from the board.
//
// The proof rests on one set of cells, the fixed ones, and on one argument:
// take the fixed cells as they are, and work out everything the rest of the
// board could ever do (where Tovik could walk, where each object could be
// pushed or fall, where a Sektor could go, which cells a blast could reach,
// all of it generously: any cell that is not fixed may some day be empty).
// If, in that generous world, no fixed cell can change, then none ever
// will: the first one to change would need something that world already
// ruled out. The set starts with every cell that holds something and loses,
// round after round, each cell that this world could change, until none is
// left to lose. Only then are the balls followed to Raine.
//
// The proof is about the ways to win, not every way to play: where every
// ball left is needed, a ball blown up is a level lost, so the generous
// world never lets a ball crush an enemy or set off a bomb under it.
//
// The same holds for a ball where it stands: until it first moves, no
// blast may reach its cell. So a second, narrower world keeps the ball in
// place and leaves out every blast that would take it: those centred next
// to it, and those that reach a Kabal next to it (a Kabal never moves, so
// it is still there, and its own blast takes the ball). If in that world
// the ball can never make its first move, it never will: a ball pushed
// against a Kabal, whose blast alone could free it, is lost at once, not
// when the rock comes down. (A blast is taken to finish within its world
// step, as the searches play it: no push slips out of its flash.)
#include "engine/impasse.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace tovik {

std::string Impasse::Raison() const {
    switch (cause) {
    case Cause::BouleBloquée:
        return "Cette boule ne peut plus rejoindre Raine";
    case Cause::BoulesManquantes:
        return "Il ne reste plus assez de boules pour Raine";
    case Cause::RaineDétruite:
        return "Raine a été détruite";
    case Cause::RaineHorsDAtteinte:
        return "Tovik ne peut plus atteindre Raine";
    }
    return {};
}

namespace {

// The board as a set of cells, one bit a cell in reading order: the floods
// below move whole sets a step at a time.
constexpr std::size_t NbCases = static_cast<std::size_t>(NbLignes * NbColonnes);

class Cases {
  public:
    constexpr bool operator[](std::size_t i) const { return (m_[i / 64] >> (i % 64)) & 1u; }
    constexpr void set(std::size_t i) { m_[i / 64] |= std::uint64_t{1} << (i % 64); }
    constexpr void reset(std::size_t i) { m_[i / 64] &= ~(std::uint64_t{1} << (i % 64)); }
    constexpr bool any() const { return (m_[0] | m_[1] | m_[2] | m_[3]) != 0; }
    constexpr bool operator==(const Cases&) const = default;

    constexpr Cases operator~() const { return Cases{~m_[0], ~m_[1], ~m_[2], ~m_[3] & Haut}; }
    friend constexpr Cases operator&(const Cases& a, const Cases& b) {
        return {a.m_[0] & b.m_[0], a.m_[1] & b.m_[1], a.m_[2] & b.m_[2], a.m_[3] & b.m_[3]};
    }
    friend constexpr Cases operator|(const Cases& a, const Cases& b) {
        return {a.m_[0] | b.m_[0], a.m_[1] | b.m_[1], a.m_[2] | b.m_[2], a.m_[3] | b.m_[3]};
    }
    constexpr Cases& operator&=(const Cases& b) { return *this = *this & b; }
    constexpr Cases& operator|=(const Cases& b) { return *this = *this | b; }

    // Every cell k further on in reading order, or k back; what would
    // leave the board is lost.
    template <int k> constexpr Cases Avancées() const {
        return {m_[0] << k, m_[1] << k | m_[0] >> (64 - k), m_[2] << k | m_[1] >> (64 - k),
                (m_[3] << k | m_[2] >> (64 - k)) & Haut};
    }
    template <int k> constexpr Cases Reculées() const {
        return {m_[0] >> k | m_[1] << (64 - k), m_[1] >> k | m_[2] << (64 - k),
                m_[2] >> k | m_[3] << (64 - k), m_[3] >> k};
    }

    constexpr Cases() = default;

  private:
    constexpr Cases(std::uint64_t a, std::uint64_t b, std::uint64_t c, std::uint64_t d)
        : m_{a, b, c, d} {}
    static constexpr std::uint64_t Haut = (std::uint64_t{1} << (NbCases - 192)) - 1;
    std::array<std::uint64_t, 4> m_{};
};
static_assert(NbCases > 192 && NbCases <= 256, "the board fits four words");

struct Position {
    int l, c;
};

bool Dedans(int l, int c) { return l >= 1 && l <= NbLignes && c >= 1 && c <= NbColonnes; }
constexpr std::size_t I(int l, int c) { return Cliché::Indice(l, c); }

constexpr Cases Colonne(int c) {
    Cases m;
    for (int l = 1; l <= NbLignes; ++l) m.set(I(l, c));
    return m;
}
constexpr Cases Rangée(int l) {
    Cases m;
    for (int c = 1; c <= NbColonnes; ++c) m.set(I(l, c));
    return m;
}
constexpr Cases HorsPremièreColonne = ~Colonne(1);
constexpr Cases HorsDernièreColonne = ~Colonne(NbColonnes);
constexpr Cases DernièreLigne = Rangée(NbLignes);

// Each cell of x moved one cell over; what would leave the board is lost.
Cases VersLaDroite(const Cases& x) { return x.Avancées<1>() & HorsPremièreColonne; }
Cases VersLaGauche(const Cases& x) { return x.Reculées<1>() & HorsDernièreColonne; }
Cases VersLeBas(const Cases& x) { return x.Avancées<NbColonnes>(); }
Cases VersLeHaut(const Cases& x) { return x.Reculées<NbColonnes>(); }

Cases Voisines(const Cases& x) {
    return VersLaDroite(x) | VersLaGauche(x) | VersLeBas(x) | VersLeHaut(x);
}

// Cells reached from every cell of départs through the cells of libres, a
// step at a time, side by side.
Cases Inonder(Cases vu, const Cases& libres) {
    for (;;) {
        const Cases suite = vu | (Voisines(vu) & libres);
        if (suite == vu) return vu;
        vu = suite;
    }
}

// What holds something that could stay there for ever. Empty cells, Tovik
// and the Sektors move or let things through: never fixed.
bool PeutÊtreFixe(int code) {
    switch (code) {
    case CodeMetal:
    case CodeSerrure:
    case CodeBrique:
    case CodeRaine:
    case CodeTerre:
    case CodeKabal:
    case CodeBombe:
    case CodeRoche:
    case CodeBoule:
    case CodeCle:
        return true;
    default:
        return false;
    }
}

// What is there now and never comes back once gone: it fills its cell
// until then.
bool Immuable(int code) {
    return code == CodeMetal || code == CodeBrique || code == CodeTerre || code == CodeRaine ||
           code == CodeSerrure || code == CodeKabal;
}

bool Proches(int l1, int c1, int l2, int c2) {
    return l1 - l2 <= 1 && l2 - l1 <= 1 && c1 - c2 <= 1 && c2 - c1 <= 1;
}

class Analyse {
  public:
    // The proof is about the ways to win: where every ball is needed, a
    // way that blows a ball up leads nowhere, and is not followed.
    // With a ball held in place (gardée): the world in which it has not
    // moved yet, where no blast may reach it.
    explicit Analyse(const Cliché& p, std::optional<Position> gardée = std::nullopt)
        : p_(p), gardée_(gardée) {
        int boules = 0;
        for (int l = 1; l <= NbLignes; ++l)
            for (int c = 1; c <= NbColonnes; ++c) {
                const std::size_t i = I(l, c);
                const int code = p.Case(l, c);
                if (PeutÊtreFixe(code)) fixe_.set(i);
                if (code == CodeJoueur) tovik_.set(i);
                if (code == CodeSektor) sektors_.set(i);
                if (Immuable(code)) immuables_.set(i);
                if (code == CodeBombe || code == CodeKabal) explosifs_.set(i);
                if (Fatal(l, c)) fatales_.set(i);
                if (code == CodeBoule) ++boules;
            }
        boulesEnTrop_ = boules > p.boules;
    }

    bool BoulesEnTrop() const { return boulesEnTrop_; }
    bool Soufflée(int l, int c) const { return Dedans(l, c) && souffle_[I(l, c)]; }

    bool TovikPrésent() const { return tovik_.any(); }

    void Résoudre() {
        for (;;) {
            Monde();
            if (!Réduire()) return;
        }
    }

    bool Fixe(int l, int c) const { return !Dedans(l, c) || fixe_[I(l, c)]; }
    bool AccessibleÀTovik(int l, int c) const { return Dedans(l, c) && tovikVa_[I(l, c)]; }

    // Every cell the ball, bomb or rock now in (l, c) could ever stand
    // on, worked out with the other objects (Monde).
    const Cases& Parcours(int l, int c) const {
        for (const Mobile& m : mobiles_)
            if (m.x.l == l && m.x.c == c) return m.va;
        return vide_;
    }

    // Whether the ball held in place can ever make its first move: fall,
    // be pushed, or be swallowed where it stands.
    bool GardéePeutBouger() const {
        const int l = gardée_->l, c = gardée_->c;
        if (Dedans(l + 1, c) && p_.Case(l + 1, c) == CodeRaine) return true;
        if (!Fixe(l + 1, c)) return true;
        if (AccessibleÀTovik(l, c - 1) && !Fixe(l, c + 1)) return true;
        if (AccessibleÀTovik(l, c + 1) && !Fixe(l, c - 1)) return true;
        return AccessibleÀTovik(l + 1, c) && !Fixe(l - 1, c);
    }

    // Whether the ball in (l, c) can reach a cell of cible, Tovik's ways
    // worked out around it: he never walks through the cell the ball
    // stands in, so a ball that closes the only way to the side it must be
    // pushed from stays where it is. Where the ball may stand, the cells
    // Tovik may then stand in, gathered over every way it got there.
    bool Rejoint(int l, int c, const Cases& cible) const {
        std::vector<Cases> tovikVu(NbCases);
        Cases connue;
        std::vector<Position> àVoir;
        auto arriver = [&](Position b, const Cases& départs) {
            const std::size_t ib = I(b.l, b.c);
            Cases sauf;
            sauf.set(ib);
            const Cases t = Inondation(départs, sauf);
            Cases& vu = tovikVu[ib];
            const bool nouveau = !connue[ib] || (t & ~vu).any();
            vu |= t;
            connue.set(ib);
            if (nouveau) àVoir.push_back(b);
        };
        arriver({l, c}, tovik_);
        while (!àVoir.empty()) {
            const Position b = àVoir.back();
            àVoir.pop_back();
            if (cible[I(b.l, b.c)]) return true;
            const Cases t = tovikVu[I(b.l, b.c)];
            auto là = [&](int l2, int c2) { return Dedans(l2, c2) && t[I(l2, c2)]; };
            auto libre = [&](int l2, int c2) { return Dedans(l2, c2) && !Fixe(l2, c2); };
            Cases ici;
            ici.set(I(b.l, b.c));
            if (libre(b.l + 1, b.c)) {
                // It falls: Tovik is where he was, and its cell is free.
                Cases avec = t;
                avec.set(I(b.l, b.c));
                arriver({b.l + 1, b.c}, avec);
            }
            // Pushed, Tovik steps into the cell it leaves.
            if (là(b.l, b.c - 1) && libre(b.l, b.c + 1)) arriver({b.l, b.c + 1}, ici);
            if (là(b.l, b.c + 1) && libre(b.l, b.c - 1)) arriver({b.l, b.c - 1}, ici);
            if (là(b.l + 1, b.c) && libre(b.l - 1, b.c)) arriver({b.l - 1, b.c}, ici);
        }
        return false;
    }

  private:
    // A blast centred on (l, c) would take the ball held in place: it
    // reaches the ball's cell, or a Kabal next to the ball, which then
    // blows up beside it.
    bool Fatal(int l, int c) const {
        if (!gardée_) return false;
        const int gl = gardée_->l, gc = gardée_->c;
        if (Proches(l, c, gl, gc)) return true;
        for (int kl = gl - 1; kl <= gl + 1; ++kl)
            for (int kc = gc - 1; kc <= gc + 1; ++kc)
                if (Dedans(kl, kc) && p_.Case(kl, kc) == CodeKabal && Proches(l, c, kl, kc))
                    return true;
        return false;
    }

    // Cells reached from every cell of départs through cells that are not
    // fixed, a step at a time, never through the cells of sauf: where
    // Tovik may walk, where a Sektor may go.
    Cases Inondation(const Cases& départs, const Cases& sauf = {}) const {
        return Inonder(départs & ~sauf, ~fixe_ & ~sauf);
    }

    // The generous world around the fixed cells: where Tovik and the
    // Sektors may go, where the objects may go, which cells a blast may
    // reach.
    void Monde() {
        tovikVa_ = Inondation(tovik_);
        sektorVa_ = Inondation(sektors_);

        Mobiles();
        // Where a bomb may be, and where a rock, ball or key may rest on
        // something.
        Cases bombe, écraseur, surBombe;
        for (const Mobile& m : mobiles_) {
            if (m.code == CodeBombe) bombe |= m.va;
            // Without a ball to spare, a ball that crushes an enemy or
            // sets off a bomb under it is blown up with it, and the
            // level with it: no win lies that way, so it is left out.
            const bool sacrifiable = m.code != CodeBoule || boulesEnTrop_;
            if ((m.code == CodeRoche || m.code == CodeBoule) && sacrifiable) écraseur |= m.va;
            if (m.code != CodeBombe && sacrifiable) surBombe |= m.va;
        }

        // The centres of the blasts to come: wherever a bomb that can move
        // may be; wherever a Sektor may go and a rock or ball may come to
        // rest on it (a Sektor also goes off in another blast, below); a
        // bomb that cannot move where it is, if it is armed or something
        // may rest on it; a Kabal on which a rock or ball may rest. Then
        // every bomb, Kabal and place of a Sektor inside those blasts, in a
        // chain.
        const Cases sousÉcraseur = VersLeBas(écraseur), sousPosé = VersLeBas(surBombe);
        Cases centre = (sektorVa_ & sousÉcraseur) | (bombe & ~fixe_);
        for (int l = 1; l <= NbLignes; ++l)
            for (int c = 1; c <= NbColonnes; ++c) {
                const std::size_t i = I(l, c);
                const int code = p_.Case(l, c);
                if (code == CodeBombe && fixe_[i] && (p_.Armée(l, c) || sousPosé[i])) centre.set(i);
                if (code == CodeKabal && sousÉcraseur[i]) centre.set(i);
            }
        centre &= ~fatales_;
        const Cases explose = (explosifs_ | sektorVa_) & ~fatales_;
        for (;;) {
            souffle_ = Souffle(centre);
            const Cases suite = centre | (souffle_ & explose);
            if (suite == centre) return;
            centre = suite;
        }
    }

    // The ways of the bombs, rocks, balls and keys: a key only falls (Tovik
    // takes it, never pushes it); the others fall, and are pushed. A push
    // sideways needs the object to rest on something: below it, a cell that
    // something may fill at that moment (what cannot move away, what is
    // there now and never comes back once gone, another object, a Sektor;
    // never Tovik, who stands beside it to push). The ways are first worked
    // out without that need, then again with what the first ways allow,
    // twice: each round only takes away ways that none could use.
    void Mobiles() {
        mobiles_.clear();
        cléPrise_ = false;
        for (int l = 1; l <= NbLignes; ++l)
            for (int c = 1; c <= NbColonnes; ++c) {
                const int code = p_.Case(l, c);
                if (code != CodeBombe && code != CodeRoche && code != CodeBoule && code != CodeCle)
                    continue;
                Mobile m{{l, c}, code, {}};
                if (Fixe(l, c)) {
                    m.va.set(I(l, c));
                } else if (code == CodeCle) {
                    for (int l2 = l; l2 <= NbLignes && (l2 == l || !Fixe(l2, c)); ++l2) {
                        m.va.set(I(l2, c));
                        if (tovikVa_[I(l2, c)]) cléPrise_ = true;
                    }
                } else {
                    m.va = ParcoursDObjet(l, c, ~Cases{});
                }
                mobiles_.push_back(m);
            }
        for (int tour = 0; tour < 2; ++tour) {
            // The cells one object may stand on, and those two may.
            Cases unObjet, deuxObjets;
            for (const Mobile& m : mobiles_) {
                deuxObjets |= unObjet & m.va;
                unObjet |= m.va;
            }
            std::vector<Cases> nouveaux;
            for (const Mobile& m : mobiles_) {
                if (Fixe(m.x.l, m.x.c) || m.code == CodeCle) {
                    nouveaux.push_back(m.va);
                    continue;
                }
                // Another object than this one may stand there.
                const Cases autres = (deuxObjets & m.va) | (unObjet & ~m.va);
                const Cases pleines = immuables_ | sektorVa_ | autres;
                nouveaux.push_back(
                    ParcoursDObjet(m.x.l, m.x.c, VersLeHaut(pleines) | DernièreLigne));
            }
            for (std::size_t k = 0; k < mobiles_.size(); ++k) mobiles_[k].va = nouveaux[k];
        }
    }

    // Every cell an object now in (l, c) could ever stand on: it falls into
    // a cell below, is pushed sideways by Tovik standing on the other side
    // when it rests there on something (posé), or up by Tovik standing
    // below; it only ever enters a cell that is not fixed.
    Cases ParcoursDObjet(int l, int c, const Cases& posé) const {
        const Cases libre = ~fixe_;
        const Cases poussableVersLaDroite = posé & VersLaDroite(tovikVa_);
        const Cases poussableVersLaGauche = posé & VersLaGauche(tovikVa_);
        const Cases poussableVersLeHaut = VersLeHaut(tovikVa_);
        Cases vu;
        vu.set(I(l, c));
        for (;;) {
            const Cases suite = vu | ((VersLeBas(vu) | VersLaDroite(vu & poussableVersLaDroite) |
                                       VersLaGauche(vu & poussableVersLaGauche) |
                                       VersLeHaut(vu & poussableVersLeHaut)) &
                                      libre);
            if (suite == vu) return vu;
            vu = suite;
        }
    }

    // The 3 x 3 blocks around the centres.
    static Cases Souffle(const Cases& centre) {
        const Cases rangée = centre | VersLaDroite(centre) | VersLaGauche(centre);
        return rangée | VersLeBas(rangée) | VersLeHaut(rangée);
    }

    // Whether the generous world can change the fixed cell (l, c).
    bool PeutChanger(int l, int c) const {
        const int code = p_.Case(l, c);
        const bool soufflée = souffle_[I(l, c)];
        const bool touchéeParTovik = AccessibleÀTovik(l - 1, c) || AccessibleÀTovik(l + 1, c) ||
                                     AccessibleÀTovik(l, c - 1) || AccessibleÀTovik(l, c + 1);
        switch (code) {
        case CodeMetal:
            return false;
        case CodeSerrure: // blasts leave locks; only a key taken opens them
            return cléPrise_;
        case CodeBrique:
        case CodeRaine:
        case CodeKabal:
            return soufflée;
        case CodeTerre:
            return soufflée || touchéeParTovik;
        case CodeCle:
            return soufflée || touchéeParTovik || !Fixe(l + 1, c);
        default:
            break;
        }
        // A bomb, rock or ball.
        if (soufflée || !Fixe(l + 1, c)) return true;
        if (AccessibleÀTovik(l, c - 1) && !Fixe(l, c + 1)) return true;
        if (AccessibleÀTovik(l, c + 1) && !Fixe(l, c - 1)) return true;
        if (AccessibleÀTovik(l + 1, c) && !Fixe(l - 1, c)) return true;
        if (code == CodeBombe) return p_.Armée(l, c);
        // A rock or ball on an enemy crushes it; a ball on Raine is swallowed.
        const int dessous = Dedans(l + 1, c) ? int{p_.Case(l + 1, c)} : int{CodeMetal};
        if (dessous == CodeKabal || (Dedans(l + 1, c) && sektorVa_[I(l + 1, c)])) return true;
        return code == CodeBoule && dessous == CodeRaine;
    }

    // Takes out of the fixed cells those the world can change; false once
    // none is left to take out.
    bool Réduire() {
        std::vector<std::size_t> changent;
        for (int l = 1; l <= NbLignes; ++l)
            for (int c = 1; c <= NbColonnes; ++c) {
                // The ball held in place stays where it is.
                if (gardée_ && gardée_->l == l && gardée_->c == c) continue;
                if (fixe_[I(l, c)] && PeutChanger(l, c)) changent.push_back(I(l, c));
            }
        for (std::size_t i : changent) fixe_.reset(i);
        return !changent.empty();
    }

    struct Mobile {
        Position x;
        int code;
        Cases va; // the cells it may stand on
    };

    const Cliché& p_;
    std::optional<Position> gardée_;
    Cases fixe_;
    std::vector<Mobile> mobiles_;
    const Cases vide_;
    Cases tovikVa_, sektorVa_, souffle_;
    // Where Tovik and the Sektors are, what never comes back once gone,
    // the bombs and Kabals, and the centres of the blasts that would take
    // the ball held in place.
    Cases tovik_, sektors_, immuables_, explosifs_, fatales_;
    bool cléPrise_ = false;
    bool boulesEnTrop_ = false; // a ball may be lost and the level still won
};

// Whether some blast of the generous world reaches the ball in (l, c) or
// a Kabal next to it: only then can the world that keeps the ball in place
// differ from it.
bool MenacéeSurPlace(const Analyse& a, const Cliché& p, int l, int c) {
    for (int kl = l - 1; kl <= l + 1; ++kl)
        for (int kc = c - 1; kc <= c + 1; ++kc) {
            if (!a.Soufflée(kl, kc)) continue;
            if ((kl == l && kc == c) || p.Case(kl, kc) == CodeKabal) return true;
        }
    return false;
}

} // namespace

Cliché CléDImpasse(const Cliché& plateau) {
    // The open space, and each Sektor's part of it: the analysis starts the
    // Sektors' flood there, and only ever opens more of the board.
    Cases ouvertes, sektors;
    for (int l = 1; l <= NbLignes; ++l)
        for (int c = 1; c <= NbColonnes; ++c) {
            const int code = plateau.Case(l, c);
            if (!PeutÊtreFixe(code)) ouvertes.set(I(l, c));
            if (code == CodeSektor) sektors.set(I(l, c));
        }
    Cliché clé = plateau;
    clé.chute = false; // the memory of the last fall tells the check nothing
    for (int l = 1; l <= NbLignes; ++l)
        for (int c = 1; c <= NbColonnes; ++c)
            if (sektors[I(l, c)]) clé.Poser(l, c, CodeVide);
    // One Sektor for each part, on the part's first empty cell.
    Cases vues;
    for (int l = 1; l <= NbLignes; ++l)
        for (int c = 1; c <= NbColonnes; ++c) {
            if (!sektors[I(l, c)] || vues[I(l, c)]) continue;
            Cases départ;
            départ.set(I(l, c));
            const Cases partie = Inonder(départ, ouvertes);
            vues |= partie;
            for (std::size_t i = 0; i < NbCases; ++i)
                if (partie[i] && clé.cases[i] == CodeVide) {
                    clé.cases[i] = CodeSektor;
                    break;
                }
        }
    return clé;
}

std::optional<Impasse> ChercherImpasse(const Cliché& plateau) {
    Analyse a(plateau);
    // Tovik caught by a blast: the death is told otherwise.
    if (!a.TovikPrésent()) return std::nullopt;
    a.Résoudre();

    // The cells a ball is swallowed from: above a Raine, and not fixed.
    std::vector<Position> raines;
    Cases cible{};
    for (int l = 1; l <= NbLignes; ++l)
        for (int c = 1; c <= NbColonnes; ++c) {
            if (plateau.Case(l, c) != CodeRaine) continue;
            raines.push_back({l, c});
            if (l > 1 && !a.Fixe(l - 1, c)) cible.set(I(l - 1, c));
        }
    if (raines.empty()) return Impasse{Impasse::Cause::RaineDétruite, 0, 0};

    int bonnes = 0;
    std::optional<Position> bloquée;
    for (int l = 1; l <= NbLignes; ++l)
        for (int c = 1; c <= NbColonnes; ++c) {
            if (plateau.Case(l, c) != CodeBoule) continue;
            bool rejoint = false;
            if (!a.Fixe(l, c)) rejoint = (a.Parcours(l, c) & cible).any();
            if (rejoint) rejoint = a.Rejoint(l, c, cible);
            if (rejoint && !a.BoulesEnTrop() && MenacéeSurPlace(a, plateau, l, c)) {
                // A blast could reach it where it stands: can it move
                // before any does?
                Analyse gardée(plateau, Position{l, c});
                gardée.Résoudre();
                rejoint = gardée.GardéePeutBouger();
            }
            if (rejoint)
                ++bonnes;
            else if (!bloquée)
                bloquée = Position{l, c};
        }
    if (bonnes < plateau.boules) {
        if (bloquée) return Impasse{Impasse::Cause::BouleBloquée, bloquée->l, bloquée->c};
        return Impasse{Impasse::Cause::BoulesManquantes, raines.front().l, raines.front().c};
    }

    // The win: Tovik on the cell above Raine once every ball is in.
    for (const Position& r : raines)
        if (a.AccessibleÀTovik(r.l - 1, r.c)) return std::nullopt;
    return Impasse{Impasse::Cause::RaineHorsDAtteinte, raines.front().l, raines.front().c};
}

} // namespace tovik
