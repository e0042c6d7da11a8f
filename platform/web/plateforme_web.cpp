#include "platform/web/plateforme_web.h"

#include "platform/erreurs.h"
#include "platform/lecture_fichier.h"
#include "platform/minuterie_horloge.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace tovik {

// ---- The page's side (web/page.js keeps the queue, the windows and the
// music; these calls only hand things over).

// The next event the page queued: its kind (0 when none), value and repeat
// flag packed as kind * 100000 + repeat * 10000 + value.
EM_JS(int, tovik_prochain_evenement, (), { return Tovik.prochainÉvénement(); });
// When the player made the event taken last, on the clock of
// emscripten_get_now.
EM_JS(double, tovik_instant_evenement, (), { return Tovik.instantPris; });

// Hands the thread back to the browser for at most ms milliseconds; an
// event the player makes ends the wait early when réveillable is set.
EM_ASYNC_JS(void, tovik_attendre, (double ms, int reveillable),
            { await Tovik.attendre(ms, reveillable != 0); });

// Decodes a picture's bytes; gives its number in the page's table (its size
// in largeur and hauteur), or -1 when the browser cannot decode it.
EM_ASYNC_JS(int, tovik_decoder,
            (const char* nom, const unsigned char* octets, int taille, int* largeur, int* hauteur),
            {
                const r =
                    await Tovik.décoder(UTF8ToString(nom), HEAPU8.slice(octets, octets + taille));
                if (!r) return -1;
                HEAP32[largeur >> 2] = r.largeur;
                HEAP32[hauteur >> 2] = r.hauteur;
                return r.numéro;
            });

EM_JS(void, tovik_ouvrir_boite, (const char* texte, const char* titre, int ouiNon),
      { Tovik.ouvrirBoîte(UTF8ToString(texte), UTF8ToString(titre), ouiNon != 0); });

EM_JS(void, tovik_ouvrir_saisie, (const char* invite, const char* titre, const char* defaut),
      { Tovik.ouvrirSaisie(UTF8ToString(invite), UTF8ToString(titre), UTF8ToString(defaut)); });

// The text of the name box that was answered, in a buffer the caller frees.
EM_JS(char*, tovik_texte_saisi, (), {
    const t = Tovik.texteSaisi();
    const n = lengthBytesUTF8(t) + 1;
    const p = _malloc(n);
    stringToUTF8(t, p, n);
    return p;
});

// Leaves the C++ stack for the page's handler, which catches this.
EM_JS(void, tovik_abandonner, (), { throw 'unwind'; });
EM_JS(void, tovik_terminer, (int statut), { Tovik.terminer(statut); });
EM_JS(void, tovik_musique, (const char* commande), { Tovik.musique(UTF8ToString(commande)); });

// Pack files. The largest the game reads: the page reads no file past it.
EM_JS(void, tovik_accepter_recueils, (double tailleMax), { Tovik.accepterRecueils(tailleMax); });
EM_ASYNC_JS(void, tovik_attendre_recueil, (), { await Tovik.recueilDeDépart; });
// The pack the page received last, taken off the page: its state (0: none;
// the others as RecueilReçu below), its name in nom, its bytes in octets
// (buffers the caller frees; none unless read) and in valeur their number,
// or the status the site answered with.
EM_JS(int, tovik_prendre_recueil, (char** nom, char** octets, int* valeur), {
    const r = Tovik.prendreRecueil();
    if (!r) return 0;
    const n = lengthBytesUTF8(r.nom) + 1;
    const pNom = _malloc(n);
    stringToUTF8(r.nom, pNom, n);
    HEAP32[nom >> 2] = pNom;
    let pOctets = 0;
    if (r.octets) {
        pOctets = _malloc(Math.max(1, r.octets.length));
        HEAPU8.set(r.octets, pOctets);
    }
    HEAP32[octets >> 2] = pOctets;
    HEAP32[valeur >> 2] = r.octets ? r.octets.length : Math.min(r.valeur || 0, 2147483647);
    return r.état;
});

namespace {
// What the page says of the pack it received (web/page.js, ÉTATS_RECUEIL).
enum RecueilReçu : int {
    Lu = 1,          // its bytes are here
    Introuvable = 2, // the site has no such file
    TropGrand = 3,   // larger than the largest pack: not read
    RéponseDuSite = 4,
    SansRéponse = 5, // nothing came from the site
    AdresseRefusée = 6,
    IllisibleIci = 7, // the browser could not read the file picked or dropped
};
} // namespace

// ---- Timers

class MinuterieWeb : public MinuterieSurHorloge {
  public:
    MinuterieWeb(PlateformeWeb& p, int intervalle, std::function<void()> g)
        : MinuterieSurHorloge(intervalle), p_(p), gestionnaire_(std::move(g)) {
        p_.minuteries_.push_back(this);
    }
    ~MinuterieWeb() override { std::erase(p_.minuteries_, this); }

    // Ticks when due. A timer whose handler is running does not tick inside
    // it; ticks missed while the game was busy are not made up, as on the
    // desktop: the next one comes an interval later. While a box or a menu
    // is open the timer is held, and goes on from where it was.
    void TicSiDû(double maintenant) {
        if (enCours_ || !DueÀ(maintenant)) return;
        DéplacerÉchéance(std::max(Échéance() + Interval(), maintenant + 1));
        enCours_ = true;
        struct Fin {
            bool& b;
            ~Fin() { b = false; }
        } fin{enCours_};
        gestionnaire_();
    }

  protected:
    double Instant() const override { return emscripten_get_now(); }

  private:
    PlateformeWeb& p_;
    std::function<void()> gestionnaire_;
    bool enCours_ = false;
};

// ---- The platform

PlateformeWeb::PlateformeWeb(std::string dossier, std::string registre)
    : dossier_(std::move(dossier)), registre_(std::move(registre)) {}

PlateformeWeb::~PlateformeWeb() = default;

void PlateformeWeb::Recueillir() {
    for (;;) {
        const int n = tovik_prochain_evenement();
        if (n <= 0) return;
        ÉvénementWeb é{static_cast<ÉvénementWeb::Genre>(n / 100000 - 1), n % 10000,
                       (n / 10000) % 10 != 0, tovik_instant_evenement()};
        enAttente_.push_back(é);
    }
}

void PlateformeWeb::Exécuter(const ÉvénementWeb& é) {
    switch (é.genre) {
    case ÉvénementWeb::Genre::Touche:
        if (surTouche) surTouche(é.valeur, é.répétition);
        break;
    case ÉvénementWeb::Genre::Menu:
        if (surMenu) surMenu(é.valeur);
        break;
    case ÉvénementWeb::Genre::Taille:
        if (surTaille) surTaille();
        break;
    case ÉvénementWeb::Genre::Ouvrir:
        ouvert_ = true;
        break;
    case ÉvénementWeb::Genre::Menus:
        TenirPourLesMenus(é.valeur != 0, é.instant);
        break;
    case ÉvénementWeb::Genre::Réponse:
        break; // an answer comes only while its box waits for it
    }
}

void PlateformeWeb::ExécuterEnAttente() {
    Recueillir();
    // Each event is taken off the queue before it runs: a handler that lets
    // events run goes on with the next ones, nested.
    while (!enAttente_.empty()) {
        const ÉvénementWeb é = enAttente_.front();
        enAttente_.pop_front();
        Exécuter(é);
    }
    const double maintenant = emscripten_get_now();
    // A copy: a handler may end the game, and a timer may be made or
    // destroyed only at start-up, never inside a tick, but the copy costs
    // nothing.
    const auto minuteries = minuteries_;
    for (MinuterieWeb* m : minuteries) m->TicSiDû(maintenant);
}

double PlateformeWeb::ProchaineÉchéance() const {
    double prochaine = emscripten_get_now() + 60'000;
    for (const MinuterieWeb* m : minuteries_)
        if (m->Tourne()) prochaine = std::min(prochaine, m->Échéance());
    return prochaine;
}

void PlateformeWeb::AttendreOuverture() {
    while (!ouvert_) {
        tovik_attendre(60'000, 1);
        Recueillir();
        // Only the splash is there to use; but the page may change its size
        // meanwhile (a browser still settling its window at its start), and
        // the board must follow it.
        while (!enAttente_.empty()) {
            const ÉvénementWeb é = enAttente_.front();
            enAttente_.pop_front();
            if (é.genre == ÉvénementWeb::Genre::Ouvrir) ouvert_ = true;
            if (é.genre == ÉvénementWeb::Genre::Taille && surTaille) surTaille();
        }
    }
}

void PlateformeWeb::Boucle() {
    for (;;) {
        ExécuterEnAttente();
        if (peindre) peindre();
        const double attente = ProchaineÉchéance() - emscripten_get_now();
        tovik_attendre(std::max(0.0, attente), 1);
    }
}

void PlateformeWeb::LaisserPasserÉvénements() {
    // What the player did while the game waited is already in the page's
    // queue: it runs here, without waiting.
    if (peindre) peindre();
    ExécuterEnAttente();
    if (peindre) peindre();
}

void PlateformeWeb::Attendre(int ms) {
    if (peindre) peindre();
    // The browser runs (and paints) meanwhile; what the player does waits
    // in the page's queue.
    tovik_attendre(ms, 0);
}

std::unique_ptr<Minuterie> PlateformeWeb::CréerMinuterie(int intervalleMs,
                                                         std::function<void()> gestionnaire) {
    return std::make_unique<MinuterieWeb>(*this, intervalleMs, std::move(gestionnaire));
}

void PlateformeWeb::TenirPourLesMenus(bool ouverts, double instant) {
    if (ouverts == menusOuverts_) return;
    menusOuverts_ = ouverts;
    for (MinuterieWeb* m : minuteries_) ouverts ? m->RetenirÀ(instant) : m->RelâcherÀ(instant);
}

int PlateformeWeb::AttendreRéponse() {
    ++boîtesOuvertes_;
    // Nothing moves on the board while a box waits: the timers are held,
    // and go on from where they were once it is answered.
    for (MinuterieWeb* m : minuteries_) m->Retenir();
    int réponse = 0;
    double répondu = 0;
    while (réponse == 0) {
        tovik_attendre(60'000, 1);
        Recueillir();
        // A box is modal: the page lets nothing but the box be used while it
        // is open, and what was queued for the window before it opened is
        // dropped, as a modal box drops the input meant for its parent. The
        // board still follows the page's size, and the menus the page closed
        // for the box are told.
        while (!enAttente_.empty()) {
            const ÉvénementWeb é = enAttente_.front();
            enAttente_.pop_front();
            if (é.genre == ÉvénementWeb::Genre::Réponse && réponse == 0) {
                réponse = é.valeur;
                répondu = é.instant;
            } else if (é.genre == ÉvénementWeb::Genre::Taille && surTaille) {
                surTaille();
            } else if (é.genre == ÉvénementWeb::Genre::Menus) {
                TenirPourLesMenus(é.valeur != 0, é.instant);
            }
        }
        if (peindre) peindre();
    }
    --boîtesOuvertes_;
    for (MinuterieWeb* m : minuteries_) m->RelâcherÀ(répondu);
    return réponse;
}

Réponse PlateformeWeb::BoîteMessage(const std::string& texte, const std::string& titre,
                                    Boutons boutons) {
    if (peindre) peindre();
    tovik_ouvrir_boite(texte.c_str(), titre.c_str(), boutons == Boutons::OuiNon);
    const int réponse = AttendreRéponse();
    if (boutons == Boutons::OK) return Réponse::OK;
    return réponse == 1 ? Réponse::Oui : Réponse::Non;
}

std::string PlateformeWeb::BoîteSaisie(const std::string& invite, const std::string& titre,
                                       const std::string& défaut) {
    if (peindre) peindre();
    tovik_ouvrir_saisie(invite.c_str(), titre.c_str(), défaut.c_str());
    if (AttendreRéponse() != 1) return {}; // cancelled
    char* texte = tovik_texte_saisi();
    std::string r(texte);
    std::free(texte);
    return r;
}

RefDessin PlateformeWeb::ChargerDessin(const std::string& chemin) {
    if (chemin.empty()) return nullptr;
    // The file's own faults are told as on the desktop.
    const std::string octets = LireFichierOrdinaire(chemin, {TailleMaxDessin, AuDelà::Refuser});
    const std::string nom = chemin.substr(chemin.find_last_of('/') + 1);
    int largeur = 0, hauteur = 0;
    const int numéro =
        tovik_decoder(nom.c_str(), reinterpret_cast<const unsigned char*>(octets.data()),
                      static_cast<int>(octets.size()), &largeur, &hauteur);
    if (numéro < 0) throw ErreurFichier(ErreurFichier::Genre::ImageInvalide, chemin);
    return std::make_shared<DessinWeb>(nom, numéro, largeur, hauteur);
}

void PlateformeWeb::TerminerProgramme(int statut) {
    tovik_terminer(statut);
    std::fflush(stdout);
    std::fflush(stderr);
    // Called while the game's own stack waits: no wait may start here.
    if (fermeturePage_) {
        tovik_abandonner();
        std::abort();
    }
    // The page shows that the game is over; nothing of the game runs again
    // and the thread stays the browser's.
    for (;;) tovik_attendre(1e9, 0);
}

std::string PlateformeWeb::MessagePourLeJoueur(const ErreurFichier& e) const {
    if (e.Chemin().starts_with(registre_ + "/"))
        return e.MessageSur("Le registre des joueurs gardé dans la mémoire de ce navigateur");
    // The game's own files are named by their names alone.
    const std::string nom = e.Chemin().substr(e.Chemin().find_last_of('/') + 1);
    return ErreurFichier(e.Quoi(), nom, e.Détail()).MessageJoueur();
}

void PlateformeWeb::AccepterRecueils(std::size_t tailleMax) {
    tailleMaxRecueil_ = tailleMax;
    tovik_accepter_recueils(static_cast<double>(tailleMax));
}

void PlateformeWeb::AttendreRecueilDeDépart() { tovik_attendre_recueil(); }

bool PlateformeWeb::PrendreRecueil(std::string& nom, std::string& texte) {
    char* n = nullptr;
    char* octets = nullptr;
    int valeur = 0;
    const int état = tovik_prendre_recueil(&n, &octets, &valeur);
    if (état == 0) return false;
    nom = n;
    std::free(n);
    texte.clear();
    if (octets) {
        texte.assign(octets, static_cast<std::size_t>(valeur));
        std::free(octets);
    }
    using Genre = ErreurFichier::Genre;
    switch (état) {
    case Lu:
        if (texte.size() <= tailleMaxRecueil_) return true;
        [[fallthrough]];
    case TropGrand:
        throw ErreurFichier(Genre::TropGrand, nom, "plus de " + TailleLisible(tailleMaxRecueil_));
    case Introuvable:
        throw ErreurFichier(Genre::Introuvable, nom);
    case RéponseDuSite:
        throw ErreurFichier(Genre::Illisible, nom,
                            "le site a répondu par l'erreur " + std::to_string(valeur));
    case SansRéponse:
        throw ErreurFichier(Genre::Illisible, nom,
                            "le site ne l'a pas envoyé (le réseau est peut-être coupé)");
    case AdresseRefusée:
        // Only a file of the page's own site, by a path that stays in it.
        throw ErreurFichier(Genre::Illisible, nom,
                            "un recueil nommé dans l'adresse de la page doit être un fichier de "
                            "ce site, donné par un chemin relatif sans « : », « // », « .. », "
                            "« % », « ? » ni « # »");
    case IllisibleIci:
    default:
        throw ErreurFichier(Genre::Illisible, nom, "le navigateur n'a pas pu le lire");
    }
}

// The music was rendered once when the page was built (web/README.md):
// the page loops it, so the MIDI file itself is not read here.
void PlateformeWeb::OuvrirMusique(const std::string&) { tovik_musique("ouvrir"); }
void PlateformeWeb::JouerMusique() { tovik_musique("jouer"); }
void PlateformeWeb::ArrêterMusique() { tovik_musique("arreter"); }

} // namespace tovik
