/*
 * A toolkit with no window and no clock of its own. Boxes record what they showed and answer from
 * queues or the répondre callback. Attendre only advances the millisecond counter horloge_. Timers
 * and dated events are delivered one at a time, in time order, by LivrerLeProchain. Avancer,
 * AvancerUnÉvénement and, when tempsRéel is set, LaisserPasserÉvénements call it. Each
 * MinuterieVirtuelle enters the platform's list when built and leaves it when destroyed, so the
 * platform must outlive its timers. TerminerProgramme throws FinProgramme instead of ending the
 * process.
 */
#include "platform/virtual/plateforme_virtuelle.h"

#include "platform/erreurs.h"
#include "platform/lecture_fichier.h"
#include "platform/minuterie_horloge.h"

#include <algorithm>
#include <array>
#include <filesystem>

namespace tovik {

class PlateformeVirtuelle::MinuterieVirtuelle : public MinuterieSurHorloge {
  public:
    MinuterieVirtuelle(PlateformeVirtuelle& p, int intervalle, std::function<void()> g)
        : MinuterieSurHorloge(intervalle), p_(p), gestionnaire_(std::move(g)) {
        p_.minuteries_.push_back(this);
    }
    ~MinuterieVirtuelle() override {
        auto& v = p_.minuteries_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }

    PlateformeVirtuelle& p_;
    std::function<void()> gestionnaire_;
    int tics_ = 0;

  protected:
    // MinuterieSurHorloge computes its deadlines on this virtual millisecond count.
    double Instant() const override { return static_cast<double>(p_.horloge_); }
};

PlateformeVirtuelle::PlateformeVirtuelle(std::string dossier) : dossier_(std::move(dossier)) {}

PlateformeVirtuelle::~PlateformeVirtuelle() = default;

Réponse PlateformeVirtuelle::BoîteMessage(const std::string& texte, const std::string& titre,
                                          Boutons boutons) {
    messages_.push_back({texte, titre, boutons});
    // A box with only OK consumes no queued answer and never calls répondre.
    if (boutons == Boutons::OK) return Réponse::OK;
    if (répondre) return répondre(messages_.back());
    if (réponses.empty()) return réponseParDéfaut;
    const Réponse r = réponses.front();
    réponses.pop_front();
    return r;
}

std::string PlateformeVirtuelle::BoîteSaisie(const std::string& invite, const std::string& titre,
                                             const std::string& défaut) {
    saisiesMontrées_.push_back({invite, titre, défaut});
    if (saisies.empty()) return défaut;
    const auto r = saisies.front();
    saisies.pop_front();
    // An empty optional in saisies answers with an empty string. An exhausted queue answers with
    // défaut instead.
    return r.value_or(std::string());
}

void PlateformeVirtuelle::LaisserPasserÉvénements() {
    ++pompes_;
    // Only what was waiting when the game let events run; what those events
    // post waits for the next such point.
    std::deque<std::function<void()>> enAttente;
    // Swapping moves out only what is already queued. Events posted while these run land in the
    // now empty file_.
    enAttente.swap(file_);
    while (!enAttente.empty()) {
        auto événement = std::move(enAttente.front());
        enAttente.pop_front();
        événement();
    }
    if (!tempsRéel) return;
    // What fell due while the game held the thread; what falls due while
    // those run waits for the next such point, as in the real window.
    const std::int64_t maintenant = horloge_;
    while (LivrerLeProchain(maintenant)) {
    }
}

void PlateformeVirtuelle::Attendre(int ms) {
    attentes_.push_back(ms);
    // No timer or event runs here. One that falls due during the wait is delivered at the next
    // Avancer, or at LaisserPasserÉvénements when tempsRéel is set.
    horloge_ += ms;
    if (pendantAttente) pendantAttente();
}

std::unique_ptr<Minuterie> PlateformeVirtuelle::CréerMinuterie(int intervalleMs,
                                                               std::function<void()> g) {
    return std::make_unique<MinuterieVirtuelle>(*this, intervalleMs, std::move(g));
}

void PlateformeVirtuelle::PosterÀ(std::int64_t instant, std::function<void()> événement) {
    // ordreDatés_ keeps events posted for the same instant in the order they were posted.
    datés_.push_back({instant, ordreDatés_++, std::move(événement)});
}

void PlateformeVirtuelle::Décaler(Minuterie& minuterie, std::int64_t ms) {
    // Only a running timer moves, and never before the current clock. Example: horloge_ 100,
    // deadline 120, ms −50 gives max(100, 70) = 100.
    for (auto* m : minuteries_)
        if (m == &minuterie && m->Tourne())
            m->DéplacerÉchéance(
                std::max(static_cast<double>(horloge_), m->Échéance() + static_cast<double>(ms)));
}

// Picks the earliest timer due by fin and the earliest dated event at or before fin, with the
// lower ordre winning ties. It delivers one of them and returns true, or returns false when
// neither exists.
bool PlateformeVirtuelle::LivrerLeProchain(std::int64_t fin) {
    MinuterieVirtuelle* prochaine = nullptr;
    for (auto* m : minuteries_)
        if (m->DueÀ(static_cast<double>(fin)) &&
            (!prochaine || m->Échéance() < prochaine->Échéance()))
            prochaine = m;
    auto daté = datés_.end();
    for (auto i = datés_.begin(); i != datés_.end(); ++i)
        if (i->instant <= fin && (daté == datés_.end() || i->instant < daté->instant ||
                                  (i->instant == daté->instant && i->ordre < daté->ordre)))
            daté = i;
    // A key pressed on the very millisecond a timer falls due comes first.
    if (daté != datés_.end() &&
        (!prochaine || static_cast<double>(daté->instant) <= prochaine->Échéance())) {
        // The clock never goes back. An event dated in the past runs at the current time.
        horloge_ = std::max(horloge_, daté->instant);
        auto événement = std::move(daté->événement);
        // The event is removed before it runs, because it may post further events into datés_.
        datés_.erase(daté);
        événement();
        return true;
    }
    if (!prochaine) return false;
    horloge_ = std::max(horloge_, static_cast<std::int64_t>(prochaine->Échéance()));
    prochaine->TicDonnéÀ(static_cast<double>(horloge_));
    ++prochaine->tics_;
    prochaine->gestionnaire_();
    return true;
}

// Gives 0 for a timer not made here or already destroyed.
int PlateformeVirtuelle::Tics(const Minuterie& minuterie) const {
    for (const auto* m : minuteries_)
        if (m == &minuterie) return m->tics_;
    return 0;
}

bool PlateformeVirtuelle::AvancerUnÉvénement(std::int64_t fin) { return LivrerLeProchain(fin); }

void PlateformeVirtuelle::Avancer(std::int64_t ms) {
    const std::int64_t fin = horloge_ + ms;
    while (LivrerLeProchain(fin)) {
    }
    // The clock ends at fin even when no event was left to deliver, unless a delivery already
    // moved it further.
    horloge_ = std::max(horloge_, fin);
}

RefDessin PlateformeVirtuelle::ChargerDessin(const std::string& chemin) {
    // An empty path gives null without touching the filesystem.
    if (chemin.empty()) return nullptr;
    const std::string nom = std::filesystem::path(chemin).filename().string();
    if (dessinsFactices) {
        dessinsChargés_.push_back(nom);
        return std::make_shared<Dessin>(nom);
    }
    // The same file checks as the real toolkit; without a decoder, the
    // signature stands for the picture being readable.
    const std::string s = LireDébutFichierOrdinaire(chemin, 6, {TailleMaxDessin, AuDelà::Refuser});
    if (s.size() < 6) throw ErreurFichier(ErreurFichier::Genre::ImageInvalide, chemin);
    // GIF is recognised by its six-byte header, and JPEG by FF D8 followed by FF.
    const bool gif = s == "GIF87a" || s == "GIF89a";
    const bool jpeg = static_cast<unsigned char>(s[0]) == 0xFF &&
                      static_cast<unsigned char>(s[1]) == 0xD8 &&
                      static_cast<unsigned char>(s[2]) == 0xFF;
    if (!gif && !jpeg) throw ErreurFichier(ErreurFichier::Genre::ImageInvalide, chemin);
    dessinsChargés_.push_back(nom);
    return std::make_shared<Dessin>(nom);
}

void PlateformeVirtuelle::TerminerProgramme(int statut) {
    statutFin_ = statut;
    // statutFin_ keeps the status for code that catches FinProgramme.
    throw FinProgramme{statut};
}

} // namespace tovik
