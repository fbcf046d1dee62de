/*
 * Reads the board tables into local copies and hands them over only after the last one has passed,
 * which is what keeps a failed load from touching the held ones. The reward pools stay in a static
 * list here, and the rest goes to the CoinCtrl instance. Each table's text passes through
 * LoadTableJsonData, whose process-wide cache of parsed documents is guarded by a mutex.
 */
#include "economy/DataMgr.h"

#include <mutex>
#include <unordered_map>

#include "common/Log.h"
#include "common/PropCtrl.h"
#include "economy/CoinCtrl.h"
#include "economy/TableReader.h"
#include "engine/ProcessReset.h"
#include "platform/Platform.h"

std::vector<CRewardPool> DataMgr::s_RewardPoolList;

namespace {
// Only the pool list is emptied; the parsed documents stay for the next launch in the same
// process.
engine::ProcessReset resetDataMgr([] { DataMgr::s_RewardPoolList.clear(); });

// The tables parsed so far, by path, with the text each was parsed from: a
// process that launches the game many times (the headless runs, the tests)
// parses a table again only when its text has changed. A parsed document is
// read-only and shared by its values.
struct ParsedTable {
    std::string text;
    platform::JsonValue doc;
};
std::mutex parsedTablesMutex;
std::unordered_map<std::string, ParsedTable> parsedTables;
}  // namespace

std::string DataMgr::Init() {
    Log::print("    CoinCtrl.sInstance.", CoinCtrl::sInstance == nullptr);
    if (!CoinCtrl::sInstance) return "the board tables need the economy controller: CoinCtrl::Init must run first";
    CoinCtrl::JsonTables tables;
    std::vector<CRewardPool> pools;
    std::string error = CoinCtrl::ReadJsonData(tables);
    // Skipped after an earlier failure, so the first problem is the one reported.
    if (error.empty()) error = ReadRewardPool(pools);
    if (!error.empty()) return error;
    CoinCtrl::sInstance->SetJsonData(std::move(tables));
    SetRewardPools(std::move(pools));
    return "";
}

void DataMgr::SetRewardPools(std::vector<CRewardPool> pools) {
    s_RewardPoolList = std::move(pools);
    // Emptied first because the loop appends: without this a second load would leave the old days
    // in front and element k - 1 would no longer belong to row k.
    PropCtrl::s_PoolActiveDays.clear();
    for (const CRewardPool& pool : s_RewardPoolList) PropCtrl::s_PoolActiveDays.push_back(pool.m_ActiveDay);
}

std::string DataMgr::ReadRewardPool(std::vector<CRewardPool>& pools) {
    TableReader table("DaruDeze_Windfall");
    pools.clear();
    for (size_t row = 0; table.ok() && row < table.RowCount(); ++row) {
        pools.push_back({.m_ID = table.Int(row, "id"),
                         .m_TypeID = table.Int(row, "pool_id"),
                         .m_DayLimit = table.Int(row, "day_limit"),
                         .m_LifeLimit = table.Int(row, "life_limit"),
                         .m_RewardType = table.Int(row, "reward_type"),
                         .m_Value = table.Float(row, "value"),
                         .m_ActiveDay = table.Int(row, "active_day")});
        const CRewardPool& pool = pools.back();
        // The row is already in the list when its value is checked; a failure here is undone by
        // the clear at the end. Testing ok() keeps a field that failed to read from being reported
        // a second time as a bad value.
        if (std::string problem = CRewardPool::ValueProblem(pool.m_RewardType, pool.m_Value); table.ok() && !problem.empty())
            table.Fail(row, "value", problem);
    }
    table.RequireRows(kMinRewardPools, kMaxRewardPools);
    if (!table.ok()) pools.clear();
    return table.error();
}

std::optional<platform::JsonValue> DataMgr::LoadTableJsonData(std::string_view name, std::string* error) {
    const std::string path = std::string(kTableFolder) + std::string(name);
    // The text is loaded even when the table is cached, since comparing it is how a changed
    // resource is noticed.
    std::optional<std::string> text = platform::ContentResources().LoadText(path);
    if (!text) {
        if (error) *error = "the resource " + path + " is missing";
        return std::nullopt;
    }
    // Held from the lookup to the store, so two threads asking for the same table do not both
    // parse it.
    std::lock_guard lock(parsedTablesMutex);
    if (auto parsed = parsedTables.find(path); parsed != parsedTables.end() && parsed->second.text == *text)
        return parsed->second.doc;
    platform::JsonParseError parseError;
    std::optional<platform::JsonValue> doc = platform::ParseJson(*text, &parseError);
    if (!doc) {
        if (error) *error = "not JSON: " + parseError.Text();
        return doc;
    }
    // Reached only after a successful parse: text that is not JSON leaves the earlier entry for
    // this path in place.
    parsedTables[path] = {std::move(*text), *doc};
    return doc;
}
