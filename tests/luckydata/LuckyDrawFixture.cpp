/*
 * Builds the lucky-draw test world and drives it: the platform layer is given the in-memory store,
 * the fake clock and a temporary resource folder, and the pool rows become the table file there.
 * Launch writes that file before InitData reads it, while Restart leaves it as it stands and
 * replaces the runtime.
 */
#include "tests/luckydata/LuckyDrawFixture.h"

#include <filesystem>
#include <fstream>

#include "luckydata/LDDataCtrl.h"
#include "platform/Platform.h"

namespace ldtest {

LuckyDrawTest::LuckyDrawTest() : resources(dir.path()) {
    runtime.emplace(engine::RuntimeOptions{.seed = 7});
    std::filesystem::create_directories(dir.path() / "JsonFile");
    platform::Install({.settings = &store, .trustedClock = &clock, .resources = &resources});
}

LuckyDrawTest::~LuckyDrawTest() {
    // The runtime goes first, while the platform services are still installed.
    runtime.reset();
    platform::Uninstall();
}

std::string LuckyDrawTest::TableText() const {
    std::string text = "[\n";
    for (size_t i = 0; i < rows.size(); ++i) {
        const PoolRow& r = rows[i];
        text += "{\"id\": " + std::to_string(i + 1) + ", \"pool_id\": 1, \"day_limit\": " + std::to_string(r.day) +
                ", \"life_limit\": " + std::to_string(r.life) + ", \"reward_type\": " + std::to_string(r.type) +
                ", \"value\": " + std::to_string(r.value) + ", \"active_day\": " + std::to_string(r.activeDay) + "}";
        text += i + 1 < rows.size() ? ",\n" : "\n";
    }
    return text + "]\n";
}

void LuckyDrawTest::WriteTableText(const std::string& text) {
    std::ofstream(dir.path() / "JsonFile" / "DaruDeze_LuckyDraw.json", std::ios::trunc) << text;
}

void LuckyDrawTest::RemoveTable() { std::filesystem::remove(dir.path() / "JsonFile" / "DaruDeze_LuckyDraw.json"); }

void LuckyDrawTest::Launch() {
    WriteTableText(TableText());
    LDDataCtrl::InitData();
}

void LuckyDrawTest::Restart() {
    runtime.reset();
    // The seed differs from the first runtime's 7, so state that matches after a restart was
    // loaded and not drawn again.
    runtime.emplace(engine::RuntimeOptions{.seed = 11});
    LDDataCtrl::InitData();
}

void LuckyDrawTest::NextDay() {
    // Advances by exactly one day length, the earliest moment at which the check begins a new day.
    clock.AdvanceSeconds(LDDataCtrl::DaySeconds);
    LDDataCtrl::CheckRefreshDay();
}

void LuckyDrawTest::Grant(int rewardID, int times) {
    for (int i = 0; i < times; ++i) LDDataCtrl::GetRewardID(rewardID);
}

}  // namespace ldtest
