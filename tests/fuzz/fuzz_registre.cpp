// Any bytes as the roster. Two games start on it, one after the other; the
// second saves, then the first. Every record of the file must survive both
// saves, changed only where a saving player's record stands or added at the
// end, and the game reading the file again must see exactly that.
#include "engine/registre.h"
#include "platform/unicode.h"
#include "tests/actions/actions.h"
#include "tests/fuzz/commun.h"

#include <algorithm>
#include <fstream>

using namespace tovik;

namespace {

using Fiches = std::vector<std::pair<std::string, std::string>>;

Fiches Toutes(const Registre& r) {
    Fiches f;
    for (const auto& fiche : r.fiches) f.emplace_back(fiche.nom, fiche.niveau);
    return f;
}

// A recorded level as a game reads it: 1 to 20, spaces around allowed;
// anything else counts as 1.
int Lu(const std::string& v) {
    const auto début = v.find_first_not_of(' ');
    if (début == std::string::npos) return 1;
    const std::string chiffres = v.substr(début, v.find_last_not_of(' ') - début + 1);
    if (chiffres.empty() || chiffres.size() > 2 ||
        chiffres.find_first_not_of("0123456789") != std::string::npos)
        return 1;
    const int n = std::stoi(chiffres);
    return n >= 1 && n <= 20 ? n : 1;
}

// What a save of that player must do to the records, told independently of
// the game: the name as the roster can hold it, his first record changed
// (never to a lower level than it held, its name kept as written), or a new
// one at the end.
// The name as the roster can hold it: its pieces between line breaks and
// other control characters joined by one space, a double quote turned into
// an apostrophe.
std::string NomDuRegistre(const std::string& tapé) {
    std::vector<std::string> morceaux(1);
    for (std::size_t i = 0; i < tapé.size(); ++i) {
        const auto c = static_cast<unsigned char>(tapé[i]);
        const auto d = i + 1 < tapé.size() ? static_cast<unsigned char>(tapé[i + 1]) : 0;
        const auto e = i + 2 < tapé.size() ? static_cast<unsigned char>(tapé[i + 2]) : 0;
        std::size_t coupure = c < 0x20 || c == 0x7F                                ? 1
                              : c == 0xC2 && d >= 0x80 && d <= 0x9F                ? 2
                              : c == 0xE2 && d == 0x80 && (e == 0xA8 || e == 0xA9) ? 3
                                                                                   : 0;
        if (coupure) {
            morceaux.emplace_back();
            i += coupure - 1;
        } else {
            morceaux.back() += c == '"' ? '\'' : static_cast<char>(c);
        }
    }
    std::string nom;
    for (const auto& m : morceaux)
        if (!m.empty()) nom += (nom.empty() ? "" : " ") + m;
    return nom;
}

bool Enregistrable(const std::string& tapé) {
    const std::string nom = NomDuRegistre(tapé);
    return !nom.empty() && nom != NomAnonyme;
}

void Appliquer(Fiches& fiches, const std::string& tapé, int niveau) {
    if (!Enregistrable(tapé)) return;
    const std::string nom = NomDuRegistre(tapé);
    for (auto& [n, v] : fiches)
        if (!n.empty() && FormeNFC(n) == FormeNFC(nom)) {
            v = std::to_string(std::max(niveau, Lu(v)));
            return;
        }
    fiches.emplace_back(nom, std::to_string(niveau));
}

[[noreturn]] void Échec(const char* quoi) {
    std::fprintf(stderr, "%s\n", quoi);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* données, std::size_t taille) {
    static const bool prêt = (verif::PréparerDossier(fuzz::Dossier(), fuzz::NiveauSimple()), true);
    (void)prêt;
    const std::string registre = fuzz::Dossier() + "/Utilisateur.txt";
    const std::string avant(reinterpret_cast<const char*>(données), taille);
    {
        std::ofstream f(registre, std::ios::binary | std::ios::trunc);
        f << avant;
    }
    // The first two bytes pick the players: new ones, or players of the file.
    const Registre lu = LireRegistre(avant);
    const auto joueurs = lu.Joueurs();
    auto choisir = [&](std::size_t i, const char* nouveau) -> std::string {
        if (taille <= i || joueurs.empty() || données[i] % 3 == 0) return nouveau;
        return joueurs[données[i] % joueurs.size()]->nom;
    };
    const std::string premier = choisir(0, "Zoé"), second = choisir(1, "Beta");
    const int niveauPremier = 1 + (taille > 2 ? données[2] % 20 : 0);
    const int niveauSecond = 1 + (taille > 3 ? données[3] % 20 : 0);

    PlateformeVirtuelle p1(fuzz::Dossier()), p2(fuzz::Dossier());
    Jeu j1(p1, p1), j2(p2, p2);
    p1.saisies.push_back(premier);
    p2.saisies.push_back(second);
    try {
        j1.Charger();
        j2.Charger();
        j2.NiveauMax = static_cast<std::int16_t>(niveauSecond);
        p2.réponses.push_back(Réponse::Non);
        j2.MnuQuit_Click(); // saves
        j1.NiveauMax = static_cast<std::int16_t>(niveauPremier);
        p1.réponses.push_back(Réponse::Non);
        j1.MnuQuit_Click();
    } catch (const FinProgramme& f) {
        fuzz::Fin(f);
        return 0;
    }
    for (const auto* p : {&p1, &p2})
        if (!p->Messages().empty() && p->Messages()[0].boutons == Boutons::OK)
            Échec("une sauvegarde a échoué");

    std::ifstream f(registre, std::ios::binary);
    const std::string après((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    Fiches attendu = Toutes(lu);
    Appliquer(attendu, second, niveauSecond);
    Appliquer(attendu, premier, niveauPremier);
    const Registre relu = LireRegistre(après);
    if (Toutes(relu) != attendu) Échec("des fiches ont changé ou disparu");
    if (premier == NomAnonyme && second == NomAnonyme && après != avant)
        Échec("le fichier a changé sans joueur à enregistrer");

    // And the game reading it finds its records and the first player's level.
    PlateformeVirtuelle p3(fuzz::Dossier());
    Jeu j3(p3, p3);
    p3.saisies.push_back(premier);
    j3.Charger();
    const auto joueursRelus = relu.Joueurs();
    const std::size_t dansLesCases = std::min<std::size_t>(joueursRelus.size(), TailleRegistre);
    if (j3.NbJoueurs != static_cast<int>(dansLesCases) + 1) Échec("nombre de joueurs relus faux");
    for (std::size_t i = 0; i < dansLesCases; ++i)
        if (j3.NomsJoueurs[i + 1] != joueursRelus[i]->nom ||
            j3.NiveauxJoueurs[i + 1] != joueursRelus[i]->niveau)
            Échec("fiche relue autrement");
    // His level as saved: never lower than the one the file gave him.
    const bool enregistrable = Enregistrable(premier);
    int niveauEnregistré = niveauPremier;
    for (const auto& [n, v] : attendu)
        if (!n.empty() && FormeNFC(n) == FormeNFC(NomDuRegistre(premier))) {
            niveauEnregistré = Lu(v);
            break;
        }
    if (enregistrable && j3.NiveauMax != niveauEnregistré)
        Échec("le premier joueur ne retrouve pas son niveau");
    return 0;
}
