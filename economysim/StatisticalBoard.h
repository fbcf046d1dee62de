// The board without physics: pieces come onto it and leave it as the
// calibration says pieces of their kind of coming do on the physical board.
// When a piece comes, its fate is drawn at once: into the collect box, over
// the ledge or off at the sides after a delay drawn from the table, or
// staying until a court clear takes it. A court clear (BeginClear) redraws
// the fate of every piece then on the board from what a clear's sweep does,
// and the pieces dropped while it runs take the fate of pieces dropped
// during a clear; the level-up takes off whatever is left (TakeOff).
//
//   StatisticalBoard board(table);
//   board.Add({.coinID = 1, .rewardID = 6, .origin = PieceOrigin::Tap}, now);
//   while (auto d = board.PopDue(now)) credit(d->piece, d->exit);
//   board.BeginClear(now, now + 8.4);  ...  std::vector<Piece> left = board.TakeOff();
//
// Times are seconds of board time (the board only runs while it is on
// screen). Draws come from the engine's generator.
#pragma once

#include <cstdint>
#include <optional>
#include <queue>
#include <vector>

#include "economy/PieceTrace.h"
#include "economysim/BoardCalibration.h"

namespace economysim {

class StatisticalBoard {
public:
    struct Piece {
        int coinID = 0;
        int rewardID = 0;  // 0 or -1: none
        PieceOrigin origin = PieceOrigin::Tap;
    };
    struct Departure {
        Piece piece;
        BoardCalibration::Exit exit;
        double time;
    };

    explicit StatisticalBoard(const BoardCalibration& table) : table_(table) {}

    void Add(const Piece& piece, double now);
    // The time of the next departure, if any piece is leaving.
    std::optional<double> NextDeparture();
    // The next departure due at or before `now`, taken off the board.
    std::optional<Departure> PopDue(double now);
    // A court clear begins now and its level-up comes at `levelUp`.
    void BeginClear(double now, double levelUp);
    // The level-up: every piece still on the board, taken off.
    std::vector<Piece> TakeOff();
    bool clearing() const { return clearing_; }
    size_t size() const { return onBoard_; }

private:
    struct Slot {
        Piece piece;
        uint32_t generation = 0;  // changes whenever the piece's fate is redrawn or it leaves
        bool alive = false;
    };
    struct Scheduled {
        double time;
        uint64_t order;  // ties: the order they were scheduled in
        uint32_t slot, generation;
        BoardCalibration::Exit exit;
        bool operator>(const Scheduled& o) const { return time != o.time ? time > o.time : order > o.order; }
    };

    // Draws and schedules a fate: the exit's delay from `from`, at the latest at `latest`.
    void Schedule(uint32_t slot, const BoardCalibration::Fate& fate, double from, double latest);
    void DropStale();

    const BoardCalibration& table_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::priority_queue<Scheduled, std::vector<Scheduled>, std::greater<>> queue_;
    uint64_t order_ = 0;
    size_t onBoard_ = 0;
    bool clearing_ = false;
    double levelUp_ = 0;
};

}  // namespace economysim
