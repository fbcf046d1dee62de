/*
 * Loads the lucky-draw pool table into memory and serves its rows by reward ID. InitRewardPool
 * fetches the document, ReadRow checks and converts one row at a time, and ReadInt reads that
 * row's whole-number keys; each passes the reason for a failure back through whatIsWrong. Rows
 * gather in a local list and move to s_RewardPoolList only once the whole table is accepted, just
 * before the ready flag is set. While no table is accepted, GetRewardPool gives null for every ID.
 */
#include "luckydata/JsonDataMgr.h"

#include "common/Log.h"
#include "economy/CRewardPool.h"
#include "economy/DataMgr.h"
#include "engine/Debug.h"
#include "engine/ProcessReset.h"
#include "platform/Platform.h"

std::vector<CLDRewardPool> JsonDataMgr::s_RewardPoolList;
bool JsonDataMgr::s_RewardPoolReady = false;

namespace {

engine::ProcessReset resetJsonDataMgr([] { JsonDataMgr::ResetStatics(); });

// Reads one whole-number key of a row; false with the reason when absent or
// not a whole number.
bool ReadInt(const platform::JsonValue& row, const char* key, int& out, std::string& whatIsWrong) {
    std::optional<platform::JsonValue> v = row.Get(key);
    if (!v) {
        whatIsWrong = std::string("\"") + key + "\" is missing";
        return false;
    }
    std::optional<int> parsed = v->AsInt();
    if (!parsed) {
        whatIsWrong = std::string("\"") + key + "\" is not a whole number: " + v->Text();
        return false;
    }
    out = *parsed;
    return true;
}

bool ReadRow(const platform::JsonValue& row, size_t position, CLDRewardPool& out, std::string& whatIsWrong) {
    if (!row.IsObject()) {
        whatIsWrong = "is not an object";
        return false;
    }
    int id = 0, poolId = 0, day = 0, life = 0, rewardType = 0, activeDay = 0;
    // The chain stops at the first key that fails, so whatIsWrong names that key and the later
    // ones are not read.
    if (!ReadInt(row, "id", id, whatIsWrong) || !ReadInt(row, "pool_id", poolId, whatIsWrong) ||
        !ReadInt(row, "day_limit", day, whatIsWrong) || !ReadInt(row, "life_limit", life, whatIsWrong) ||
        !ReadInt(row, "reward_type", rewardType, whatIsWrong) || !ReadInt(row, "active_day", activeDay, whatIsWrong))
        return false;
    // Read apart from the other keys because it may be a fraction; valueText is kept so the
    // message can tell a missing key from one that does not parse.
    std::optional<platform::JsonValue> valueText = row.Get("value");
    std::optional<float> value = valueText ? valueText->AsFloat() : std::nullopt;
    if (!value) {
        whatIsWrong = valueText ? "\"value\" is not a number: " + valueText->Text() : "\"value\" is missing";
        return false;
    }
    // An empty string means the value is accepted for this reward type, so reward_type has to be
    // read before this check.
    if (std::string problem = CRewardPool::ValueProblem(rewardType, *value); !problem.empty()) {
        whatIsWrong = "\"value\" " + problem;
        return false;
    }
    // Every lookup goes to position ID - 1, so a row out of place would pay
    // another row's prize.
    if (id != static_cast<int>(position)) {
        whatIsWrong = "has id " + std::to_string(id) + ", expected " + std::to_string(position);
        return false;
    }
    out = CLDRewardPool(id, poolId, day, life, rewardType, *value, activeDay);
    return true;
}

}  // namespace

std::optional<platform::JsonValue> JsonDataMgr::LoadTableJsonData(const std::string& name, std::string* whatIsWrong) {
    // Tables of both scenes are read the same way.
    return DataMgr::LoadTableJsonData(name, whatIsWrong);
}

void JsonDataMgr::Init() { InitRewardPool(); }

void JsonDataMgr::InitRewardPool() {
    s_RewardPoolList.clear();
    s_RewardPoolReady = false;
    std::string whatIsWrong;
    std::optional<platform::JsonValue> document = LoadTableJsonData(LuckyDrawTableName, &whatIsWrong);
    if (document) Log::printc("init pool", document->Size());

    std::vector<CLDRewardPool> rows;
    if (document && !document->IsArray()) {
        whatIsWrong = "not an array of rows";
    } else if (document) {
        for (size_t i = 0; i < document->Size(); ++i) {
            CLDRewardPool row;
            // Positions count from 1 like the IDs: at i = 2 the row must carry id 3, and a row
            // with id 4 there ends the load with "row 3 has id 4, expected 3".
            if (!ReadRow((*document)[i], i + 1, row, whatIsWrong)) {
                whatIsWrong = "row " + std::to_string(i + 1) + " " + whatIsWrong;
                break;
            }
            rows.push_back(row);
        }
        // The length is checked only when no row failed; otherwise the shortened list would
        // replace the real reason with a wrong row count.
        if (whatIsWrong.empty() && rows.size() < static_cast<size_t>(MinRewardPoolRows))
            whatIsWrong = "has " + std::to_string(rows.size()) + " rows, needs at least " +
                          std::to_string(MinRewardPoolRows);
    }
    if (!whatIsWrong.empty()) {
        engine::Debug::LogWarning(std::string("lucky-draw table ") + LuckyDrawTableName + ": " + whatIsWrong +
                                  "; the lucky draw is unavailable");
        return;
    }
    s_RewardPoolList = std::move(rows);
    s_RewardPoolReady = true;
    Log::printc("s_RewardPoolList.Count", s_RewardPoolList.size());
}

bool JsonDataMgr::IsRewardPoolReady() { return s_RewardPoolReady; }

void JsonDataMgr::ResetStatics() {
    s_RewardPoolList.clear();
    s_RewardPoolReady = false;
}

const CLDRewardPool* JsonDataMgr::GetRewardPool(int rewardID) {
    // With 59 rows, ID 59 gives entry 58 and ID 60 gives null. The pointer refers into
    // s_RewardPoolList, so it must not be kept across InitRewardPool or ResetStatics.
    if (rewardID < 1 || static_cast<size_t>(rewardID) > s_RewardPoolList.size()) return nullptr;
    return &s_RewardPoolList[static_cast<size_t>(rewardID - 1)];
}
