// The board tables, loaded once at start-up from the text resources
// "JsonFile/DaruDeze_*" (content/JsonFile/). Tables CoinType to ShopState
// land in the economy controller and the shop records; the reward pools stay
// here.
//
//   CoinCtrl::Init();
//   if (std::string error = DataMgr::Init(); !error.empty()) {
//       // one line naming the table, the row and the key: the game cannot start
//   }
//   const CRewardPool& pool = DataMgr::s_RewardPoolList[rewardID - 1];
//
// A table that is missing, is not JSON, lacks a key, holds a value that does
// not parse, repeats a coin-type id or has too few or too many rows for the
// game fails the load: Init gives the message and changes nothing, so no
// table is ever half loaded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/CRewardPool.h"
#include "platform/Json.h"

class DataMgr {
public:
    static constexpr const char* kTableFolder = "JsonFile/";
    static constexpr int kMaxRewardPools = 18;  // reward IDs 1..18
    static constexpr int kMinRewardPools = 5;   // the daily cash warning reads pools 1..5

    static std::vector<CRewardPool> s_RewardPoolList;  // "DaruDeze_Windfall", row k - 1 is reward ID k

    // Loads every board table in order (CoinType, CreateCoinData, DropCoinData,
    // DropCashData, ResetData, ShakeData, LHjReward2, LHjRewardOther, Fruit,
    // ShopItem, ShopState, Windfall); replaces the held tables only when all of
    // them read. Needs CoinCtrl::Init first. Gives "" or the first problem.
    [[nodiscard]] static std::string Init();
    // Holds `pools` as the reward-pool table and gives the player properties
    // the day each pool becomes active.
    static void SetRewardPools(std::vector<CRewardPool> pools);
    // Reads "DaruDeze_Windfall" into `pools`; "" or the problem.
    static std::string ReadRewardPool(std::vector<CRewardPool>& pools);

    // The parsed JSON of resource "JsonFile/" + name; empty with *error set
    // when the resource is missing or is not JSON.
    static std::optional<platform::JsonValue> LoadTableJsonData(std::string_view name, std::string* error = nullptr);

    // A JSON value's text form parsed as a 32-bit int, a 64-bit int or a float, or returned as text.
    static std::optional<int> GetInt(const platform::JsonValue& d) { return d.AsInt(); }
    static std::optional<int64_t> GetLong(const platform::JsonValue& d) { return d.AsInt64(); }
    static std::optional<float> GetFloat(const platform::JsonValue& d) { return d.AsFloat(); }
    static std::string GetString(const platform::JsonValue& d) { return d.Text(); }
};
