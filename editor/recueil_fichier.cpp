// A pack file as the editor changes it: read whole, each change made on the
// levels in memory, then the whole file written beside the old one and put
// in its place, so that a failed save leaves the pack as it was.
#include "editor/recueil_edite.h"

#include "engine/cliche.h"
#include "platform/ecriture_sure.h"
#include "platform/erreurs.h"
#include "platform/lecture_fichier.h"

#include <filesystem>

namespace tovik {

namespace {

std::string Guillemets(const std::string& s) { return "« " + TexteLisible(s) + " »"; }

// A level file's bytes as a level of a pack file: its rows as the game
// reads them, its notes as fields.
NiveauDuRecueil DepuisLeTexte(const std::string& texte, const std::string& nom) {
    NiveauDuRecueil n;
    n.nom = nom;
    // Only the rows are taken from the parsed level. ÉcrireNiveau catches an ErreurFichier thrown
    // from here.
    n.rangées = Cliché::DepuisTexte(texte, nom).Rangées();
    // Each note becomes its own field, in the order found; TexteDuNiveau writes them back after
    // the rows.
    for (const std::string& note : NotesDuNiveau(texte)) n.champs.push_back({ChampNote, note});
    return n;
}

} // namespace

FichierRecueilÉdité::FichierRecueilÉdité(std::string chemin) : chemin_(std::move(chemin)) {
    // A path that cannot be read makes the constructor throw ErreurRecueil.
    Relire();
}

void FichierRecueilÉdité::Relire() {
    try {
        recueil_ = LireFichierRecueil(chemin_);
    } catch (const ErreurFichier& e) {
        // recueil_ is assigned only on success, so after a failed read the levels and numbers in
        // memory stay as they were.
        throw ErreurRecueil(e.MessageJoueur());
    }
    Numéroter();
}

void FichierRecueilÉdité::Numéroter() {
    // Position to 1-based number: three levels give 1, 2, 3. Rebuilt after each read and each
    // save.
    numéros_.clear();
    for (std::size_t i = 0; i < recueil_.niveaux.size(); ++i)
        numéros_.push_back(static_cast<int>(i) + 1);
}

void FichierRecueilÉdité::Créer(const std::string& chemin, const FichierRecueil& recueil) {
    // Never over a file that is not a pack: a mistaken name keeps its file.
    std::error_code ec;
    // symlink_status makes a link count as existing even when its target does not; an error while
    // checking counts as absent.
    if (std::filesystem::exists(std::filesystem::symlink_status(chemin, ec))) {
        try {
            // Any exception, not only ErreurFichier, means the file is not a pack and is left
            // alone.
            LireFichierRecueil(chemin);
        } catch (const std::exception&) {
            throw ErreurRecueil("Le fichier " + Guillemets(chemin) +
                                " existe et n'est pas un recueil : l'éditeur ne le remplace pas.");
        }
    }
    try {
        ÉcrivainTexte fichier(chemin);
        fichier.Écrire(ÉcrireRecueil(recueil));
        fichier.Valider();
    } catch (const ErreurFichier& e) {
        throw ErreurRecueil(e.MessageJoueur());
    }
}

void FichierRecueilÉdité::Sauver() {
    try {
        ÉcrivainTexte fichier(chemin_);
        fichier.Écrire(ÉcrireRecueil(recueil_));
        fichier.Valider();
    } catch (const ErreurFichier& e) {
        // The write's message is kept before Relire, because the error reported must be the save's
        // and not the reread's.
        const std::string message = e.MessageJoueur();
        try {
            // Brings memory back to what the file holds; if that read fails too, memory keeps the
            // unsaved change.
            Relire();
        } catch (const ErreurRecueil&) {
        }
        throw ErreurRecueil(message);
    }
    Numéroter();
}

std::string FichierRecueilÉdité::Titre() const {
    // With no title, the file name without its extension: "/packs/Forêt.txt" gives "Forêt".
    return recueil_.titre.empty() ? std::filesystem::path(chemin_).stem().string() : recueil_.titre;
}

void FichierRecueilÉdité::DonnerTitre(const std::string& titre, const std::string& auteur) {
    recueil_.titre = titre;
    recueil_.auteur = auteur;
    Sauver();
}

std::string FichierRecueilÉdité::TexteDuNiveau(int n) const {
    const NiveauDuRecueil& niveau = Niveau(n);
    std::string t = niveau.Texte();
    for (const ChampDuRecueil& c : niveau.champs)
        if (c.nom == ChampNote) t += c.valeur + "\r\n";
    return t;
}

std::string FichierRecueilÉdité::NomDuNiveau(int n) const { return Niveau(n).nom; }

void FichierRecueilÉdité::NommerLeNiveau(int n, const std::string& nom) {
    // A number out of range or an unchanged name writes nothing.
    if (!Contient(n) || Niveau(n).nom == nom) return;
    Niveau(n).nom = nom;
    Sauver();
}

void FichierRecueilÉdité::ÉcrireNiveau(int n, const std::string& texte) {
    // Cleared first, so a change that throws leaves no stale renumbering behind.
    décalage_.clear();
    if (!Contient(n))
        throw ErreurRecueil("Le recueil n'a pas de niveau " + std::to_string(n) + ".");
    NiveauDuRecueil nouveau;
    try {
        nouveau = DepuisLeTexte(texte, Niveau(n).nom);
    } catch (const ErreurFichier& e) {
        throw ErreurRecueil(e.MessageJoueur());
    }
    // Its other fields stay; its solution only while its rows do.
    const NiveauDuRecueil& ancien = Niveau(n);
    // Old notes are dropped for the new text's notes, and every other field is carried over. A
    // solution is kept only when the rows are identical.
    for (const ChampDuRecueil& c : ancien.champs)
        if (c.nom != ChampNote && (c.nom != ChampSolution || ancien.rangées == nouveau.rangées))
            nouveau.champs.push_back(c);
    Niveau(n) = std::move(nouveau);
    Sauver();
}

int FichierRecueilÉdité::Ajouter(const Plan& plan) {
    décalage_.clear();
    if (recueil_.niveaux.size() >= static_cast<std::size_t>(MaxNiveauxRecueil))
        throw ErreurRecueil("Le recueil a déjà " + std::to_string(MaxNiveauxRecueil) +
                            " niveaux, le plus que le jeu en lise.");
    // A new level has no name and no fields; its number is the new size.
    recueil_.niveaux.push_back({"", plan.Rangées(), {}});
    Sauver();
    return static_cast<int>(recueil_.niveaux.size());
}

int FichierRecueilÉdité::Dupliquer(int n) {
    décalage_.clear();
    // Returns 0 when n is out of range or the pack is full.
    if (!Contient(n) || recueil_.niveaux.size() >= static_cast<std::size_t>(MaxNiveauxRecueil))
        return 0;
    const int total = static_cast<int>(recueil_.niveaux.size());
    // Inserted at index n, just after level n (index n - 1), so the copy becomes number n + 1.
    recueil_.niveaux.insert(recueil_.niveaux.begin() + n, Niveau(n));
    Sauver();
    // Set only once the save has succeeded. With 5 levels, duplicating 2 gives 3→4, 4→5, 5→6.
    for (int k = n + 1; k <= total; ++k) décalage_[k] = k + 1;
    return n + 1;
}

void FichierRecueilÉdité::Supprimer(int n) {
    décalage_.clear();
    if (!Contient(n)) return;
    const int total = static_cast<int>(recueil_.niveaux.size());
    recueil_.niveaux.erase(recueil_.niveaux.begin() + (n - 1));
    Sauver();
    // With 5 levels, deleting 2 gives 3→2, 4→3, 5→4; the deleted number has no entry.
    for (int k = n + 1; k <= total; ++k) décalage_[k] = k - 1;
}

std::map<int, int> FichierRecueilÉdité::Déplacer(int n, int sens) {
    décalage_.clear();
    const int autre = n + sens;
    // Moving level 1 with sens -1 asks for level 0, so nothing moves and the map is empty.
    if (!Contient(n) || !Contient(autre)) return {};
    std::swap(Niveau(n), Niveau(autre));
    Sauver();
    décalage_ = {{n, autre}, {autre, n}};
    return décalage_;
}

std::string FichierRecueilÉdité::Solution(int n) const {
    // An out-of-range number gives an empty string.
    return Contient(n) ? Niveau(n).Champ(ChampSolution) : std::string();
}

void FichierRecueilÉdité::GarderSolutions(const std::map<int, std::string>& solutions) {
    for (const auto& [n, script] : solutions) {
        if (!Contient(n)) continue;
        auto& champs = Niveau(n).champs;
        // Any solution already there is removed, so an empty script leaves the level with none.
        // Numbers out of range are skipped, and all the changes share the single save below.
        std::erase_if(champs, [](const ChampDuRecueil& c) { return c.nom == ChampSolution; });
        if (!script.empty()) champs.push_back({ChampSolution, script});
    }
    Sauver();
}

} // namespace tovik
