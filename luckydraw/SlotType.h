// The lucky-draw slot machine's symbols; SlotMachine::itemSprs holds their
// sprites in this order. Results use symbols 0..4, the reels' fillers all.
#pragma once

enum class SlotType {
    SEVEN = 0,
    HOE = 1,
    RING = 2,
    DIAMOND = 3,
    LEMON = 4,
    MELON = 5,
    STRAWBERRY = 6,
    CHERRY = 7,
};
