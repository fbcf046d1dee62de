// The simulated player of `simulate` and `screenshot`: taps at random points
// of the board's tap area, a number of times a second of game time, each tap
// cast onto the area as a press in the window is (TouchClickArea::TapWorldPoint),
// in the input phase of the frame as the window's presses are. Asked to, it
// closes, like a player, a pop-up that keeps the board from taking its taps
// while coins remain, a second after the first refused tap, pressing its
// close or OK button; a run whose presses are scripted leaves pop-ups to the
// script.
//
//   runtime.AddSystem(std::make_unique<SimulatedPlayer>(2, SimulatedPlayer::PopUps::Close));
//   runtime.Tick(1.0f / 60);
#pragma once

#include <algorithm>

#include "engine/Runtime.h"

class SimulatedPlayer : public engine::RuntimeSystem {
public:
    static constexpr double kDefaultTapRate = 2;  // taps per second of game time
    static constexpr double kMaxTapRate = 10000;
    static constexpr double kDismissDelay = 1;  // seconds from the first refused tap to the close

    enum class PopUps { Leave, Close };

    // A rate outside 0 to kMaxTapRate is taken as the nearer bound.
    explicit SimulatedPlayer(double tapRate = kDefaultTapRate, PopUps popUps = PopUps::Leave)
        : tapRate_(tapRate >= 0 ? std::min(tapRate, kMaxTapRate) : 0), popUps_(popUps) {}

    // Makes the taps that fall due in this frame.
    void PollInput() override;

private:
    void DismissBlockingPanel();

    double tapRate_;   // taps per second
    PopUps popUps_;
    double due_ = 0;   // taps owed, fraction carried to the next frame
    double dismissAt_ = -1;  // game time of the next close, or -1: nothing blocks
};
