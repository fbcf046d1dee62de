// What the statistical board knows of the physical one: for each way a piece
// comes onto the board (a tap, a prize pop, a layout, ...), the share of
// pieces that leave in the collect box, over the ledge or at the sides, or
// stay until a court clear takes them, with the delays after which they
// leave; and what a court clear does: how long it lasts, and what becomes of
// the pieces on the board when it begins and of those dropped while it runs.
// Measured from physics runs (`simulate --pieces`) by tools/calibration and
// shipped as a table in content/ ("Economy/BoardCalibration").
//
//   std::string error;
//   std::optional<BoardCalibration> table = BoardCalibration::LoadShipped(error);   // refuses another format
//   const BoardCalibration::Fate& tap = table->FateOf(PieceOrigin::Tap);
//
//   BoardCalibration made = BoardCalibration::Estimate(runs);   // the tool: traces of many runs
//   std::string json = made.Json();
//
// Estimation treats a court clear that begins while a piece is on the board,
// and the end of a run, as censoring (the piece could still have left in its
// own time): the shares and delays are the cumulative incidence of each exit
// (Aalen-Johansen). Delays are quantiles of game seconds on the board.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "economy/PieceTrace.h"

class BoardCalibration {
public:
    static constexpr const char* kFormat = "tilt-tower statistical board 1";
    static constexpr const char* kResource = "Economy/BoardCalibration";
    static constexpr int kQuantiles = 21;  // delay quantiles at 0, 5, ..., 100 %

    // Where a piece leaves, in the order of the shares below.
    enum Exit { Box = 0, Ledge = 1, Side = 2, kExits = 3 };

    // What becomes of pieces of one kind of coming: each exit's share and the
    // delay quantiles of the pieces that leave by it; the rest stays.
    struct Fate {
        int64_t pieces = 0;                            // pieces measured
        std::array<double, kExits> share{};            // box, ledge, side
        std::array<std::vector<double>, kExits> delay; // kQuantiles seconds each (empty when the share is 0)
        double Stays() const { return 1 - share[Box] - share[Ledge] - share[Side]; }
    };

    // The court clear.
    struct Clear {
        int64_t clears = 0;
        std::vector<double> seconds;  // kQuantiles: from the jackpot to the level-up
        Fate onBoard;                 // pieces on the board when it begins (the rest are taken off)
        Fate dropped;                 // pieces dropped while it runs; delays from the drop
    };

    std::string measured;  // the date of the measurement
    std::string command;   // the command that measured it
    int runs = 0;
    double seconds = 0;    // game seconds measured, all runs
    std::map<PieceOrigin, Fate> origins;
    Clear clear;

    // The fate of pieces of this origin; an origin the table does not hold
    // (a big coin, a restored or placed piece) takes that of prize coins.
    const Fate& FateOf(PieceOrigin origin) const;
    // Seconds at quantile u (0..1) of a delay table, linear between its points.
    static double Quantile(const std::vector<double>& quantiles, double u);

    // Reads the table; none, with `error` naming what is wrong, for text that
    // is not JSON, another format or version, or a table without the
    // origins the board needs (tap, prize coins, layout) or the clear.
    static std::optional<BoardCalibration> Parse(std::string_view text, std::string& error);
    // The shipped table from the content resources.
    static std::optional<BoardCalibration> LoadShipped(std::string& error);
    std::string Json() const;

    // One physics run: its piece traces, its court clears (begin, end; -1
    // while still running) and its length.
    struct Run {
        std::vector<PieceTrace> pieces;
        std::vector<std::pair<double, double>> clears;
        double seconds = 0;
    };
    static BoardCalibration Estimate(const std::vector<Run>& runs);
};
