// `tilt-tower play`: the game in a window. A session with real clocks over
// the player's data directory, the renderer in a resizable portrait window,
// mouse and touch input, sound (silent, with one warning, when there is no
// sound device), the "Main" scene, and frames paced to the game's frame rate
// on real elapsed time until the window closes; the board and the settings
// are saved on the way out. With the developer panels on, F1 opens and
// closes their overlay.
//
//   return RunPlay({.dataDir = platform::DefaultDataDir()}, stderr);
//
// Errors (no display, no OpenGL 3.3, the game cannot start) are one line on
// `errors` and a non-zero result. Throws what Session throws.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>

struct PlayOptions {
    std::filesystem::path dataDir;
    uint64_t seed = 1;
    std::optional<std::filesystem::path> sandboxFile;
    int width = 540, height = 960;  // window size in screen points
    bool debugPanels = false;       // the developer overlay, opened and closed with F1
};

int RunPlay(const PlayOptions& options, std::FILE* errors);
