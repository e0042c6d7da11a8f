/*
 * Turns drawing gestures into cells or cell writes: straight lines, rectangles, flood fills, copy
 * and paste, erasing, and the cells a checker warning points at. Cells count from 1, as the loops
 * from 1 to NbLignes and NbColonnes show, and Plan::Dedans screens cells off the board. Every
 * function only reads the plan and returns vectors; the caller applies the Pose lists. Copier
 * keeps the on-board part of a zone, and Collage and ZoneDuCollage lay it back from a corner,
 * dropping what falls off the board.
 */
#include "editor/formes.h"

#include <cstdlib>
#include <deque>

namespace tovik {

// Both ends are included and a step may move row and column together: from (1,1) to (3,2) the walk
// gives (1,1), (2,1), (3,2).
std::vector<Cellule> Segment(Cellule a, Cellule b) {
    // Bresenham's walk: at each step the cell nearest to the true line.
    std::vector<Cellule> r;
    const int dl = std::abs(b.ligne - a.ligne), dc = std::abs(b.colonne - a.colonne);
    const int pl = a.ligne < b.ligne ? 1 : -1, pc = a.colonne < b.colonne ? 1 : -1;
    int erreur = dc - dl;
    Cellule c = a;
    for (;;) {
        r.push_back(c);
        if (c == b) break;
        const int e2 = 2 * erreur;
        if (e2 > -dl) {
            erreur -= dl;
            c.colonne += pc;
        }
        if (e2 < dc) {
            erreur += dc;
            c.ligne += pl;
        }
    }
    return r;
}

// Without plein only the border is kept; a zone one row high gives each of its cells once.
std::vector<Cellule> Rectangle(Cellule a, Cellule b, bool plein) {
    const Zone z{a, b};
    std::vector<Cellule> r;
    for (int l = z.Haut(); l <= z.Bas(); ++l)
        for (int c = z.Gauche(); c <= z.Droite(); ++c)
            if (plein || l == z.Haut() || l == z.Bas() || c == z.Gauche() || c == z.Droite())
                r.push_back({l, c});
    return r;
}

// A breadth-first fill of the cells sharing the start cell's code, edge to edge; a start off the
// board gives an empty list.
std::vector<Cellule> Remplissage(const Plan& plan, Cellule départ) {
    std::vector<Cellule> r;
    if (!Plan::Dedans(départ.ligne, départ.colonne)) return r;
    const std::int16_t code = plan.Case(départ.ligne, départ.colonne);
    bool vu[NbLignes + 2][NbColonnes + 2] = {};
    std::deque<Cellule> àVoir{départ};
    // Cells are marked when queued, not when taken, so each is queued and returned once.
    vu[départ.ligne][départ.colonne] = true;
    while (!àVoir.empty()) {
        const Cellule c = àVoir.front();
        àVoir.pop_front();
        r.push_back(c);
        for (const auto& [dl, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
            const Cellule v{c.ligne + dl, c.colonne + dc};
            if (!Plan::Dedans(v.ligne, v.colonne) || vu[v.ligne][v.colonne] ||
                plan.Case(v.ligne, v.colonne) != code)
                continue;
            vu[v.ligne][v.colonne] = true;
            àVoir.push_back(v);
        }
    }
    return r;
}

Morceau Copier(const Plan& plan, const Zone& zone) {
    Morceau m;
    for (int l = zone.Haut(); l <= zone.Bas(); ++l)
        for (int c = zone.Gauche(); c <= zone.Droite(); ++c)
            if (Plan::Dedans(l, c)) m.codes.push_back(plan.Case(l, c));
    // A zone wholly off the board returns no codes and leaves the sizes as Morceau starts them.
    if (m.codes.empty()) return m;
    // Sizes are clipped to the board so they match the codes kept: rows 0 to 3 give min(3,
    // NbLignes) − max(0, 1) + 1 = 3.
    m.lignes = std::min(zone.Bas(), NbLignes) - std::max(zone.Haut(), 1) + 1;
    m.colonnes = std::min(zone.Droite(), NbColonnes) - std::max(zone.Gauche(), 1) + 1;
    return m;
}

std::vector<Pose> Collage(const Morceau& morceau, Cellule coin) {
    std::vector<Pose> r;
    for (int l = 0; l < morceau.lignes; ++l)
        for (int c = 0; c < morceau.colonnes; ++c) {
            const Cellule où{coin.ligne + l, coin.colonne + c};
            if (Plan::Dedans(où.ligne, où.colonne)) r.push_back({où, morceau.Code(l, c)});
        }
    return r;
}

// The far corner is clipped to the board, so the zone covers what Collage writes when the piece
// hangs past the bottom or right edge.
Zone ZoneDuCollage(const Morceau& morceau, Cellule coin) {
    return {coin,
            {std::min(coin.ligne + morceau.lignes - 1, int{NbLignes}),
             std::min(coin.colonne + morceau.colonnes - 1, int{NbColonnes})}};
}

std::vector<Pose> Effacement(const Zone& zone) {
    std::vector<Pose> r;
    for (const Cellule& c : Rectangle(zone.a, zone.b, true))
        if (Plan::Dedans(c.ligne, c.colonne)) r.push_back({c, CodeVide});
    return r;
}

// Rules about the whole board list every matching cell; rules about one cell give that cell if it
// lies on the board; any other rule gives none.
std::vector<Cellule> CasesDuConstat(const Plan& plan, const Constat& constat) {
    using R = Constat::Règle;
    std::vector<Cellule> r;
    auto toutes = [&](auto&& garder) {
        for (int l = 1; l <= NbLignes; ++l)
            for (int c = 1; c <= NbColonnes; ++c)
                if (garder(plan.Case(l, c))) r.push_back({l, c});
    };
    switch (constat.règle) {
    case R::PlusieursJoueurs:
        toutes([](std::int16_t code) { return code == CodeJoueur; });
        break;
    case R::TropDEnnemis:
        toutes([](std::int16_t code) { return code == CodeKabal || code == CodeSektor; });
        break;
    case R::RaineEnHaut:
    case R::ObjetEnBas:
    case R::ObjetSurBombe:
    case R::CaractèreInconnu:
        if (Plan::Dedans(constat.ligne, constat.colonne))
            r.push_back({constat.ligne, constat.colonne});
        break;
    default:
        break;
    }
    return r;
}

} // namespace tovik
