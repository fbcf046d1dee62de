// `tilt-tower debug ACTION [ARGS...]`: one developer action (debug/DebugAction.h)
// on a data directory, headless. The arguments are checked against the
// action's parameters before anything is opened; then the game starts on
// the directory as simulate starts it (every clock on game time), the board
// plays its first frame, the action runs, and the game plays on until what
// the action started has played out and is saved. Actions that change the
// sandbox's settings keep them in the directory's sandbox.json, so later
// runs on it start with them.
//
//   int status = RunDebug({.action = "add-coins", .args = {"500"}, .dataDir = dir}, stdout, stderr);
//
// Output: the action's line ("add-coins: coin balance 600") or its report
// (inspect) on `out`. Errors are one line on `errors`: 2 for bad input (an
// unknown action, a missing, extra, unparsable or out-of-range argument, an
// action that only lasts for one run), with nothing opened; 1 when the game
// cannot start or the action refuses in the game's state. Throws what
// Session throws.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct DebugOptions {
    std::string action;
    std::vector<std::string> args;
    std::filesystem::path dataDir;
    uint64_t seed = 1;
    std::optional<std::filesystem::path> sandboxFile;
};

int RunDebug(const DebugOptions& options, std::FILE* out, std::FILE* errors);
