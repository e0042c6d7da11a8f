/*
 * Finds the game's folders on a POSIX system and manages a temporary folder. DossiersPour works
 * out the data folder and the per-user folder from the executable's folder, the environment and
 * the account's home; DossiersDuJeu feeds it the real environment. DossierTemporaire makes a
 * randomly named folder under the system's temporary folder and removes it with its contents on
 * destruction.
 */
#include "platform/dossiers.h"

#include "platform/erreurs.h"
#include "platform/plateforme.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>

#ifndef TOVIK_DONNEES_RELATIVES
// The data folder relative to the executable's folder; a build may define another.
#define TOVIK_DONNEES_RELATIVES "../share/tovik"
#endif

namespace tovik {

namespace fs = std::filesystem;

namespace {

bool Absolu(const char* chemin) { return chemin && chemin[0] == '/'; }

// Empty when the account has none.
std::string DossierPersonnel(const LireVariable& variable, const LireCompte& compte) {
    // Only an absolute value counts, so a relative or empty HOME falls through to the account's
    // entry.
    if (const char* home = variable("HOME"); Absolu(home)) return home;
    // A session started without HOME (a service, a cron job) still has one.
    if (std::string dossier = compte(); Absolu(dossier.c_str())) return dossier;
    return {};
}

} // namespace

std::string DossierDuCompte() {
    const passwd* compte = ::getpwuid(::getuid());
    // Empty when the account or its home folder is unknown.
    return compte && compte->pw_dir ? compte->pw_dir : "";
}

DossiersJeu DossiersPour(const std::string& dossierExécutable, const LireVariable& variable,
                         const LireCompte& compte) {
    const fs::path exe(dossierExécutable);
    std::error_code ec;
    // An assets folder beside the executable serves as both folders; an error while testing counts
    // as no folder.
    if (fs::is_directory(exe / "assets", ec)) {
        const std::string assets = (exe / "assets").string();
        return {assets, assets};
    }
    // The path from bin/ to share/tovik/ comes from the install layout and is
    // relative: the installed tree can be moved as a whole.
    const std::string données = (exe / TOVIK_DONNEES_RELATIVES).lexically_normal().string();
    const char* xdg = variable("XDG_DATA_HOME");
    // XDG_DATA_HOME is used over the home folder only when it is absolute.
    if (Absolu(xdg)) return {données, (fs::path(xdg) / "tovik").lexically_normal().string()};
    const std::string personnel = DossierPersonnel(variable, compte);
    // Without any home folder the per-user folder is left empty.
    if (personnel.empty()) return {données, {}};
    return {données, (fs::path(personnel) / ".local/share/tovik").lexically_normal().string()};
}

DossiersJeu DossiersDuJeu() {
    return DossiersPour(DossierExécutable(), [](const char* nom) { return std::getenv(nom); });
}

std::string DossierDuProgramme() { return DossiersDuJeu().données; }

std::string DossierTemporaireDuSystème() {
    const char* tmpdir = std::getenv("TMPDIR");
    std::error_code ec;
    // TMPDIR is used only when it is absolute, a folder, and writable and searchable; otherwise
    // "/tmp".
    if (Absolu(tmpdir) && fs::is_directory(tmpdir, ec) && ::access(tmpdir, W_OK | X_OK) == 0)
        return tmpdir;
    return "/tmp";
}

DossierTemporaire::DossierTemporaire(const std::string& préfixe) {
    std::random_device alea;
    const std::filesystem::path base = DossierTemporaireDuSystème();
    std::error_code ec;
    // Up to 100 random names are tried; a name already taken leads to another try, but any other
    // failure stops at once and its cause goes into the error.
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
    // Owner rights are added first so remove_all can enter folders whose permissions were removed;
    // failures are left in ec and never thrown.
    std::filesystem::permissions(chemin_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(chemin_, ec);
}

} // namespace tovik
