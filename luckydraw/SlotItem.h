// One row of the slot machine's help panel: a result kind, the symbol its
// picture starts with, what it pays and its chance of the next draw.
#pragma once

#include "luckydraw/SlotType.h"

struct SlotItem {
    float possibility = 0;            // chance of the next draw, 0..1
    SlotType type = SlotType::SEVEN;  // the first symbol of the kind's picture
    float coinValue = 0;              // the amount it pays (cash or service coins)
};
