/*
 * Drives the game from fuzz bytes and checks it after each step. A Source hands out bytes, and
 * JouerAction turns one into a key, a timer tick, a menu click or an event posted for later,
 * drawing more bytes for its arguments. Invariants then names the first rule of the board,
 * counters or timers that no longer holds. PréparerDossier and NiveauDepuis write the level files
 * the game loads.
 */
#include "tests/actions/actions.h"

#include "levels/script.h"
#include "platform/dossiers.h"
#include "tests/fichiers_test.h"

#include <filesystem>
#include <fstream>
#include <random>

namespace tovik::verif {

namespace {
// Truncates and writes in binary, so the CR LF row ends reach the file unchanged.
void Écrire(const std::filesystem::path& chemin, const std::string& contenu) {
    std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
    f << contenu;
}
} // namespace

// The lambda keeps a reference to s, which must outlive p's use of it. Byte values 7, 15, 23 and
// so on answer No; an exhausted source gives 0 and so Yes.
void RépondreDepuis(PlateformeVirtuelle& p, Source& s) {
    p.répondre = [&s](const PlateformeVirtuelle::Message&) {
        return s.Octet() % 8 == 7 ? Réponse::Non : Réponse::Oui;
    };
}

std::string NiveauDepuis(Source& s) {
    std::string niveau;
    for (int r = 0; r < NbLignes; ++r) {
        // Each cell takes a code from 0 to CodeSerrure, the byte modulo CodeSerrure + 1; once the
        // source is used up, every remaining cell is code 0.
        for (int c = 0; c < NbColonnes; ++c)
            niveau += CaractèreDeCode(s.Octet() % (CodeSerrure + 1));
        niveau += "\r\n";
    }
    return niveau;
}

void ÉcrireNiveau(const std::string& dossier, int n, const std::string& texte) {
    Écrire(std::filesystem::path(dossier) / NomFichierNiveau(n), texte);
}

void PréparerDossier(const std::string& dossier, const std::string& niveau1) {
    namespace fs = std::filesystem;
    const fs::path d(dossier);
    ÉcrireDessinsFactices(dossier);
    Écrire(d / NomFichierNiveau(1), niveau1);
    // A fixed seed makes levels 2 onwards the same on every run, so a failing input replays
    // against the same folder.
    std::mt19937 alea(20);
    for (int n = 2; n <= NbNiveaux; ++n) {
        std::string niveau;
        for (int r = 0; r < NbLignes; ++r) {
            for (int c = 0; c < NbColonnes; ++c)
                niveau += CaractèreDeCode(alea() % (CodeSerrure + 1));
            niveau += "\r\n";
        }
        Écrire(d / NomFichierNiveau(n), niveau);
    }
}

void JouerAction(Jeu& jeu, PlateformeVirtuelle& p, Source& s, std::uint8_t octet) {
    // Only the low four bits choose the action. For the arrows, octet % 4 equals those bits modulo
    // 4: byte 35 gives case 3 and FlècheGauche + 3.
    switch (octet % 16) {
    case 0:
    case 1:
    case 2:
    case 3:
        jeu.Form_KeyDown(FlècheGauche + octet % 4);
        break;
    case 4:
    case 5:
    case 6:
        // A tick is played only while the game has that timer enabled.
        if (jeu.MinMouvement->Enabled()) jeu.MinMouvement_Timer();
        break;
    case 7:
    case 8:
        if (jeu.MinMechant->Enabled()) jeu.MinMechant_Timer();
        break;
    case 9:
        // Level items 1 to 20 come from the next byte.
        jeu.MnuLevel_Click(1 + s.Octet() % 20);
        break;
    case 10:
        jeu.MnuDestruct_Click();
        break;
    case 11: {
        // A new game under another name, or with the prompt cancelled.
        const std::uint8_t n = s.Octet();
        // A next byte of 8 cancels the prompt (8 % 4 == 0); 5 gives the name J2.
        p.saisies.push_back(n % 4 == 0 ? std::nullopt
                                       : std::optional<std::string>("J" + std::to_string(n % 3)));
        jeu.MnuNew_Click();
        break;
    }
    case 12:
        jeu.MnuQuit_Click();
        break;
    case 13:
    case 14: {
        // Something that happens while a handler lets events run.
        const std::uint8_t plus = s.Octet();
        // The extra byte is read now, so the input order is fixed when the action is posted. The
        // posted action runs later through JouerAction and may post again, so the captured
        // references must outlive it.
        p.Poster([&jeu, &p, &s, plus] { JouerAction(jeu, p, s, plus); });
        break;
    }
    case 15:
        jeu.Form_KeyDown(s.Octet()); // any other key
        break;
    }
}

std::string Invariants(const Jeu& j) {
    for (int r = 1; r <= NbLignes; ++r) {
        for (int c = 1; c <= NbColonnes; ++c) {
            const CaseGrille& cell = j.Grille[r][c];
            const auto où = " en " + std::to_string(r) + "," + std::to_string(c);
            if (cell.Contenu < 0 || cell.Contenu > CodeSerrure) return "code inconnu" + où;
            const bool objet = cell.Contenu == CodeBombe || cell.Contenu == CodeRoche ||
                               cell.Contenu == CodeBoule || cell.Contenu == CodeCle;
            const bool ennemi = cell.Contenu == CodeKabal || cell.Contenu == CodeSektor;
            // Objects need a picture index of at least 1 that DsnMobile holds, and enemies one
            // that DsnMechant holds.
            if (objet && (cell.IndexMobile < 1 || !j.DsnMobile.Existe(cell.IndexMobile)))
                return "objet sans image" + où;
            if (ennemi && (cell.IndexMechant < 1 || !j.DsnMechant.Existe(cell.IndexMechant)))
                return "ennemi sans image" + où;
        }
    }
    // The ring of cells just outside the board (rows 0 and NbLignes + 1, columns 0 and NbColonnes
    // + 1) must stay at code 0.
    for (int r = 0; r <= NbLignes + 1; ++r)
        for (int c = 0; c <= NbColonnes + 1; ++c)
            if ((r == 0 || r == NbLignes + 1 || c == 0 || c == NbColonnes + 1) &&
                j.Grille[r][c].Contenu != 0)
                return "bordure touchée";
    if (j.LigneJoueur < 1 || j.LigneJoueur > NbLignes || j.ColonneJoueur < 1 ||
        j.ColonneJoueur > NbColonnes)
        return "joueur hors du plateau";
    if (j.NbBoules < 0 || j.NbBoules > NbLignes * NbColonnes) return "NbBoules hors bornes";
    // The picture lists hold one entry more than the counts they follow.
    if (j.NbMobiles < 0 || j.NbMobiles != j.DsnMobile.Nombre() - 1) return "NbMobiles faux";
    if (j.NbMechants < 0 || j.NbMechants != j.DsnMechant.Nombre() - 1) return "NbMechants faux";
    if (j.DsnCase.Nombre() != 217) return "tuiles manquantes";
    if (j.NbDeplacements < 0 || j.NbDeplacements > TailleHistorique) return "journal hors bornes";
    if (j.NiveauCourant < 1 || j.NiveauCourant > NbNiveaux + 1) return "niveau hors bornes";
    if (j.NiveauMax < 1 || j.NiveauMax > NbNiveaux) return "NiveauMax hors bornes";
    if (j.IndexJoueur < 1 || j.IndexJoueur > TailleRegistre + 1) return "IndexJoueur hors bornes";
    // The toolkit's timers follow the rules' switches, and are held for a pause.
    for (const MinuterieDuJeu* m : {j.MinMouvement.get(), j.MinMechant.get()})
        if (m->Réelle().Tourne() != (m->Enabled() && !j.EnPause()))
            return j.EnPause() ? "minuterie active pendant la pause" : "minuterie désaccordée";
    return "";
}

} // namespace tovik::verif
