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

std::string DossierPersonnel(const LireVariable& variable) {
    if (const char* home = variable("HOME"); Absolu(home)) return home;
    // A session started without HOME (a service, a cron job) still has one.
    if (const passwd* compte = ::getpwuid(::getuid()); compte && Absolu(compte->pw_dir))
        return compte->pw_dir;
    return "/tmp";
}

} // namespace

DossiersJeu DossiersPour(const std::string& dossierExécutable, const LireVariable& variable) {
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
    const fs::path base =
        Absolu(xdg) ? fs::path(xdg) : fs::path(DossierPersonnel(variable)) / ".local/share";
    return {données, (base / "tovik").lexically_normal().string()};
}

DossiersJeu DossiersDuJeu() {
    return DossiersPour(DossierExécutable(), [](const char* nom) { return std::getenv(nom); });
}

} // namespace tovik
