#include "board/BoardStats.h"

#include "engine/ProcessReset.h"

namespace {
BoardStats stats;
engine::ProcessReset resetStats([] { stats = BoardStats{}; });
}  // namespace

BoardStats& BoardStats::Get() { return stats; }
