// One row of "DaruDeze_Fruit": row k (0-based) is fruit ID k + 1 (coin ID
// k + 10). The slot machine's fruit prize draws fruits whose lock level the
// player has reached.
#pragma once

struct CFruitWeight {
    int id = 0;         // kept; rows are found by position
    int amount = 0;     // kept, not read
    int lockLevel = 0;  // the player level from which the fruit can be drawn
    int weight = 0;     // relative weight, 0 or more
};
