/*
 * Finds the executable's folder from /proc/self/exe, or the working directory when that link
 * cannot be read.
 */
#include "platform/plateforme.h"

#include <filesystem>

namespace tovik {

std::string DossierExécutable() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path().string();
    return exe.parent_path().string();
}

} // namespace tovik
