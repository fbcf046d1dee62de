/*
 * Keeps one process-wide set of board counters and the piece traces, which Join appends and Leave
 * completes by index. Nothing here removes a single trace, so an index holds until the reset
 * replaces the whole record.
 */
#include "board/BoardStats.h"

#include "engine/ProcessReset.h"
#include "engine/Time.h"

namespace {
BoardStats stats;
// The reset also turns tracePieces off, so tracing has to be switched on after it.
engine::ProcessReset resetStats([] { stats = BoardStats{}; });
}  // namespace

BoardStats& BoardStats::Get() { return stats; }

int BoardStats::Join(int kind, PieceOrigin origin) {
    if (!tracePieces) return -1;
    const double now = engine::Time::time();
    pieces.push_back({.kind = kind, .origin = origin, .born = now, .left = now, .exit = PieceExit::Board});
    return static_cast<int>(pieces.size()) - 1;
}

void BoardStats::Leave(int index, PieceExit exit) {
    if (index < 0 || static_cast<size_t>(index) >= pieces.size()) return;
    PieceTrace& trace = pieces[static_cast<size_t>(index)];
    if (trace.exit != PieceExit::Board) return;
    trace.exit = exit;
    trace.left = engine::Time::time();
}
