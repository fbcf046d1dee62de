// A lucky-draw test world: a runtime, an in-memory settings store, a fake
// clock and a content folder holding a pool table the test writes. Rows
// start with nothing to give (limits 0, active from day 1).
//
//   Row(37) = {.day = 2, .life = 5};
//   Launch();                         // writes the table, LDDataCtrl::InitData()
//   EXPECT_EQ(Ctrl().GetZZPRewardID(), 37);
//   NextDay();                        // 22 hours later, one day check
//   Restart();                        // a new process over the same store and table
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Runtime.h"
#include "luckydata/LuckyDrawCtrl.h"
#include "platform/FakeClock.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Resources.h"
#include "tests/support/TempDir.h"

namespace ldtest {

struct PoolRow {
    int day = 0;          // day_limit
    int life = 0;         // life_limit
    int type = 2;         // reward_type
    float value = 100;    // value
    int activeDay = 1;    // active_day
};

class LuckyDrawTest : public ::testing::Test {
protected:
    LuckyDrawTest();
    ~LuckyDrawTest() override;

    PoolRow& Row(int rewardID) { return rows[static_cast<size_t>(rewardID - 1)]; }
    // The rows as the table's JSON text.
    std::string TableText() const;
    void WriteTableText(const std::string& text);
    void RemoveTable();
    // Writes the rows, then starts the lucky draw as the bootstrap does.
    void Launch();
    // Ends this process and starts a new one over the same store, clock and
    // table file (rewrite it first with WriteTableText(TableText()) to change it).
    void Restart();
    // 22 hours later, one lucky-draw day check.
    void NextDay();
    // Grants a prize `times` times, as the reward panel does.
    void Grant(int rewardID, int times = 1);
    LuckyDrawCtrl& Ctrl() { return *LuckyDrawCtrl::sInstance; }

    testsupport::TempDir dir;
    std::optional<engine::Runtime> runtime;
    platform::MemorySettingsStore store;
    platform::FakeClock clock;
    platform::Resources resources;
    engine::LogCapture log;
    std::vector<PoolRow> rows = std::vector<PoolRow>(59);
};

}  // namespace ldtest
