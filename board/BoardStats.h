// What happened on the board in this run, counted by the board code where it
// happens: pieces restored, taps, pieces dropped and popped, pieces credited
// in the collect box or over the ledge, pieces lost at the sides. Headless
// runs report it; a new runtime starts it at zero.
//
//   BoardStats::Get().taps += 1;
//   int lost = BoardStats::Get().lostSides;
#pragma once

#include <cstdint>
#include <map>

struct BoardStats {
    int64_t restored = 0;        // pieces rebuilt from the stored heap when the board started
    int64_t taps = 0;            // taps on the tap area, spent or not
    int64_t dropped = 0;         // coins dropped by taps
    int64_t popped = 0;          // pieces popped onto the board (slot prizes, fruits, super shakes, big coins)
    int64_t collectedBox = 0;    // pieces credited in the collect box
    int64_t collectedLedge = 0;  // pieces credited over the front ledge outside the box
    int64_t lostSides = 0;       // pieces lost at the sides (or below the board)
    int64_t rewardsQueued = 0;   // reward IDs queued for the cash-reward service
    int64_t spins = 0;           // board slot machine spins
    std::map<int, int64_t> prizes;  // spins by slot prize ID
    int64_t fruitsCollected = 0; // fruit pieces credited
    int64_t superShakes = 0;     // super-shake pieces dropped
    int64_t courtClears = 0;     // clean courts begun
    int64_t levelUps = 0;        // clean courts ended with a level-up
    int64_t freeCoins = 0;       // coins the HUD gave out while the balance was low

    static BoardStats& Get();
};
