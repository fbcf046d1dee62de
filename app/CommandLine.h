// The tilt-tower command line:
//
//   tilt-tower [play]                 the game in a window
//   tilt-tower simulate [--seconds N] [--tap-rate R] [--seed S] [--scene NAME] [--json] [--pieces FILE]
//                       [--press NAME[@T]]... [--drag "X,Y X,Y ...[@T]"]... [--debug "ACTION ARGS@T"]...
//   tilt-tower screenshot OUT.png [--seconds N] [--scene NAME] [--size WxH] [--press NAME[@T]]...
//                       [--drag "X,Y X,Y ...[@T]"]... [--debug "ACTION ARGS@T"]... [--debug-overlay]
//   tilt-tower stats
//   tilt-tower debug ACTION [ARGS...] | --list
//   tilt-tower economy --players N --days D [--profile NAME] [--seed S] [--json] [--chart OUT.svg]
//   common: --data-dir DIR, --seed S, --sandbox FILE, --threads N, --debug-panels, --help
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/SimulatedPlayer.h"
#include "app/TimedActions.h"

struct CommandLine {
    // Upper bounds of --seconds (simulate and screenshot: 31 days of game
    // time) and --tap-rate (simulate).
    static constexpr double kMaxSeconds = 31 * 86400;
    static constexpr double kMaxTapRate = SimulatedPlayer::kMaxTapRate;

    std::string command = "play";  // play, simulate, screenshot, stats, debug or economy
    bool commandGiven = false;     // named on the command line, not the default
    bool help = false;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> sandboxFile;
    // --seed; without it, the window plays a new game from the operating
    // system's entropy, while simulate and screenshot keep 1 (reproducible).
    uint64_t seed = 1;
    std::optional<int> threads;  // the engine's worker threads; none: the machine's
    double seconds = 60;   // simulate and screenshot: game time to play
    double tapRate = SimulatedPlayer::kDefaultTapRate;  // simulate: taps per second
    bool json = false;     // simulate: the report as one JSON object
    std::optional<std::filesystem::path> piecesFile;  // simulate: every piece's trace, as CSV
    std::filesystem::path screenshotFile;
    std::string scene = "Main";  // simulate and screenshot: where to play
    int width = 540, height = 960;  // screenshot: picture size in pixels
    std::vector<TimedRequest> presses;  // simulate and screenshot: buttons to press, in the order given
    std::vector<TimedRequest> drags;    // simulate and screenshot: pointer drags (app/PointerDrag.h), in the order given
    std::vector<TimedRequest> debugRequests;  // simulate and screenshot: developer actions, in the order given
    bool debugPanels = false;       // --debug-panels: the developer panels also in a Release build
    bool debugOverlay = false;      // screenshot: the developer overlay open in the picture
    bool debugList = false;         // debug --list
    std::string debugAction;        // debug: the action's name and its arguments
    std::vector<std::string> debugArgs;
    // economy: players of each profile (or of the one named), days, where the chart goes.
    int players = 100;
    int days = 30;
    std::string profile;
    std::optional<std::filesystem::path> chartFile;
};

struct ParseResult {
    std::optional<CommandLine> commandLine;
    std::string error;  // one line, when commandLine is empty
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
// The help text of one command (or of them all for "").
std::string UsageText(const std::string& command);
