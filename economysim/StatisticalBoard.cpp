/*
 * Simulates the board as a queue of departures ordered by time. Add puts a piece in a slot and
 * draws its fate; NextDeparture and PopDue then read the queue. Queue entries are not removed when
 * a fate changes: the slot's generation moves on, and DropStale discards entries that no longer
 * match. BeginClear redraws fates this way, and TakeOff ends the clear and empties everything.
 */
#include "economysim/StatisticalBoard.h"

#include <algorithm>
#include <limits>

#include "engine/Random.h"

namespace economysim {

namespace {
constexpr double kNever = std::numeric_limits<double>::infinity();
// A swept piece leaves before the level-up that takes the others off.
constexpr double kBeforeLevelUp = 1e-3;

// Shifting 64 bits right by 11 leaves 53, which a double holds exactly, so the result is at least
// 0 and below 1.
double Uniform() { return static_cast<double>(engine::Random::Bits() >> 11) * 0x1.0p-53; }
}  // namespace

void StatisticalBoard::Schedule(uint32_t slot, const BoardCalibration::Fate& fate, double from, double latest) {
    const double u = Uniform();
    double cumulative = 0;
    // One draw is matched against running sums of the shares. With shares 0.5, 0.2 and 0.1, a draw
    // of 0.6 passes 0.5 and takes the second exit at 0.7, while 0.9 passes them all and nothing is
    // queued.
    for (int e = 0; e < BoardCalibration::kExits; ++e) {
        cumulative += fate.share[static_cast<size_t>(e)];
        if (u >= cumulative) continue;
        // A clear's sweep ends by its level-up: a piece it sweeps off leaves by then.
        const double time = std::min(latest, from + BoardCalibration::Quantile(fate.delay[static_cast<size_t>(e)], Uniform()));
        // The lower bound wins when latest is already past: with from at 10 and latest at 9.999,
        // the piece leaves at 10, not before it came.
        queue_.push({std::max(time, from), order_++, slot, slots_[slot].generation, static_cast<BoardCalibration::Exit>(e)});
        return;
    }
    // It stays.
}

void StatisticalBoard::Add(const Piece& piece, double now) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& s = slots_[slot];
    s.piece = piece;
    s.alive = true;
    // The generation must change before Schedule copies it, or the new entry would not match the
    // slot.
    ++s.generation;
    ++onBoard_;
    if (clearing_)
        Schedule(slot, table_.clear.dropped, now, levelUp_ - kBeforeLevelUp);
    else
        Schedule(slot, table_.FateOf(piece.origin), now, kNever);
}

void StatisticalBoard::DropStale() {
    // Stale entries are removed only when they reach the top, since a priority queue cannot erase
    // from its middle.
    while (!queue_.empty()) {
        const Scheduled& top = queue_.top();
        const Slot& s = slots_[top.slot];
        if (s.alive && s.generation == top.generation) return;
        queue_.pop();
    }
}

std::optional<double> StatisticalBoard::NextDeparture() {
    DropStale();
    if (queue_.empty()) return std::nullopt;
    return queue_.top().time;
}

std::optional<StatisticalBoard::Departure> StatisticalBoard::PopDue(double now) {
    DropStale();
    if (queue_.empty() || queue_.top().time > now) return std::nullopt;
    const Scheduled top = queue_.top();
    queue_.pop();
    Slot& s = slots_[top.slot];
    s.alive = false;
    // Together with alive being false, this keeps old entries from matching the piece that next
    // reuses the slot.
    ++s.generation;
    free_.push_back(top.slot);
    --onBoard_;
    return Departure{s.piece, top.exit, top.time};
}

void StatisticalBoard::BeginClear(double now, double levelUp) {
    clearing_ = true;
    levelUp_ = levelUp;
    for (uint32_t slot = 0; slot < slots_.size(); ++slot) {
        Slot& s = slots_[slot];
        if (!s.alive) continue;
        // This cancels the departure drawn earlier. A piece whose new draw gives no exit has no
        // live entry and waits for TakeOff.
        ++s.generation;
        Schedule(slot, table_.clear.onBoard, now, levelUp - kBeforeLevelUp);
    }
}

std::vector<StatisticalBoard::Piece> StatisticalBoard::TakeOff() {
    std::vector<Piece> left;
    for (uint32_t slot = 0; slot < slots_.size(); ++slot) {
        Slot& s = slots_[slot];
        if (!s.alive) continue;
        left.push_back(s.piece);
        s.alive = false;
        ++s.generation;
    }
    // Clearing the slots restarts generations at 0, so the queue must be emptied with them; an old
    // entry could otherwise match a new piece.
    slots_.clear();
    free_.clear();
    queue_ = {};
    onBoard_ = 0;
    clearing_ = false;
    return left;
}

}  // namespace economysim
