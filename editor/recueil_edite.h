// A pack of levels, as the editor changes it: a folder of "Level N.txt"
// files, N from 1 to 20, as the game plays them with --niveaux, or a pack
// file (".tovik") of up to twenty levels, as tovik FILE.tovik plays it. The
// editor adds, copies, deletes, reorders and checks their levels, and turns
// one kind into the other. No Qt here.
//
// Reordering a folder renames files. So that a program killed halfway loses
// no level and doubles none, the renames follow a journal kept in the folder
// (engine/recueil.h): every level first takes a temporary name, then its new
// one. The next opening of the folder, by the editor or the game, puts back
// the old names when the journal says the first half was not over, and
// gives the new ones when it was. A pack file is always written whole.
#pragma once

#include "editor/plan.h"
#include "engine/fichier_recueil.h"
#include "engine/recueil.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tovik {

inline constexpr int MaxNiveauxRecueil = 20;

// What went wrong with a pack, as a French sentence for the designer.
class ErreurRecueil : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The lines a level file holds after its twelve rows: the designer's notes,
// which the game never reads. Without a line end; blank lines at the end
// dropped.
std::vector<std::string> NotesDuNiveau(const std::string& octets);
// A level file's bytes: the plan's rows, then the notes, each ended by CR LF.
std::string TexteDeNiveau(const Plan& plan, const std::vector<std::string>& notes);

// A pack, whichever its kind. Its levels have numbers from 1 to 20: a
// folder's are its files' (gaps allowed), a file's their places in it.
class RecueilÉdité {
  public:
    virtual ~RecueilÉdité() = default;

    virtual bool EstUnFichier() const = 0;
    // The folder, or the pack file.
    virtual const std::string& Lieu() const = 0;
    // Its name for the designer: a file's title (or the file's name), a
    // folder's name.
    virtual std::string Titre() const = 0;
    virtual std::string Auteur() const { return {}; }
    // A pack file's title and author; a folder has none and refuses.
    virtual void DonnerTitre(const std::string& titre, const std::string& auteur);

    // The numbers of its levels, in order.
    const std::vector<int>& Numéros() const { return numéros_; }
    bool Contient(int n) const;
    // The number an added level takes: after the last one, or the first
    // gap when the last is number 20; 0 when the pack is full.
    int ProchainLibre() const;
    // Looks at the pack again.
    virtual void Relire() = 0;

    // Level n's bytes, as a level file holds them (its notes included).
    // Throws ErreurFichier when a folder's level file cannot be read.
    virtual std::string TexteDuNiveau(int n) const = 0;
    // Level n's name in a pack file; empty in a folder.
    virtual std::string NomDuNiveau(int) const { return {}; }
    virtual void NommerLeNiveau(int, const std::string&) {}
    // Level n read as the game reads it; throws ErreurFichier.
    Plan LirePlan(int n) const;
    // Writes level n from the bytes of a level file, whole. Throws
    // ErreurRecueil.
    virtual void ÉcrireNiveau(int n, const std::string& texte) = 0;

    // Each throws ErreurRecueil when the pack refuses; the pack is then
    // read again as it is. After each, Décalage() gives the levels whose
    // number changed, old number to new.
    // Writes a plan as a new level; returns its number (0 when full).
    virtual int Ajouter(const Plan& plan) = 0;
    // A copy of level n, just after it: the levels that follow move up one
    // number (in a folder, to the first gap). Returns the copy's number (0
    // when no number is left after n).
    virtual int Dupliquer(int n) = 0;
    virtual void Supprimer(int n) = 0;
    // Level n changes places with the level before (after) it. Returns the
    // new numbers of the levels that moved, old number to new.
    virtual std::map<int, int> Déplacer(int n, int sens) = 0; // sens -1: before, +1: after
    std::map<int, int> Monter(int n) { return Déplacer(n, -1); }
    std::map<int, int> Descendre(int n) { return Déplacer(n, +1); }
    const std::map<int, int>& Décalage() const { return décalage_; }

    // The winning script kept for level n, empty without one. A script is
    // kept for the rows it was found on: a level changed since has none.
    virtual std::string Solution(int n) const = 0;
    // Keeps these scripts, level number to script, with the pack.
    virtual void GarderSolutions(const std::map<int, std::string>& solutions) = 0;

    // The whole pack as a pack file holds it: notes as "Note" fields, the
    // solutions kept. Throws ErreurRecueil naming a level that cannot be
    // read.
    FichierRecueil EnFichier() const;

  protected:
    std::vector<int> numéros_;
    std::map<int, int> décalage_;
};

class DossierRecueil : public RecueilÉdité {
  public:
    // Opens a folder as a pack, first ending a reordering a killed program
    // left half done. Throws ErreurRecueil (not a folder, or the folder
    // cannot be put right). aprèsÉtape, for the tests: called after each
    // step of a renumbering or of its ending (the journal written, a file
    // renamed), with how many this pack has done.
    explicit DossierRecueil(std::string dossier, std::function<void(int)> aprèsÉtape = {});

    // A new folder pack made of a pack file's levels, in a folder that
    // holds no level yet. Throws ErreurRecueil.
    static void Créer(const std::string& dossier, const FichierRecueil& recueil);

    const std::string& Dossier() const { return dossier_; }
    std::string Chemin(int n) const;
    // The number of a level file's name ("Level 7.txt": 7), 0 for any
    // other name.
    static int NuméroDuNom(const std::string& nom);

    bool EstUnFichier() const override { return false; }
    const std::string& Lieu() const override { return dossier_; }
    std::string Titre() const override;
    void Relire() override;
    std::string TexteDuNiveau(int n) const override;
    void ÉcrireNiveau(int n, const std::string& texte) override;
    int Ajouter(const Plan& plan) override;
    int Dupliquer(int n) override;
    void Supprimer(int n) override;
    std::map<int, int> Déplacer(int n, int sens) override;
    std::string Solution(int n) const override;
    void GarderSolutions(const std::map<int, std::string>& solutions) override;
    // Gives levels new numbers, old to new. Every new number must be free
    // or left by another level of the change.
    void Renuméroter(const std::map<int, int>& changement);

    static constexpr const char* NomDuJournal = NomDuJournalDeRenumérotation;
    // Where a folder keeps its levels' solutions: each line the mark of a
    // level's rows, then its script, so that a level keeps its solution
    // wherever it moves and loses it when it changes.
    static constexpr const char* NomDesSolutions = "Solutions.txt";

  private:
    struct Étape {
        int ancien, nouveau;
        std::string temporaire;
    };
    std::string CheminDans(const std::string& nom) const;
    void ÉcrireJournal(int phase, const std::vector<Étape>& étapes);
    void Renommer(const std::string& de, const std::string& vers);
    // Ends what a journal says was left half done.
    void Reprendre(bool verrouillé);
    void SynchroniserDossier();
    std::map<std::string, std::string> LireSolutions() const;

    std::string dossier_;
    void ÉtapeFaite();
    std::function<void(int)> aprèsÉtape_;
    int étapes_ = 0;
};

// The mark of a level's twelve rows under which a folder keeps its solution.
std::string EmpreinteDesRangées(const std::vector<std::string>& rangées);

class FichierRecueilÉdité : public RecueilÉdité {
  public:
    // Opens a pack file. Throws ErreurFichierRecueil when it cannot be
    // played (the reader's own message), ErreurRecueil when it cannot be
    // read at all.
    explicit FichierRecueilÉdité(std::string chemin);
    // Writes a new pack file (or one over a pack file), whole. Throws
    // ErreurRecueil.
    static void Créer(const std::string& chemin, const FichierRecueil& recueil);

    bool EstUnFichier() const override { return true; }
    const std::string& Lieu() const override { return chemin_; }
    std::string Titre() const override;
    std::string Auteur() const override { return recueil_.auteur; }
    void DonnerTitre(const std::string& titre, const std::string& auteur) override;
    void Relire() override;
    std::string TexteDuNiveau(int n) const override;
    std::string NomDuNiveau(int n) const override;
    void NommerLeNiveau(int n, const std::string& nom) override;
    void ÉcrireNiveau(int n, const std::string& texte) override;
    int Ajouter(const Plan& plan) override;
    int Dupliquer(int n) override;
    void Supprimer(int n) override;
    std::map<int, int> Déplacer(int n, int sens) override;
    std::string Solution(int n) const override;
    void GarderSolutions(const std::map<int, std::string>& solutions) override;
    const FichierRecueil& Contenu() const { return recueil_; }

  private:
    NiveauDuRecueil& Niveau(int n) { return recueil_.niveaux.at(static_cast<std::size_t>(n - 1)); }
    const NiveauDuRecueil& Niveau(int n) const {
        return recueil_.niveaux.at(static_cast<std::size_t>(n - 1));
    }
    // Writes the pack as it now is; on failure, reads the file back.
    void Sauver();
    void Numéroter();

    std::string chemin_;
    FichierRecueil recueil_;
};

// A pack of either kind: a path ending in ".tovik" is a pack file, anything
// else a folder. Throws ErreurRecueil, or ErreurFichierRecueil for a pack
// file that cannot be played.
std::unique_ptr<RecueilÉdité> OuvrirRecueilÉdité(const std::string& chemin);
bool EstUnFichierDeRecueil(const std::string& chemin);

} // namespace tovik
