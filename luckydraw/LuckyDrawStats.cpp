/*
 * Holds the single set of counters, which callers change directly through the returned reference.
 */
#include "luckydraw/LuckyDrawStats.h"

#include "engine/ProcessReset.h"

namespace {
LuckyDrawStats stats;
engine::ProcessReset resetStats([] { stats = LuckyDrawStats{}; });
}  // namespace

LuckyDrawStats& LuckyDrawStats::Get() { return stats; }
