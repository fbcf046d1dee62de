// The simulated player of `simulate` and `screenshot`: taps at random points
// of the board's tap area, a number of times a second of game time, each tap
// cast onto the area as a press in the window is (TouchClickArea::TapWorldPoint),
// in the input phase of the frame as the window's presses are.
//
//   runtime.AddSystem(std::make_unique<SimulatedPlayer>(2));   // two taps a second
//   runtime.Tick(1.0f / 60);
#pragma once

#include <algorithm>

#include "engine/Runtime.h"

class SimulatedPlayer : public engine::RuntimeSystem {
public:
    static constexpr double kDefaultTapRate = 2;  // taps per second of game time
    static constexpr double kMaxTapRate = 10000;

    // A rate outside 0 to kMaxTapRate is taken as the nearer bound.
    explicit SimulatedPlayer(double tapRate = kDefaultTapRate)
        : tapRate_(tapRate >= 0 ? std::min(tapRate, kMaxTapRate) : 0) {}

    // Makes the taps that fall due in this frame.
    void PollInput() override;

private:
    double tapRate_;   // taps per second
    double due_ = 0;   // taps owed, fraction carried to the next frame
};
