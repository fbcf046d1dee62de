// What happened in the lucky draw in this run, counted where it happens:
// wheel spins and slot plays started, scratch cards paid out, and the prizes
// the reward panel showed.
// Headless runs report it; a new runtime starts it at zero.
//
//   LuckyDrawStats::Get().wheelSpins += 1;
//   int64_t shown = LuckyDrawStats::Get().prizes[37];
#pragma once

#include <cstdint>
#include <map>

struct LuckyDrawStats {
    int64_t wheelSpins = 0;         // spins of the wheel started
    int64_t slotPlays = 0;          // plays of the slot machine started
    int64_t scratchCards = 0;       // scratch cards paid out
    std::map<int, int64_t> prizes;  // prizes shown by the reward panel, by reward ID

    static LuckyDrawStats& Get();
};
