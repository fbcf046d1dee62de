// What happened on the board in this run, counted by the board code where it
// happens: pieces restored, taps, pieces dropped and popped, pieces credited
// in the collect box or over the ledge, pieces lost at the sides. Headless
// runs report it; a new runtime starts it at zero.
//
//   BoardStats::Get().taps += 1;
//   int lost = BoardStats::Get().lostSides;
//
// With tracePieces set it also keeps every piece's trace (economy/PieceTrace.h):
// a piece joins when it comes onto the board (Join gives the index its
// CoinEffect keeps) and leaves once (Leave; a second Leave is ignored).
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "economy/PieceTrace.h"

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
    // Court clears: game seconds at which each began and, once its level-up
    // came, ended (-1 while it runs).
    std::vector<std::pair<double, double>> courtClearTimes;

    bool tracePieces = false;         // keep the traces below
    std::vector<PieceTrace> pieces;   // in the order the pieces came onto the board

    // A piece of this kind came onto the board now; its trace index, -1 while tracing is off.
    int Join(int kind, PieceOrigin origin);
    // The piece of trace index `index` left now (nothing for -1 or a piece that already left).
    void Leave(int index, PieceExit exit);

    static BoardStats& Get();
};
