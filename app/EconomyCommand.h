// `tilt-tower economy`: many simulated players of each profile (or of one)
// over many days on the game's real economy with the statistical board
// (economysim/), every grant checked against the payout limits, and the
// report of what a player earns. Nothing is read from or written to a data
// directory: each player lives in memory.
//
//   EconomyCommandResult r = RunEconomyCommand({.players = 100, .days = 30, .json = true}, stderr);
//   std::fputs(r.output.c_str(), stdout);
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

struct EconomyCommandOptions {
    int players = 100;
    int days = 30;
    std::string profile;  // empty: every profile
    uint64_t seed = 1;
    bool json = false;
    std::optional<std::filesystem::path> chart;  // an SVG of cumulative cash by day
};

struct EconomyCommandResult {
    int exitCode = 0;
    std::string output;  // the report, for standard output
    std::string error;   // one line, when exitCode is not 0
};

// Progress and what the game logged go to `progress` (none when null).
EconomyCommandResult RunEconomyCommand(const EconomyCommandOptions& options, std::FILE* progress);
