/*
 * Picks the per-user data folder from the environment, with the user database as a fallback, and
 * creates it on request. Choosing touches no folder; only CreateDataDir changes the disk.
 */
#include "platform/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/StoreError.h"

namespace platform {

namespace {

std::filesystem::path HomeDir() {
    // A HOME that is set but empty counts as unset.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
    return {};
}

}  // namespace

std::filesystem::path DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty or relative value falls through to the home folder.
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "tilt-tower";
    return HomeDir() / ".local" / "share" / "tilt-tower";
}

std::filesystem::path CreateDataDir(const std::filesystem::path& dir) {
    std::error_code ec;
    // The error_code form keeps a failure here from throwing filesystem_error, so it can be
    // reported as StoreError. A folder that already exists is no error.
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir))
        throw StoreError("cannot create data directory " + dir.string() + ": " +
                         (ec ? ec.message() : "it exists and is not a directory"));
    return dir;
}

}  // namespace platform
