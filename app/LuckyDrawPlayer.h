// The simulated player of the lucky-draw scene: plays the pages in the
// order slot machine, wheel, scratch cards, pressing each page's button
// whenever it is ready, watching every ad to its end and collecting every
// prize, until nothing is left to play today. It taps like a player, through
// the event system, at most one tap per kTapGap seconds.
//
//   LuckyDrawPlayer player;
//   for (;;) {
//       player.BeforeFrame(1.0f / 60);
//       runtime.Tick(1.0f / 60);
//   }
#pragma once

class LuckyDrawPlayer {
public:
    static constexpr double kTapGap = 0.25;  // seconds between two taps

    // Makes the tap of the coming frame of dt seconds, if one is due.
    void BeforeFrame(float dt);
    // Every page has been played out.
    bool done() const { return done_; }

private:
    double wait_ = 0;  // seconds until the next tap may come
    bool done_ = false;
};
