#include "levels/script.h"

#include "platform/dossiers.h"
#include "platform/erreurs.h"

#include <cctype>
#include <fstream>
#include <random>

namespace tovik {

DossierTemporaire::DossierTemporaire(const std::string& préfixe) {
    std::random_device alea;
    const std::filesystem::path base = DossierTemporaireDuSystème();
    std::error_code ec;
    for (int essai = 0; essai < 100; ++essai) {
        auto c = base / (préfixe + "-" + std::to_string(alea()) + std::to_string(alea()));
        if (std::filesystem::create_directory(c, ec)) {
            chemin_ = c;
            return;
        }
        if (ec) break;
    }
    throw std::runtime_error("aucun dossier temporaire ne peut être créé dans « " + base.string() +
                             " »" + (ec ? " : " + CauseSystème(ec.value(), true) : std::string()));
}

DossierTemporaire::~DossierTemporaire() {
    std::error_code ec;
    std::filesystem::permissions(chemin_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(chemin_, ec);
}

void ÉcrireFichier(const std::string& chemin, const std::string& contenu) {
    std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
    f << contenu;
    if (!f) throw std::runtime_error("écriture impossible : " + chemin);
}

std::string Lignes(const std::vector<std::string>& rangées) {
    std::string s;
    for (const auto& r : rangées) s += r + "\r\n";
    return s;
}

void ÉcrireDessinsFactices(const std::string& dossier) {
    for (const auto& nom : Jeu::FichiersDesDessins()) {
        std::ofstream f(std::filesystem::path(dossier) / nom, std::ios::binary);
        f << (nom.find(".JPG") != std::string::npos ? "\xFF\xD8\xFF\xE0 stand-in"
                                                    : "GIF89a stand-in");
    }
}

void VérifierScript(const std::string& script) {
    for (char c : script) {
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        if (std::string("GHDB.we").find(c) == std::string::npos)
            throw ErreurScript(std::string("pas de script avec le caractère « ") + c + " »");
    }
}

void JouerPas(Jeu& j, char pas) {
    switch (pas) {
    case 'G':
        j.Form_KeyDown(FlècheGauche);
        break;
    case 'H':
        j.Form_KeyDown(FlècheHaut);
        break;
    case 'D':
        j.Form_KeyDown(FlècheDroite);
        break;
    case 'B':
        j.Form_KeyDown(FlècheBas);
        break;
    case '.':
    case 'w':
        if (j.MinMouvement->Enabled()) j.MinMouvement_Timer();
        if (pas == 'w') break;
        [[fallthrough]];
    case 'e':
        if (j.MinMechant->Enabled()) j.MinMechant_Timer();
        break;
    default:
        break;
    }
}

} // namespace tovik
