// One row of "DaruDeze_LHjReward2": when the board slot machine forces the
// court-clear prize. Row k (0-based) serves player level k + 1; levels past
// the last row use the last row. The prize is forced from the play on which
// the plays since the last level-up reach maxCount.
#pragma once

struct CReward2Ratio {
    int level = 0;     // the level the row is for; kept, rows are found by position
    int minCount = 0;  // plays since the last level-up where the ramp starts
    int maxCount = 0;  // plays since the last level-up that force the clear
};
