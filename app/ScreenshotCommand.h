// `tilt-tower screenshot OUT.png`: plays a scene offscreen for a number of
// seconds of game time, with the simulated player of `simulate` tapping at
// its default rate, and writes the last frame as a PNG. Needs no display
// (see engine::render::Window::Open). Every clock follows game time; the
// data directory is a fresh temporary one unless given, so a screenshot
// never spends the player's coins.
//
//   int status = RunScreenshot({.file = "shot.png", .seconds = 5}, stderr);
//
// `presses` tap named buttons at given times (app/ButtonPress.h), by default
// half a second before the picture; `drags` drag the pointer through points
// of the picture (app/PointerDrag.h). Errors are one line on `errors`: 2 for a
// scene that does not exist or a press that cannot be made, 1 for the rest.
// Throws what Session throws.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/TimedActions.h"

struct ScreenshotOptions {
    std::filesystem::path file;
    double seconds = 60;                // game time played before the picture
    std::string scene = "Main";
    int width = 540, height = 960;      // picture size in pixels
    uint64_t seed = 1;
    std::optional<std::filesystem::path> dataDir;  // none: a fresh temporary folder, removed afterwards
    std::optional<std::filesystem::path> sandboxFile;
    std::vector<TimedRequest> presses;  // buttons to press (see app/ButtonPress.h)
    std::vector<TimedRequest> drags;    // pointer drags (see app/PointerDrag.h)
    std::vector<TimedRequest> debugRequests;  // developer actions (see app/DebugRequests.h)
    bool debugOverlay = false;  // the developer overlay open in the picture
};

int RunScreenshot(const ScreenshotOptions& options, std::FILE* errors);
