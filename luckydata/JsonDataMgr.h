// The lucky-draw pool table "JsonFile/DaruDeze_LuckyDraw": a JSON array of
// rows, row n carrying id n, each with the keys "id", "pool_id",
// "day_limit", "life_limit", "reward_type", "value" and "active_day" (numbers,
// or strings holding numbers). LDDataCtrl::InitData loads it at start-up.
//
//   JsonDataMgr::Init();
//   if (JsonDataMgr::IsRewardPoolReady()) {
//       const CLDRewardPool* row = JsonDataMgr::GetRewardPool(44);
//   }
//
// A table that is missing, malformed (not an array of such rows, a value that
// does not parse, a row whose id is not its position) or shorter than 59 rows
// is refused whole: the list stays empty, a warning names the table and what
// is wrong, and the lucky draw is unavailable until a later load succeeds.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "luckydata/CLDRewardPool.h"
#include "platform/Json.h"

class JsonDataMgr {
public:
    static constexpr const char* LuckyDrawTableName = "DaruDeze_LuckyDraw";
    // Rows the lucky-draw games need: reward IDs 1..59.
    static constexpr int MinRewardPoolRows = 59;

    // The rows in file order; entry ID - 1 is reward ID ID.
    static std::vector<CLDRewardPool> s_RewardPoolList;

    // Loads the text resource "JsonFile/" + name and parses it. On failure
    // gives nothing and, when whatIsWrong is given, says why.
    static std::optional<platform::JsonValue> LoadTableJsonData(const std::string& name,
                                                                std::string* whatIsWrong = nullptr);
    static void Init();
    static void InitRewardPool();

    // True after a load that accepted the table.
    static bool IsRewardPoolReady();
    // The row of a reward ID, or null when the ID is not in the table.
    static const CLDRewardPool* GetRewardPool(int rewardID);

    // Back to a process that has loaded nothing (registered with engine::ProcessReset).
    static void ResetStatics();

private:
    static bool s_RewardPoolReady;
};
