// The board's pace: how long its steps between two economy operations take.
// The board's components wait these times, and the economy simulator, which
// plays the board without them, schedules its steps by the same figures.
//
//   co_await engine::Wait(BoardPace::kPopInterval);
//   double spin = BoardPace::ReelScrollSeconds(BoardPace::kReels - 1) + BoardPace::kSlotRewardDelay;
#pragma once

namespace BoardPace {

constexpr float kResumeClearDelay = 2.0f;  // seconds after the board starts before an interrupted court clear resumes
constexpr float kPopInterval = 0.2f;       // seconds between two popped prize pieces
constexpr float kAfterPopsDelay = 1.0f;    // seconds after the last pop before the next slot chance
constexpr float kRewardWaitTime = 0.05f;   // seconds between two reported cash rewards
constexpr int kReels = 3;                  // the slot machine's reels, 0..2; the last reports the result
constexpr float kReelCellSeconds = 0.1f;   // seconds per cell of a reel's scroll
constexpr float kSlotRewardDelay = 1.0f;   // seconds between the reels stopping and the prize

// Seconds a reel's scroll takes: its strip's id * 3 + 15 cells and one more.
constexpr float ReelScrollSeconds(int reel, float cellSeconds = kReelCellSeconds) {
    return static_cast<float>(reel * 3 + 16) * cellSeconds;
}

}  // namespace BoardPace
