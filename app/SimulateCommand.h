// `tilt-tower simulate`: plays headless for a number of seconds of game
// time from the stored state of a data directory (a fresh temporary one
// unless given), seeded, and reports what happened. The launch begins in
// "Main", where the simulated player taps at random points of the tap area
// a number of times a second; with the scene "LuckyDrawScene" it enters the
// lucky draw through the HUD right after start-up and plays its games out.
//
//   SimulateReport report = RunSimulate({.seconds = 600, .tapRate = 2, .seed = 1}, stderr);
//   std::fputs(SimulateJson(report).c_str(), stdout);
//
// Every clock follows game time. With the same seed, store and start time
// the report is the same, apart from wall_seconds and the frame times.
// `presses` tap named buttons at given times (app/ButtonPress.h); the JSON
// report then lists them under "presses". With `piecesFile` every piece's
// trace (kind, how it came, when and where it left) is written there.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/SimulatedPlayer.h"
#include "app/TimedActions.h"

struct SimulateOptions {
    double seconds = 60;    // game time to play
    double tapRate = SimulatedPlayer::kDefaultTapRate;  // taps per second of game time
    uint64_t seed = 1;
    std::optional<std::filesystem::path> dataDir;      // none: a fresh temporary folder, removed afterwards
    std::optional<std::filesystem::path> sandboxFile;
    std::vector<TimedRequest> presses;  // buttons to press (see app/ButtonPress.h)
    std::vector<TimedRequest> drags;    // pointer drags (see app/PointerDrag.h)
    std::vector<TimedRequest> debugRequests;  // developer actions (see app/DebugRequests.h)
    std::string scene = "Main";               // where the player plays
    // Every piece's trace (economy/PieceTrace.h) is written here as CSV at the end of the run.
    std::optional<std::filesystem::path> piecesFile;
};

struct SimulatePress {
    std::string name;
    double time = 0;  // game time of the press
};

struct SimulateReport {
    double seconds = 0;
    uint64_t seed = 0;
    int64_t frames = 0;
    double wallSeconds = 0;
    int64_t taps = 0, dropped = 0, popped = 0;
    int64_t collectedBox = 0, collectedLedge = 0, lostSides = 0;
    int64_t piecesRestored = 0;  // rebuilt from the stored heap when the board started
    int64_t piecesOnBoard = 0;
    int64_t coins = 0, level = 0, slotChances = 0, rewardsQueued = 0;
    int64_t spins = 0, fruitsCollected = 0, superShakes = 0, courtClears = 0, levelUps = 0, freeCoins = 0;
    std::map<int, int64_t> prizes;  // spins by slot prize ID
    // Court clears: game seconds at which each began and ended (-1: still running at the end).
    std::vector<std::pair<double, double>> courtClearTimes;
    // The lucky draw: wheel spins and slot plays started, scratch cards paid
    // out, the prizes shown by reward ID. Then what the cash-reward service
    // granted in the whole run, from the board and the lucky draw alike
    // ("service cash" and "service coins" in the text; the JSON keeps its
    // names "ld_cash" and "ld_coins").
    int64_t ldWheelSpins = 0, ldSlotPlays = 0, ldScratchCards = 0;
    std::map<int, int64_t> ldPrizes;
    double ldCash = 0;
    int64_t ldCoins = 0;
    double frameMsMedian = 0, frameMsP99 = 0;  // wall milliseconds per frame
    std::string startupError;                  // the game could not start (or enter the scene): nothing was played
    std::string saveError;                     // a frame could not be saved: play stopped there
    int stoppedBySignal = 0;  // a stop request ended the run early (StopSignal): its signal
    std::optional<std::vector<SimulatePress>> presses;  // the presses made, when any were asked for
    std::string actionError;  // a press that could not be made stopped the run (exit 2)
    std::string piecesError;  // the piece traces could not be written (exit 1)
};

// Plays the run; progress lines go to `progress` (none when null) every 60
// s of game time on runs longer than that. A stop request (StopSignal) ends
// it after the frame it arrives in. A frame whose commit fails ends the run
// there with `saveError` set and nothing else reported. Throws what Session
// throws.
SimulateReport RunSimulate(const SimulateOptions& options, std::FILE* progress);
std::string SimulateText(const SimulateReport& report);
// One JSON object on one line.
std::string SimulateJson(const SimulateReport& report);
