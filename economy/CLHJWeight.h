// One row of "DaruDeze_LHjRewardOther": row k (0-based) is the relative
// weight of board slot prize k + 1.
#pragma once

struct CLHJWeight {
    int id = 0;      // kept; rows are found by position
    int weight = 0;  // relative weight, 0 or more
};
