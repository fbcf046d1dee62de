// The tilt-tower command line:
//
//   tilt-tower [play]                 the game in a window
//   tilt-tower simulate [--seconds N] [--tap-rate R] [--seed S] [--json]
//   tilt-tower screenshot OUT.png [--seconds N] [--scene NAME] [--size WxH]
//   tilt-tower stats
//   common: --data-dir DIR, --seed S, --sandbox FILE, --threads N, --help
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/SimulatedPlayer.h"

struct CommandLine {
    std::string command = "play";  // play, simulate, screenshot or stats
    bool commandGiven = false;     // named on the command line, not the default
    bool help = false;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> sandboxFile;
    std::optional<uint64_t> seed;
    std::optional<int> threads;  // the engine's worker threads; none: the machine's
    double seconds = 60;   // simulate and screenshot: game time to play
    double tapRate = SimulatedPlayer::kDefaultTapRate;  // simulate: taps per second
    bool json = false;     // simulate: the report as one JSON object
    std::filesystem::path screenshotFile;
    std::string scene = "Main";
    int width = 540, height = 960;  // screenshot: picture size in pixels
};

struct ParseResult {
    std::optional<CommandLine> commandLine;
    std::string error;  // one line, when commandLine is empty
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
// The help text of one command (or of them all for "").
std::string UsageText(const std::string& command);
