// The "Main" scene's board over the shipped tables, started as a launch
// starts it (economy first, then the board), in a GameTestEnvironment.
// Frames move the fake clock along; Restart() ends the run without any
// shutdown work, as a killed process would, and starts the board again over
// the same store.
//
//   class MyTest : public boardtest::BoardTest {};
//   TEST_F(MyTest, X) {
//       ClearBoard();                          // no pre-coin layout in the way
//       CoinEffect* coin = Drop(1, {0.1f, 0.1f, 2.8f});
//       Run(2.0);
//   }
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "board/CoinData.h"
#include "engine/Math.h"
#include "tests/support/GameTestEnvironment.h"

class CoinCtrl;
class CoinEffect;
class CoinManager;

namespace boardtest {

class BoardTest : public ::testing::Test {
protected:
    void SetUp() override { StartBoard(); }

    // Economy, then the board; runs the board's first frame.
    void StartBoard();
    // A kill and a new launch over the same store.
    void Restart();
    // Frames of 1/60 s; the clock moves with them.
    void Frames(int frames);
    void Run(double seconds);

    CoinManager& board();
    CoinCtrl& coins();
    // Pieces on the board, not taken by a collector.
    std::vector<CoinEffect*> Pieces();
    CoinEffect* PieceWithId(const std::string& id);
    // Takes every piece off the board and zeroes the court, without credit.
    void ClearBoard();
    // A piece of coinID made as the spawner makes one, with court bookkeeping
    // for coins, placed at a world point; its first frame has not run yet.
    CoinEffect* Drop(int coinID, engine::Vector3 at, int size = 0);
    // The stored heap (the store's pieces of "Main_CoinSaveData"), records
    // with their latest stored pose.
    std::map<std::string, CoinData> Saved();

    testsupport::GameTestEnvironment env;
};

}  // namespace boardtest
