#include "platform/dossiers.h"

#include "platform/plateforme.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#ifndef TOVIK_DONNEES_RELATIVES
#define TOVIK_DONNEES_RELATIVES "../share/tovik"
#endif

namespace tovik {

namespace fs = std::filesystem;

namespace {

bool Absolu(const char* chemin) { return chemin && chemin[0] == '/'; }

// Empty when the account has none.
std::string DossierPersonnel(const LireVariable& variable, const LireCompte& compte) {
    if (const char* home = variable("HOME"); Absolu(home)) return home;
    // A session started without HOME (a service, a cron job) still has one.
    if (std::string dossier = compte(); Absolu(dossier.c_str())) return dossier;
    return {};
}

} // namespace

std::string DossierDuCompte() {
    const passwd* compte = ::getpwuid(::getuid());
    return compte && compte->pw_dir ? compte->pw_dir : "";
}

DossiersJeu DossiersPour(const std::string& dossierExécutable, const LireVariable& variable,
                         const LireCompte& compte) {
    const fs::path exe(dossierExécutable);
    std::error_code ec;
    if (fs::is_directory(exe / "assets", ec)) {
        const std::string assets = (exe / "assets").string();
        return {assets, assets};
    }
    // The path from bin/ to share/tovik/ comes from the install layout and is
    // relative: the installed tree can be moved as a whole.
    const std::string données = (exe / TOVIK_DONNEES_RELATIVES).lexically_normal().string();
    const char* xdg = variable("XDG_DATA_HOME");
    if (Absolu(xdg)) return {données, (fs::path(xdg) / "tovik").lexically_normal().string()};
    const std::string personnel = DossierPersonnel(variable, compte);
    if (personnel.empty()) return {données, {}};
    return {données, (fs::path(personnel) / ".local/share/tovik").lexically_normal().string()};
}

DossiersJeu DossiersDuJeu() {
    return DossiersPour(DossierExécutable(), [](const char* nom) { return std::getenv(nom); });
}

std::string DossierTemporaireDuSystème() {
    const char* tmpdir = std::getenv("TMPDIR");
    std::error_code ec;
    if (Absolu(tmpdir) && fs::is_directory(tmpdir, ec) && ::access(tmpdir, W_OK | X_OK) == 0)
        return tmpdir;
    return "/tmp";
}

} // namespace tovik
