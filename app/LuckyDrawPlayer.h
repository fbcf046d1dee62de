// The simulated player of the lucky-draw scene: plays the pages in the
// order slot machine, wheel, scratch cards, pressing each page's button
// whenever it is ready, watching every ad to its end and collecting every
// prize, until nothing is left to play today. It taps like a player, through
// the event system, at most one tap per kTapGap seconds. A scratch card it
// opens (the first one listed) it scratches with a zig-zag drag across the
// cover, kDragStep screen pixels a frame, until the card pays out; after
// three cards it watches the unlock ad.
//
//   LuckyDrawPlayer player;
//   for (;;) {
//       player.BeforeFrame(1.0f / 60);
//       runtime.Tick(1.0f / 60);
//   }
#pragma once

#include <cstddef>
#include <vector>

#include "engine/Math.h"

class LuckyDrawPlayer {
public:
    static constexpr double kTapGap = 0.25;   // seconds between two taps
    static constexpr float kDragStep = 40;    // screen pixels the finger moves in a frame
    static constexpr int kZigZagRows = 5;     // sweeps across the cover, top to bottom

    // Makes the tap of the coming frame of dt seconds, if one is due.
    void BeforeFrame(float dt);
    // Every page has been played out.
    bool done() const { return done_; }

private:
    // One frame of the drag over the open card; false when there is none to scratch.
    bool Scratch();
    void EndDrag();

    double wait_ = 0;  // seconds until the next tap may come
    bool done_ = false;
    std::vector<engine::Vector2> dragPath_;  // the zig-zag, screen pixels; empty: no drag
    size_t dragStep_ = 0;                   // the next point of the path
};
