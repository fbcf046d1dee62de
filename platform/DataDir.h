// Where the game keeps its files (settings store, build settings, sandbox
// state): $XDG_DATA_HOME/tilt-tower, else ~/.local/share/tilt-tower; the
// command line's --data-dir replaces it.
//
//   std::filesystem::path dir = platform::CreateDataDir(platform::DefaultDataDir());
//
// CreateDataDir throws StoreError, naming the folder, when it cannot be made.
#pragma once

#include <filesystem>

namespace platform {

// The default folder (not created). A relative $XDG_DATA_HOME is ignored, as
// the XDG rules ask; without $HOME the home folder comes from the user
// database.
std::filesystem::path DefaultDataDir();
// Makes the folder and its parents when missing; gives the folder.
std::filesystem::path CreateDataDir(const std::filesystem::path& dir);

}  // namespace platform
