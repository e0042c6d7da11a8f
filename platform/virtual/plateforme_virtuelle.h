// The headless toolkit: a virtual clock for waits and timers, scripted
// answers for the boxes, a queue of events delivered at the points where the
// game lets events run, and a record of what was shown, in the main window
// too. Runs replay exactly.
#pragma once

#include "platform/plateforme.h"
#include "platform/vue_fenetre.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <vector>

namespace tovik {

class PlateformeVirtuelle : public Plateforme, public VueFenêtre {
  public:
    struct Message {
        std::string texte, titre;
        Boutons boutons;
    };
    struct Saisie {
        std::string invite, titre, défaut;
    };
    struct ImpasseMontrée {
        bool perdu;
        std::string raison;
        int ligne, colonne;
    };

    explicit PlateformeVirtuelle(std::string dossierProgramme);
    ~PlateformeVirtuelle() override;

    // --- Plateforme ---
    Réponse BoîteMessage(const std::string& texte, const std::string& titre,
                         Boutons boutons) override;
    std::string BoîteSaisie(const std::string& invite, const std::string& titre,
                            const std::string& défaut) override;
    void LaisserPasserÉvénements() override;
    void Attendre(int ms) override;
    std::unique_ptr<Minuterie> CréerMinuterie(int intervalleMs,
                                              std::function<void()> gestionnaire) override;
    RefDessin ChargerDessin(const std::string& chemin) override;
    std::string DossierProgramme() const override { return dossier_; }
    std::string DossierRegistre() const override {
        if (sansRegistre) return {};
        return dossierRegistre.empty() ? dossier_ : dossierRegistre;
    }
    [[noreturn]] void TerminerProgramme(int statut) override;
    void OuvrirMusique(const std::string& chemin) override {
        musique_.push_back("ouvrir " + chemin);
    }
    void JouerMusique() override { musique_.push_back("jouer"); }
    void ArrêterMusique() override { musique_.push_back("arrêter"); }

    // --- VueFenêtre ---
    void DéfinirTitre(const std::string& titre) override { titre_ = titre; }
    void DimensionnerFenêtre(int largeur, int hauteur) override {
        largeur_ = largeur;
        hauteur_ = hauteur;
    }
    void ActiverMenuNiveau(int i) override { niveauxActifs_.insert(i); }
    void RéinitialiserMenuNiveau() override { niveauxActifs_ = {1}; }
    void MasquerMenuNiveau(int i) override { niveauxMasqués_.insert(i); }
    void MarquerMenuNiveau(int i) override { niveauMarqué_ = i; }
    void MontrerFin() override { ++finsMontrées_; }
    void MontrerPause(bool enPause, int) override { pausesMontrées_.push_back(enPause); }
    void MontrerImpasse(bool perdu, const std::string& raison, int ligne, int colonne) override {
        impassesMontrées_.push_back({perdu, raison, ligne, colonne});
    }

    // --- Scripting ---
    // The roster's folder, when it is not the program's folder.
    std::string dossierRegistre;
    // A system that gives the roster no place at all.
    bool sansRegistre = false;
    // Answers of the message boxes, in order; once used up, Yes/No boxes
    // are answered by réponseParDéfaut and OK boxes by OK.
    std::deque<Réponse> réponses;
    Réponse réponseParDéfaut = Réponse::Non;
    // Every picture answered by a stand-in, no file read: the simulator's
    // program folder holds its levels only.
    bool dessinsFactices = false;
    // When set, answers every Yes/No box in their place (and may act, as a
    // player could not, while the box is open).
    std::function<Réponse(const Message&)> répondre;
    // When set, runs during every wait, to look at what the screen shows.
    std::function<void()> pendantAttente;
    // Answers of the input boxes, in order; nullopt cancels the box. Once
    // used up, the box is confirmed with its default answer.
    std::deque<std::optional<std::string>> saisies;

    // Queues an event for the next point where the game lets events run.
    void Poster(std::function<void()> événement) { file_.push_back(std::move(événement)); }
    std::size_t ÉvénementsEnAttente() const { return file_.size(); }

    // Advances the virtual clock by ms, ticking every enabled timer that
    // falls due on the way, in time order.
    void Avancer(std::int64_t ms);

    // --- Real time ---
    // In real time, the points where the game lets events run also deliver
    // what fell due meanwhile, in time order: the timers' ticks and the
    // events posted for an instant. Waits then take their time from the
    // timers, as in the real window.
    bool tempsRéel = false;
    // Queues an event for an instant of the virtual clock (a key pressed at
    // that moment): delivered by Avancer, or, in real time, at the first
    // point where the game lets events run once its instant has passed.
    void PosterÀ(std::int64_t instant, std::function<void()> événement);
    std::size_t ÉvénementsDatésEnAttente() const { return datés_.size(); }
    void AnnulerÉvénementsDatés() { datés_.clear(); }
    // Delivers the one event or tick due first, if it is due by fin, the
    // clock moved to its instant; false when nothing is due by then.
    bool AvancerUnÉvénement(std::int64_t fin);
    // Moves the next tick of a running timer ms later (or earlier).
    void Décaler(Minuterie& minuterie, std::int64_t ms);
    // How many times a timer has ticked so far.
    int Tics(const Minuterie& minuterie) const;

    // --- Record ---
    std::int64_t Maintenant() const { return horloge_; }
    const std::vector<Message>& Messages() const { return messages_; }
    const std::vector<Saisie>& Saisies() const { return saisiesMontrées_; }
    const std::vector<int>& Attentes() const { return attentes_; }
    int Pompes() const { return pompes_; }
    const std::string& Titre() const { return titre_; }
    int LargeurFenêtre() const { return largeur_; }
    int HauteurFenêtre() const { return hauteur_; }
    const std::vector<std::string>& DessinsChargés() const { return dessinsChargés_; }
    // Enabled items of the level menu (item 1 from the window's design).
    const std::set<int>& NiveauxActifs() const { return niveauxActifs_; }
    // Items hidden from the level menu.
    const std::set<int>& NiveauxMasqués() const { return niveauxMasqués_; }
    // The item of the level menu marked as the level being played, 0 if none.
    int NiveauMarqué() const { return niveauMarqué_; }
    int FinsMontrées() const { return finsMontrées_; }
    // The pause shown (true) and taken off (false), in order.
    const std::vector<bool>& PausesMontrées() const { return pausesMontrées_; }
    // Each change of the verdict shown over the board, in order.
    const std::vector<ImpasseMontrée>& ImpassesMontrées() const { return impassesMontrées_; }
    // What the game asked of the music, in order.
    const std::vector<std::string>& CommandesDeMusique() const { return musique_; }
    bool Terminé() const { return statutFin_.has_value(); }
    std::optional<int> StatutFin() const { return statutFin_; }

  private:
    class MinuterieVirtuelle;
    friend class MinuterieVirtuelle;

    std::string dossier_;
    std::int64_t horloge_ = 0;
    std::deque<std::function<void()>> file_;
    struct ÉvénementDaté {
        std::int64_t instant;
        std::uint64_t ordre; // ties keep the order of posting
        std::function<void()> événement;
    };
    std::vector<ÉvénementDaté> datés_;
    std::uint64_t ordreDatés_ = 0;
    // The due event or timer tick to deliver next, by fin; false if none.
    bool LivrerLeProchain(std::int64_t fin);
    std::vector<MinuterieVirtuelle*> minuteries_;
    std::vector<Message> messages_;
    std::vector<Saisie> saisiesMontrées_;
    std::vector<int> attentes_;
    std::vector<std::string> dessinsChargés_;
    int pompes_ = 0;
    std::string titre_;
    int largeur_ = 0, hauteur_ = 0;
    std::optional<int> statutFin_;
    std::set<int> niveauxActifs_{1};
    std::set<int> niveauxMasqués_;
    int niveauMarqué_ = 0;
    int finsMontrées_ = 0;
    std::vector<bool> pausesMontrées_;
    std::vector<ImpasseMontrée> impassesMontrées_;
    std::vector<std::string> musique_;
};

} // namespace tovik
