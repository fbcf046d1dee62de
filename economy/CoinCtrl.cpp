/*
 * Keeps the coin pusher's economy: what lies on the court, the balance and level, item cooldowns,
 * the board slot machine and the queue of cash rewards. Init makes the one instance and restores
 * its counters from the settings store, while the tables come separately, read by ReadJsonData and
 * put in place by SetJsonData. Piece choices are weighted draws over those tables, measured
 * against RewardsHeld, which joins the court's rewards with the queued ones. A slot spin runs from
 * TakeLHJSpin to PayLHJSpin, whose prize either raises an event or fills a pop counter that the
 * Take...PrizePiece methods empty one by one. Changes are stored as they happen, so a later run
 * can pick up where this one stopped.
 */
#include "economy/CoinCtrl.h"

#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <memory>

#include "common/CompanySDKInterfaces.h"
#include "common/GameFlags.h"
#include "common/GameStats.h"
#include "common/Log.h"
#include "common/PropCtrl.h"
#include "economy/DataMgr.h"
#include "economy/EconomyEvents.h"
#include "economy/TableReader.h"
#include "engine/CrashPoint.h"
#include "engine/Debug.h"
#include "engine/ProcessReset.h"
#include "engine/Random.h"
#include "platform/DateTime.h"
#include "platform/Platform.h"
#include "platform/StoredValues.h"

CoinCtrl* CoinCtrl::sInstance = nullptr;

namespace {
std::unique_ptr<CoinCtrl> instance;  // owns sInstance
// The raw pointer is cleared before the object goes, so nothing reached through sInstance can be a
// half-destroyed controller.
engine::ProcessReset resetCoinCtrl([] {
    CoinCtrl::sInstance = nullptr;
    instance.reset();
});

// Settings-store keys (a decimal suffix follows those ending in "_").
constexpr const char* kRewardCounter = "coin_reward_usestr_";  // 0-based: reward ID - 1
constexpr const char* kCoinCounter = "coin_type_usestr_";      // 0-based: coin ID - 1
constexpr const char* kCurCoinAmount = "cur_coin_amount";
constexpr const char* kUserLevel = "coin_user_level";
constexpr const char* kLifePlayCount = "lhj_life_play_count";
constexpr const char* kCanPlayCount = "lhj_can_play_count";
constexpr const char* kPopCashAmount = "lhj_pop_cash_amount";
constexpr const char* kPopCoinAmount = "lhj_pop_coin_amount";
constexpr const char* kAdCoinRemain = "watchad_addcoin_remain_count";
constexpr const char* kRewardCache = "reward_cache_list";
constexpr const char* kRewardSent = "reward_cache_sent";  // 1: the queue's first entry has been reported
constexpr const char* kClearingCourt = "is_clearing_court";
constexpr const char* kRatioK = "lhj_ratio_K";
constexpr const char* kPlayCountInLife = "lhj_life_play_countin_life";  // spins paid over the player's life
constexpr const char* kSpinPending = "lhj_spin_pending";                // the prize of a spin started, not yet paid
constexpr const char* kSpinsStarted = "lhj_spins_started_in_life";
constexpr const char* kLockFruit = "is_lock_fruit_";
constexpr const char* kItemCooldownEnd = "item_wall_over_time_";  // both items use it
constexpr const char* kItemStock = "item_can_use_amount_";
constexpr const char* kItemFreeUse = "item_can_free_use_";
constexpr const char* kItemFreeUseBack = "item_next_refresh_time";  // the item ID follows directly

// Board slot prizes.
constexpr int kPrizeNothing = 1, kPrizeClearCourt = 2, kPrizeCash25 = 3, kPrizeCash10 = 4, kPrizeCoin500 = 5,
              kPrizeCoin300 = 6, kPrizeCoin75 = 7, kPrizeCoin25 = 8, kPrizeFruit = 9, kPrizeNoDrop = 10,
              kPrizeSuperShake = 11;
// GetLHJOtherWeights writes to index kPrizeNoDrop - 1 = 9, which needs ten rows. With exactly ten,
// the super shake (11) is simply not drawn.
constexpr int kMinPrizeRows = 10;  // the draw adjusts prizes up to 10
constexpr int kRatingPromptSpin = 6;  // the rating prompt comes after the life's sixth spin

platform::SettingsStore& Store() { return platform::Settings(); }
int64_t Now() { return platform::Trusted().NowTicks(); }
std::string Key(const char* prefix, int suffix) { return prefix + std::to_string(suffix); }

// The court counters' keys, made once: they are written with every piece.
template <int N>
const std::string& CounterKey(const char* prefix, int suffix) {
    // Built on the first call, from that call's prefix, and there is one array per N. Each N must
    // therefore go with a single prefix, and the suffix must lie in 0..N-1.
    static const std::array<std::string, N> keys = [prefix] {
        std::array<std::string, N> made;
        for (int k = 0; k < N; ++k) made[static_cast<size_t>(k)] = Key(prefix, k);
        return made;
    }();
    return keys[static_cast<size_t>(suffix)];
}

// a + b without overflow: the counters are floored at 0 and never wrap.
int AddClamped(int a, int b) {
    // Only the int range is enforced here: INT_MAX + 1 stays INT_MAX, but 2 + -5 gives -3. Callers
    // that need a floor of 0 apply it themselves, as AddCoin does.
    long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

bool IsRewardID(int rewardID) { return rewardID >= 1 && rewardID <= CoinCtrl::MaxRewardID; }
bool IsCourtCoin(int coinID) { return coinID >= 1 && coinID <= CoinCtrl::MaxCoinAmount; }

// One candidate of the court refill: a coin kind, how many more of it the
// pools allow, and its weight while any are left.
struct RefillCandidate {
    int coinID;
    int remaining;
    int weight;
};

std::vector<RefillCandidate> RefillCandidates(const CoinCtrl& coins, const std::vector<CRewardWeight>& rows,
                                             int excludedClass, int& sum) {
    // Rows of excludedClass are left out and sum becomes the total the pools still allow. A kind
    // with an empty pool stays in the list with weight 0, so there is still an entry to fall back
    // on when every weight is 0.
    std::vector<RefillCandidate> candidates;
    sum = 0;
    const std::vector<int> held = coins.RewardsHeld();
    for (const CRewardWeight& row : rows) {
        if (row.GetCoinType(coins) == excludedClass) continue;
        int available = row.GetRewardAmount(coins, held);
        if (available <= 0) Log::print("硬币" + std::to_string(row.coinID) + "奖池数量为0，无权重");
        candidates.push_back({row.coinID, available, available > 0 ? row.weight : 0});
        sum += available;
    }
    return candidates;
}

// One weighted pick from the candidates: appends it and uses up one of its count.
void DrawCandidate(std::vector<RefillCandidate>& candidates, std::vector<int>& result) {
    // The list must not be empty: GetRandomIndex answers 0 for an empty one, and there would be no
    // entry 0 to take.
    std::vector<int> weights;
    for (const RefillCandidate& c : candidates) weights.push_back(c.weight);
    RefillCandidate& pick = candidates[CoinCtrl::GetRandomIndex(weights)];
    result.push_back(pick.coinID);
    pick.remaining -= 1;
    // Once the pool is used up the weight drops to 0 and the kind leaves the draw: with 2
    // remaining, the second pick does it. The weight test keeps later fallback picks of the same
    // kind from logging again.
    if (pick.remaining <= 0 && pick.weight != 0) {
        pick.weight = 0;
        Log::print("硬币" + std::to_string(pick.coinID) + "奖池数量为0，重置成0权重");
    }
}
}  // namespace

// ---------------------------------------------------------------- start-up

void CoinCtrl::Init() {
    Log::print("InitCoin");
    // The day handler is subscribed together with the object's creation, so calling Init again
    // reloads the saved data without adding a second handler.
    if (!sInstance) {
        instance = std::make_unique<CoinCtrl>();
        sInstance = instance.get();
        sInstance->newDay_ = PropCtrl::NewDayBegan.Subscribe([] { sInstance->RefreshDay(); });
    }
    sInstance->InitData();
}

void CoinCtrl::InitData() {
    const platform::SettingsStore& store = Store();
    // Filled afresh, so a second call restores rather than appends.
    useRewardAmount.clear();
    useCoinAmount.clear();
    // Reads a counter with 0 as its lower bound; the level below uses 1 instead, since levels
    // start there.
    auto count = [&](const std::string& key, int defaultValue) {
        return platform::ReadIntAtLeast(store, key, defaultValue, 0);
    };
    // Entry k belongs to ID k + 1. Both vectors must reach full length here, because the counter
    // methods check only the ID's range before they index.
    for (int k = 0; k < MaxRewardID; ++k) useRewardAmount.push_back(count(Key(kRewardCounter, k), 0));
    for (int k = 0; k < MaxCoinAmount; ++k) useCoinAmount.push_back(count(Key(kCoinCounter, k), 0));
    curCoinAmount = count(kCurCoinAmount, COIN_DEFAULT_AMOUNT);
    userLevel = platform::ReadIntAtLeast(store, kUserLevel, 1, 1);
    lhjLifePlayCount = count(kLifePlayCount, 0);
    lhjCanPlayCount = count(kCanPlayCount, 0);
    lhjPopCashAmount = count(kPopCashAmount, 0);
    lhjPopCoinAmount = count(kPopCoinAmount, 0);
    watchAdAddCoinRemainCount = count(kAdCoinRemain, ADD_COIN_ADD_COUNT);
    rewardCacheList = PropCtrl::GetList(kRewardCache);
    InitItems();
}

// Reads all tables into the caller's struct and returns the first error as text, or an empty
// string on success. The live tables are untouched until SetJsonData. After an error the struct
// holds only part of the data and must not be installed.
std::string CoinCtrl::ReadJsonData(JsonTables& tables) {
    tables = {};
    std::map<int, size_t> coinTypeRow;  // coin ID -> the row it was first given in
    // A kind the board has no piece for would be drawn and then never drop.
    auto checkKind = [](TableReader& table, size_t row, const char* key, int coinID) {
        // Checked only while the table is still ok, so an earlier read error in the row is the one
        // that gets reported.
        if (table.ok() && (coinID < 1 || coinID > kPieceKinds))
            table.Fail(row, key, "coin kind " + std::to_string(coinID) + " has no piece (kinds are 1 to " +
                                     std::to_string(kPieceKinds) + ")");
    };
    // Makes the row reader for one weight table. The reader holds references to the list and to
    // checkKind, so it can only be used during this call.
    auto weights = [&checkKind](std::vector<CRewardWeight>& list) {
        return [&list, &checkKind](TableReader& table, size_t row) {
            list.push_back({.coinID = table.Int(row, "coinID"), .weight = table.Int(row, "weight")});
            checkKind(table, row, "coinID", list.back().coinID);
        };
    };
    // Each table in load order: its name, the rows the game needs at least
    // (0: any number) and how one row lands in `tables`.
    const struct {
        const char* name;
        size_t minRows;
        std::function<void(TableReader&, size_t)> readRow;
    } kTables[] = {
        {"DaruDeze_CoinType", 1,
         [&](TableReader& table, size_t row) {
             CoinType kind{.coinID = table.Int(row, "id"),
                           .type = table.Int(row, "type"),
                           .value = table.Float(row, "value"),
                           .rewardList = table.IntList(row, "reward_list")};
             checkKind(table, row, "id", kind.coinID);
             if (!table.ok()) return;
             // emplace leaves an existing entry alone, so on a repeat the iterator still points at
             // the first row. Kind 7 in row indexes 0 and 3 is reported as first given in row 1,
             // counted from 1.
             auto [it, added] = coinTypeRow.emplace(kind.coinID, row);
             if (!added) {
                 table.Fail(row, "id",
                            "coin type " + std::to_string(kind.coinID) + " is repeated (first in row " +
                                std::to_string(it->second + 1) + ")");
                 return;
             }
             tables.coinDict.emplace(kind.coinID, std::move(kind));
         }},
        {"DaruDeze_CreateCoinData", 1, weights(tables.createCoinWeightList)},
        {"DaruDeze_DropCoinData", 1, weights(tables.dropCoinWeightList)},
        {"DaruDeze_DropCashData", 1, weights(tables.dropCashWeightList)},
        {"DaruDeze_ResetData", 1, weights(tables.resetAllWeightList)},
        {"DaruDeze_ShakeData", 1, weights(tables.shakeWeightList)},
        {"DaruDeze_LHjReward2", 1,
         [&](TableReader& table, size_t row) {
             tables.reward2RatioList.push_back({.level = table.Int(row, "id"),
                                                .minCount = table.Int(row, "minCount"),
                                                .maxCount = table.Int(row, "maxCount")});
         }},
        {"DaruDeze_LHjRewardOther", kMinPrizeRows,
         [&](TableReader& table, size_t row) {
             // The draw turns a row's position into the prize number and does not look at this id,
             // so the rows must stand in prize order: the first row is prize 1.
             tables.lhjWeightList.push_back({.id = table.Int(row, "id"), .weight = table.Int(row, "weight")});
         }},
        {"DaruDeze_Fruit", 0,
         [&](TableReader& table, size_t row) {
             // Fruits are also drawn by position: GetRandomFruitID returns the row index + 1, not
             // the id read here.
             tables.fruitWeightList.push_back({.id = table.Int(row, "id"),
                                               .amount = table.Int(row, "amount"),
                                               .lockLevel = table.Int(row, "locklevel"),
                                               .weight = table.Int(row, "weight")});
         }},
        {"DaruDeze_ShopItem", 0,
         [&](TableReader& table, size_t row) {
             tables.shopItems.push_back({.ID = table.Int(row, "id"),
                                         .coinAmount = table.Int(row, "coinAmount"),
                                         .lhjAmount = table.Int(row, "lhjAmount"),
                                         .wallAmount = table.Int(row, "wallAmount"),
                                         .shakeAmount = table.Int(row, "shakeAmount"),
                                         .price = table.Float(row, "price"),
                                         .oriPrice = table.Float(row, "oriPrice"),
                                         .sale = table.Int(row, "sale")});
         }},
        {"DaruDeze_ShopState", 1,
         [&](TableReader& table, size_t row) {
             tables.shopStates.push_back({.ID = table.Int(row, "id"),
                                          .yesStateID = table.Int(row, "yesState"),
                                          .noStateID = table.Int(row, "noState"),
                                          .buyItemList = table.IntList(row, "buyItemList")});
         }},
    };
    for (const auto& spec : kTables) {
        TableReader table(spec.name);
        // Stops at the first bad row, so a broken table adds no further rows after the failure.
        for (size_t row = 0; table.ok() && row < table.RowCount(); ++row) spec.readRow(table, row);
        if (spec.minRows > 0) table.RequireRows(spec.minRows, SIZE_MAX);
        if (!table.ok()) return table.error();
    }
    return "";
}

void CoinCtrl::SetJsonData(JsonTables tables) {
    coinDict = std::move(tables.coinDict);
    createCoinWeightList = std::move(tables.createCoinWeightList);
    dropCoinWeightList = std::move(tables.dropCoinWeightList);
    dropCashWeightList = std::move(tables.dropCashWeightList);
    resetAllWeightList = std::move(tables.resetAllWeightList);
    shakeWeightList = std::move(tables.shakeWeightList);
    reward2RatioList = std::move(tables.reward2RatioList);
    lhjWeightList = std::move(tables.lhjWeightList);
    fruitWeightList = std::move(tables.fruitWeightList);
    CShopItemData::shopItemDataList = std::move(tables.shopItems);
    // Replacing the list ends the life of the old states, so a pointer got earlier from
    // CShopItemState::GetStateObj must not be used after this.
    CShopItemState::shopItemStateList = std::move(tables.shopStates);
}

// ---------------------------------------------------------------- court counters

void CoinCtrl::SaveRewardCounter(int rewardID) const {
    // The ID must already be in range: neither the key array nor the counter vector checks its
    // index.
    Store().SetInt(CounterKey<MaxRewardID>(kRewardCounter, rewardID - 1), useRewardAmount[rewardID - 1]);
}

void CoinCtrl::SaveCoinCounter(int coinID) const {
    Store().SetInt(CounterKey<MaxCoinAmount>(kCoinCounter, coinID - 1), useCoinAmount[coinID - 1]);
}

void CoinCtrl::AddCoinOnTheCourt(int iconID) {
    if (!IsCourtCoin(iconID)) return;
    useCoinAmount[iconID - 1] = AddClamped(useCoinAmount[iconID - 1], 1);
    SaveCoinCounter(iconID);
}

void CoinCtrl::CollectCoinOnTheCourt(int iconID) {
    if (!IsCourtCoin(iconID)) return;
    // A piece collected after ClearAllInTheCourt finds 0 here, and the floor keeps the counter
    // from going to -1.
    useCoinAmount[iconID - 1] = std::max(0, useCoinAmount[iconID - 1] - 1);
    SaveCoinCounter(iconID);
}

void CoinCtrl::AddRewardIDOnTheCourt(int rewardID) {
    // Reached with -1 when CreateRewardID does not know the piece's kind; the error is logged and
    // no counter changes.
    if (!IsRewardID(rewardID)) {
        engine::Debug::LogError("error");
        return;
    }
    useRewardAmount[rewardID - 1] = AddClamped(useRewardAmount[rewardID - 1], 1);
    SaveRewardCounter(rewardID);
}

void CoinCtrl::CollectRewardIDOnTheCourt(int rewardID) {
    if (!IsRewardID(rewardID)) return;
    useRewardAmount[rewardID - 1] = std::max(0, useRewardAmount[rewardID - 1] - 1);
    SaveRewardCounter(rewardID);
}

int CoinCtrl::GetRewardAmountInCourt(int rewardID) const {
    return IsRewardID(rewardID) ? useRewardAmount[rewardID - 1] : 0;
}

std::vector<int> CoinCtrl::RewardsHeld() const {
    // A queued reward has left the court but still uses up its pool. With two of reward 3 on the
    // court and one in the queue, entry 3 - 1 holds 3.
    std::vector<int> held = useRewardAmount;
    // The queue is restored from the store, so its IDs are checked again; the size test covers the
    // time before InitData has filled the counters.
    for (int rewardID : rewardCacheList)
        if (IsRewardID(rewardID) && static_cast<size_t>(rewardID) <= held.size())
            held[rewardID - 1] = AddClamped(held[rewardID - 1], 1);
    return held;
}

// Only the court is emptied. Queued cash rewards stay, and RewardsHeld goes on counting them.
void CoinCtrl::ClearAllInTheCourt() {
    for (int c = 1; c <= MaxCoinAmount; ++c) {
        useCoinAmount[c - 1] = 0;
        SaveCoinCounter(c);
    }
    for (int k = 1; k <= MaxRewardID; ++k) {
        useRewardAmount[k - 1] = 0;
        SaveRewardCounter(k);
    }
}

void CoinCtrl::LogCoinList() const {
    std::string report = "台上硬币奖池数量\n";
    for (int k = 1; k <= MaxRewardID; ++k)
        if (int n = useRewardAmount[k - 1]) report += "奖励" + std::to_string(k) + "=" + std::to_string(n) + "\n";
    report += "台上硬币类型数量\n";
    for (int c = 1; c <= MaxCoinAmount; ++c)
        if (int n = useCoinAmount[c - 1]) report += "硬币" + std::to_string(c) + "=" + std::to_string(n) + "\n";
    Log::print(report);
}

// ---------------------------------------------------------------- choosing pieces

int CoinCtrl::GetRandomIndex(const std::vector<int>& probabilities) {
    // Walks the running sum until it passes r, so an index comes up with the chance weight /
    // total. For {90, 7, 3}, r from 0 to 89 gives 0, 90 to 96 gives 1 and 97 to 99 gives 2.
    const int total = GetTotalWeight(probabilities);
    const int r = total > 0 ? engine::Random::Range(0, total) : 0;
    int running = 0;
    for (size_t i = 0; i < probabilities.size(); ++i) {
        running += probabilities[i];
        // The strict comparison keeps entries of weight 0 out of the draw: with {0, 5} and r = 0
        // the first sum, 0, does not pass r and index 1 is taken.
        if (running > r) return static_cast<int>(i);
    }
    // Reached for an empty list or when all weights are 0. Callers cannot tell this from a real
    // pick of the first entry.
    return 0;
}

int CoinCtrl::GetTotalWeight(const std::vector<int>& weightList) {
    int total = 0;
    for (int w : weightList) total = AddClamped(total, w);
    return total;
}

// Draws a coin kind by the rows' current weights, where 0 means there was no table to draw from.
// If every weight has fallen to 0, the first row's kind is returned.
int CoinCtrl::DrawCoinID(const std::vector<CRewardWeight>& list) const {
    if (list.empty()) return 0;  // tables not loaded
    std::vector<int> weights;
    weights.reserve(list.size());
    // One snapshot serves all rows; building it copies the counters and walks the queue, which
    // would otherwise be repeated for each row.
    const std::vector<int> held = RewardsHeld();
    for (const CRewardWeight& row : list) weights.push_back(row.GetWeight(*this, held));
    return list[GetRandomIndex(weights)].coinID;
}

int CoinCtrl::CreateClickCoin() const { return DrawCoinID(createCoinWeightList); }
int CoinCtrl::CreateDropCoin() const { return DrawCoinID(dropCoinWeightList); }
int CoinCtrl::CreateDropCash() const { return DrawCoinID(dropCashWeightList); }
int CoinCtrl::GetShakeItemID() const { return DrawCoinID(shakeWeightList); }

// Picks a reward for a piece of this kind from what the pools still allow; -1 stands for a kind
// missing from coinDict. Nothing is counted yet, that is left to RegisterPiece.
int CoinCtrl::CreateRewardID(int iconID) const {
    auto it = coinDict.find(iconID);
    return it == coinDict.end() ? -1 : it->second.GetRewardID(RewardsHeld());
}

int CoinCtrl::RegisterPiece(int iconID) {
    AddCoinOnTheCourt(iconID);
    // The reward is chosen before it is counted, so the pools are seen without this piece's own
    // reward. The caller must keep the returned ID, as ReleasePiece needs the same pair to undo
    // both counts.
    const int rewardID = CreateRewardID(iconID);
    AddRewardIDOnTheCourt(rewardID);
    return rewardID;
}

void CoinCtrl::ReleasePiece(int iconID, int rewardID) {
    CollectCoinOnTheCourt(iconID);
    CollectRewardIDOnTheCourt(rewardID);
}

// Gives size 1, 2 or 3 with 90, 7 and 3 percent.
int CoinCtrl::GetDropCashSize() const { return GetRandomIndex({90, 7, 3}) + 1; }

// Chooses the kinds for a fresh court but registers none of them: the method is const, and
// counting the pieces is a separate step.
std::vector<int> CoinCtrl::ResetAllCoin(int needAmount) const {
    Log::print("重新生成硬币");
    std::vector<int> result;
    int sum = 0;
    // Reward phase: every kind but the filler-only class 2, as far as its pools allow.
    std::vector<RefillCandidate> candidates = RefillCandidates(*this, resetAllWeightList, 2, sum);
    // With 25 rewards available and 40 pieces needed, n is 25 and the filler phase adds the other
    // 15.
    const int n = std::min(sum, needAmount);
    Log::print("totalAmount", sum, needAmount, n);
    for (int i = 0; i < n; ++i) DrawCandidate(candidates, result);
    Log::print("createIDList", static_cast<int>(result.size()));
    // Also the way out when needAmount is 0 or less: n is then no smaller and the result is empty.
    if (n >= needAmount) return result;

    // Filler phase: every kind but the reward-only class 1.
    Log::print("数量不足， 积分填充");
    // Here the pools do not limit the number of pieces. When the last weight reaches 0, the draw
    // falls back on the first candidate, so the loop below still gets its piece each time and
    // ends.
    candidates = RefillCandidates(*this, resetAllWeightList, 1, sum);
    if (candidates.empty()) {
        // A refill table without filler kinds: the first row fills, as an all-zero draw would.
        engine::Debug::LogError("DaruDeze_ResetData has no filler kind (class other than 1)");
        // Without any refill rows the result stays shorter than needAmount.
        if (resetAllWeightList.empty()) return result;
        candidates.push_back({resetAllWeightList.front().coinID, 0, 0});
    }
    while (static_cast<int>(result.size()) < needAmount) DrawCandidate(candidates, result);
    return result;
}

// ---------------------------------------------------------------- balance and level

void CoinCtrl::AddCoin(int addAmount) {
    // A negative amount takes coins away, but not below 0: 5 with -8 gives 0. The new balance is
    // stored before the event, so listeners find both values in step.
    curCoinAmount = std::max(0, AddClamped(curCoinAmount, addAmount));
    Store().SetInt(kCurCoinAmount, curCoinAmount);
    EconomyEvents::BalanceChanged.Invoke();
}

void CoinCtrl::UseCoin() {
    // At 0 the balance stays 0 and the caller gets no sign of it, so whether a coin is there has
    // to be asked beforehand.
    curCoinAmount = std::max(0, curCoinAmount - 1);
    Store().SetInt(kCurCoinAmount, curCoinAmount);
    EconomyEvents::BalanceChanged.Invoke();
}

void CoinCtrl::LevelUp() {
    userLevel += 1;
    // Reported during the first login day only. The higher level is tested first because level 5
    // would pass the lower test too: level 4 sends level_3, level 6 sends level_5.
    if (PropCtrl::s_LoginDays == 1) {
        if (userLevel >= 5) {
            CompanySDKInterfaces::BuySDK::AFStaitistic("", "", "level_5");
        } else if (userLevel >= 3) {
            CompanySDKInterfaces::BuySDK::AFStaitistic("", "", "level_3");
        }
    }
    GameStats::Upload103("push_lv", "", "", std::to_string(userLevel));
    Store().SetInt(kUserLevel, userLevel);
    // IsHasLHJReward2 measures the clear-court chance from this count, so each level starts its
    // own count of spins.
    lhjLifePlayCount = 0;
    Store().SetInt(kLifePlayCount, lhjLifePlayCount);
    // The counters are emptied before the events go out. A listener that registers new pieces
    // would otherwise have them wiped from the counts right away.
    ClearAllInTheCourt();
    EconomyEvents::LevelRaised.Invoke(userLevel);
    EconomyEvents::CourtReset.Invoke();
}

// ---------------------------------------------------------------- clear-court flag

void CoinCtrl::StartClearCourt() { Store().SetInt(kClearingCourt, 1); }
void CoinCtrl::EndClearCourt() { Store().SetInt(kClearingCourt, 0); }
bool CoinCtrl::IsClearingCourt() const { return Store().GetInt(kClearingCourt, 0) == 1; }

// ---------------------------------------------------------------- items

bool CoinCtrl::IsInItemCD(int itemID) const {
    return Now() < platform::ReadTicks(Store(), Key(kItemCooldownEnd, itemID));
}

int CoinCtrl::GetItemCDOverTime(int itemID) const {
    const int64_t left = platform::ReadTicks(Store(), Key(kItemCooldownEnd, itemID)) - Now();
    // Whole seconds, rounded down: with half a second left this returns 0 while IsInItemCD is
    // still true.
    return static_cast<int>(std::max<int64_t>(0, left / platform::kTicksPerSecond));
}

bool CoinCtrl::IsItemCanFreeUse(int itemID) const { return Store().GetInt(Key(kItemFreeUse, itemID), 0) == 1; }

int CoinCtrl::GetItemCanUseAmount(int itemID) const { return Store().GetInt(Key(kItemStock, itemID), 0); }

void CoinCtrl::AddItemCanUseAmount(int itemID, int addCount) {
    Store().SetInt(Key(kItemStock, itemID), AddClamped(GetItemCanUseAmount(itemID), addCount));
}

void CoinCtrl::UseItem(int itemID) {
    platform::SettingsStore& store = Store();
    const int64_t now = Now();
    // A free use goes before the stock and leaves it untouched; the time of its return is noted in
    // the same step. On the other path an empty stock stays at 0, and the cooldown below starts
    // all the same.
    if (IsItemCanFreeUse(itemID)) {
        store.SetInt(Key(kItemFreeUse, itemID), 0);
        platform::WriteTicks(store, Key(kItemFreeUseBack, itemID), now + kFreeUseRefreshSeconds * platform::kTicksPerSecond);
    } else {
        store.SetInt(Key(kItemStock, itemID), std::max(0, GetItemCanUseAmount(itemID) - 1));
    }
    if (itemID == 1) platform::WriteTicks(store, Key(kItemCooldownEnd, 1), now + kWallCooldownSeconds * platform::kTicksPerSecond);
    if (itemID == 2) platform::WriteTicks(store, Key(kItemCooldownEnd, 2), now + kShakeCooldownSeconds * platform::kTicksPerSecond);
}

void CoinCtrl::InitItems() {
    platform::SettingsStore& store = Store();
    const int64_t now = Now();
    // Gives the free use back once its time has come. Setting the flag again changes nothing, so
    // this may run as often as needed.
    for (int itemID = 1; itemID <= 2; ++itemID)
        if (now >= platform::ReadTicks(store, Key(kItemFreeUseBack, itemID))) store.SetInt(Key(kItemFreeUse, itemID), 1);
}

void CoinCtrl::EndItemCD(int itemID) {
    if (itemID != 1 && itemID != 2) return;
    platform::SettingsStore& store = Store();
    const int64_t now = Now();
    // End times are only pulled back to now, not pushed forward. IsInItemCD asks for now < end, so
    // an end equal to now already counts as over, and InitItems below can grant the free use at
    // once.
    if (now < platform::ReadTicks(store, Key(kItemCooldownEnd, itemID))) platform::WriteTicks(store, Key(kItemCooldownEnd, itemID), now);
    if (now < platform::ReadTicks(store, Key(kItemFreeUseBack, itemID))) platform::WriteTicks(store, Key(kItemFreeUseBack, itemID), now);
    InitItems();
}

void CoinCtrl::CheckRefresh() { InitItems(); }

void CoinCtrl::RefreshDay() {
    // Called through the new-day subscription made in Init. The count is set, not added to, so
    // chances left from yesterday do not pile up.
    watchAdAddCoinRemainCount = ADD_COIN_ADD_COUNT;
    Store().SetInt(kAdCoinRemain, watchAdAddCoinRemainCount);
}

void CoinCtrl::UseWatchAdAddCoinChance() {
    watchAdAddCoinRemainCount = std::max(0, watchAdAddCoinRemainCount - 1);
    Store().SetInt(kAdCoinRemain, watchAdAddCoinRemainCount);
}

// ---------------------------------------------------------------- board slot machine

int CoinCtrl::StartLHJSpin() {
    // The spin is counted before its prize is drawn, because the clear-court chance in
    // GetLHJPoolID depends on this count and has to include the current spin.
    AddLHJPlayCount();
    UseLHJPlayChance();
    engine::CrashPoint("spin.start");  // the chance spent, the prize not yet stored
    const int prize = GetLHJPoolID();
    // From here on the prize outlives a restart: TakeLHJSpin finds it and returns the same one
    // without taking another chance.
    Store().SetInt(kSpinPending, prize);
    Store().SetInt(kSpinsStarted, AddClamped(GetLHJSpinsStartedInLife(), 1));
    return prize;
}

int CoinCtrl::GetPendingLHJSpin() const { return Store().GetInt(kSpinPending, 0); }

CoinCtrl::LHJSpin CoinCtrl::TakeLHJSpin() {
    // An empty result means no spin may start now, since pieces of an earlier prize still have to
    // pop or the court is being cleared.
    if (IsLHJInWork()) return {};
    // Looked at before the chances, because the unpaid spin has already used its own and must come
    // back even when none are left. Prize numbers start at 1, so 0 can stand for nothing pending.
    if (const int pending = GetPendingLHJSpin()) {
        Log::print("lhj unpaid spin", pending);
        return {.prize = pending, .fresh = false};
    }
    if (lhjCanPlayCount <= 0) return {};
    return {.prize = StartLHJSpin(), .fresh = true};
}

bool CoinCtrl::PayLHJSpin(int prize) {
    // The ratio is settled before the prize is granted, as the grant may start the next spin,
    // which should draw with the new value. Reducing comes first so that a large coin prize can
    // then overwrite the result.
    ReduceLhjRatioK();
    RestLhjRatioK(prize);
    GetLHJReward(prize);
    if (prize >= kPrizeCash25 && prize <= kPrizeCoin25) GameStats::Upload103("push_coins_reward", std::to_string(prize), "", "");
    AddLHJPlayCountInLife();
    // The equality holds for the sixth paid spin alone, so the prompt is asked for once.
    return GetLHJPlayCountInLife() == kRatingPromptSpin;
}

int CoinCtrl::GetLHJSpinsStartedInLife() const { return Store().GetInt(kSpinsStarted, 0); }

void CoinCtrl::AddLHJPlayChance() { AddLHJPlayChance(1); }

void CoinCtrl::AddLHJPlayChance(int count) {
    lhjCanPlayCount = AddClamped(lhjCanPlayCount, count);
    Store().SetInt(kCanPlayCount, lhjCanPlayCount);
    EconomyEvents::SlotChancesChanged.Invoke();
}

void CoinCtrl::UseLHJPlayChance() {
    // Does not refuse at 0; TakeLHJSpin checks for a chance before it starts a spin.
    lhjCanPlayCount = std::max(0, lhjCanPlayCount - 1);
    Store().SetInt(kCanPlayCount, lhjCanPlayCount);
    EconomyEvents::SlotChancesChanged.Invoke();
}

void CoinCtrl::AddLHJPlayCount() {
    lhjLifePlayCount = AddClamped(lhjLifePlayCount, 1);
    Store().SetInt(kLifePlayCount, lhjLifePlayCount);
}

void CoinCtrl::AddLHJPlayCountInLife() { Store().SetInt(kPlayCountInLife, AddClamped(GetLHJPlayCountInLife(), 1)); }

int CoinCtrl::GetLHJPlayCountInLife() const { return Store().GetInt(kPlayCountInLife, 0); }

bool CoinCtrl::IsLHJInWork() const { return lhjPopCashAmount > 0 || lhjPopCoinAmount > 0 || IsClearingCourt(); }

int CoinCtrl::GetLHJPoolID() const { return IsHasLHJReward2() ? kPrizeClearCourt : GetLHJOtherReward(); }

bool CoinCtrl::IsHasLHJReward2() const {
    if (reward2RatioList.empty()) return false;
    const int last = static_cast<int>(reward2RatioList.size()) - 1;
    // Level 1 uses the first row, and levels beyond the table keep using the last one.
    const CReward2Ratio& row = reward2RatioList[std::min(last, std::max(0, userLevel - 1))];
    const int divisor = row.maxCount - row.minCount + 1;
    // Integer division makes this 0 until the count reaches maxCount. With minCount 10 and
    // maxCount 14 the divisor is 5: 13 spins give 4 / 5 = 0, 14 spins give 5 / 5 = 1.
    const int q = divisor == 0 ? 0 : (lhjLifePlayCount - row.minCount + 1) / divisor;
    return q >= 1 && engine::Random::Value() < static_cast<float>(q);
}

std::vector<int> CoinCtrl::GetLHJOtherWeights() const {
    std::vector<int> weights;
    for (const CLHJWeight& row : lhjWeightList) weights.push_back(row.weight);
    // The fixed indexes below would run past a shorter list, so it is returned as it is.
    if (weights.size() < kMinPrizeRows) return weights;
    const int cash = GetDropCashAmount();
    const int coin = GetDropCoinAmount();
    // A prize is taken out of the draw when the pools cannot supply all its pieces. With 80 coin
    // pieces available, the 25 and 75 prizes stay while 300 and 500 get weight 0.
    if (cash <= 9) weights[kPrizeCash10 - 1] = 0;
    if (cash <= 24) weights[kPrizeCash25 - 1] = 0;
    if (coin <= 24) weights[kPrizeCoin25 - 1] = 0;
    if (coin <= 74) weights[kPrizeCoin75 - 1] = 0;
    if (coin < 300) weights[kPrizeCoin300 - 1] = 0;
    if (coin < 500) weights[kPrizeCoin500 - 1] = 0;
    // Raises the odds of the no-drop and fruit prizes after a large coin prize: a weight of 5 with
    // a ratio of 11 counts as 55. The effect fades as PayLHJSpin lowers the ratio with each paid
    // spin.
    const int k = GetLhjRatioK();
    for (int prize : {kPrizeNoDrop, kPrizeFruit}) {
        long long scaled = static_cast<long long>(weights[prize - 1]) * k;
        weights[prize - 1] = static_cast<int>(std::clamp<long long>(scaled, INT_MIN, INT_MAX));
    }
    return weights;
}

// Index + 1 is the prize number. If every weight is 0, index 0 makes it prize 1, which pays
// nothing.
int CoinCtrl::GetLHJOtherReward() const { return GetRandomIndex(GetLHJOtherWeights()) + 1; }

void CoinCtrl::GetLHJReward(int lhjRewardID) {
    // Paid: first, since the grant may start the next spin at once.
    Store().SetInt(kSpinPending, 0);
    engine::CrashPoint("spin.grant");  // the spin marked paid, its prize not yet applied
    switch (lhjRewardID) {
        // Leaves without PopPrizes: this prize has its own event and puts no pieces in the pop
        // counters.
        case kPrizeClearCourt:
            EconomyEvents::ClearCourtWon.Invoke();
            return;
        // Cash and coin prizes only raise a counter here. The pieces themselves are drawn later,
        // one at a time, while IsLHJInWork keeps further spins waiting.
        case kPrizeCash25: AddLHJPopCashAmount(25); break;
        case kPrizeCash10: AddLHJPopCashAmount(10); break;
        case kPrizeCoin500: AddLHJPopCoinAmount(500); break;
        case kPrizeCoin300: AddLHJPopCoinAmount(300); break;
        case kPrizeCoin75: AddLHJPopCoinAmount(75); break;
        case kPrizeCoin25: AddLHJPopCoinAmount(25); break;
        case kPrizeFruit: AddRandomFruit(); break;
        case kPrizeNoDrop: break;
        case kPrizeSuperShake: AddSuperShake(); break;
        case kPrizeNothing:
        default: return;  // nothing, and no pieces to pop
    }
    EconomyEvents::PopPrizes.Invoke();
}

int CoinCtrl::GetLhjRatioK() const { return Store().GetInt(kRatioK, 1); }

// Falls by 2 per paid spin and stops at 1, where weights are unchanged: 11, 9, 7, 5, 3, 1.
void CoinCtrl::ReduceLhjRatioK() { Store().SetInt(kRatioK, std::max(1, GetLhjRatioK() - 2)); }

void CoinCtrl::RestLhjRatioK(int rewardID) {
    int k = GetLhjRatioK();
    // The large coin prizes set the ratio outright, whatever it was before; other prizes leave the
    // reduced value, and the result is held within 1..kMaxRatioK.
    if (rewardID == kPrizeCoin500 || rewardID == kPrizeCoin300) k = 11;
    else if (rewardID == kPrizeCoin75) k = 9;
    Store().SetInt(kRatioK, std::clamp(k, 1, kMaxRatioK));
}

int CoinCtrl::GetDropCashAmount() const {
    // Adds up how many more cash pieces the pools allow over all drop-cash rows, which decides
    // whether the 25 and 10 cash prizes can be offered.
    int sum = 0;
    const std::vector<int> held = RewardsHeld();
    for (const CRewardWeight& row : dropCashWeightList) sum += row.GetRewardAmount(*this, held);
    return sum;
}

int CoinCtrl::GetDropCoinAmount() const {
    int sum = 0;
    const std::vector<int> held = RewardsHeld();
    for (const CRewardWeight& row : dropCoinWeightList) sum += row.GetRewardAmount(*this, held);
    return sum;
}

void CoinCtrl::AddLHJPopCashAmount(int addAmount) {
    // Added to what is still waiting, and stored, so that pieces not yet popped are still owed
    // after a restart.
    lhjPopCashAmount = AddClamped(lhjPopCashAmount, addAmount);
    Store().SetInt(kPopCashAmount, lhjPopCashAmount);
}

void CoinCtrl::AddLHJPopCoinAmount(int addAmount) {
    lhjPopCoinAmount = AddClamped(lhjPopCoinAmount, addAmount);
    Store().SetInt(kPopCoinAmount, lhjPopCoinAmount);
}

void CoinCtrl::RemoveLHJPopCashAmount() {
    lhjPopCashAmount = std::max(0, lhjPopCashAmount - 1);
    Store().SetInt(kPopCashAmount, lhjPopCashAmount);
}

void CoinCtrl::RemoveLHJPopCoinAmount() {
    lhjPopCoinAmount = std::max(0, lhjPopCoinAmount - 1);
    Store().SetInt(kPopCoinAmount, lhjPopCoinAmount);
}

CoinCtrl::CashPrizePiece CoinCtrl::TakeCashPrizePiece() {
    // Draws one piece and takes it off the pop counter. The court counters are not touched, so the
    // piece still has to be registered when it is placed.
    const int coinID = CreateDropCash();
    RemoveLHJPopCashAmount();
    return {.coinID = coinID, .size = GetDropCashSize()};
}

int CoinCtrl::TakeCoinPrizePiece() {
    const int coinID = CreateDropCoin();
    RemoveLHJPopCoinAmount();
    return coinID;
}

// ---------------------------------------------------------------- fruits and super shake

void CoinCtrl::AddRandomFruit() {
    EconomyEvents::FruitWon.Invoke(GetRandomFruitID());
}

int CoinCtrl::GetRandomFruitID() const {
    // Fruits above the player's level get weight 0: one with lockLevel 5 joins the draw at level
    // 5. With an empty table the draw falls back to fruit 1.
    std::vector<int> weights;
    for (const CFruitWeight& row : fruitWeightList) weights.push_back(userLevel < row.lockLevel ? 0 : row.weight);
    // The board holds 23 fruit pieces: the last fruit of the collection never drops here.
    return std::min(GetRandomIndex(weights) + 1, kFruitCount - 1);
}

// A stored 1 is what GetCollectFruitAmount counts as collected, for indexes 1 to kFruitCount.
void CoinCtrl::LockFruit(int index) { Store().SetInt(Key(kLockFruit, index), 1); }

bool CoinCtrl::IsLockFruit(int index) const { return Store().GetInt(Key(kLockFruit, index), 0) == 1; }

int CoinCtrl::GetCollectFruitAmount() const {
    int count = 0;
    for (int f = 1; f <= kFruitCount; ++f)
        if (IsLockFruit(f)) ++count;
    return count;
}

void CoinCtrl::AddSuperShake() { EconomyEvents::SuperShakeWon.Invoke(); }

// ---------------------------------------------------------------- cash-reward queue

void CoinCtrl::AddWindfallReward(int rewardID) {
    if (!IsRewardID(rewardID)) return;
    // The same ID may stand in the queue several times, and each entry is one reward. The order
    // matters, because the sent mark refers to the front.
    rewardCacheList.push_back(rewardID);
    PropCtrl::SaveList(kRewardCache, rewardCacheList);
    EconomyEvents::RewardQueued.Invoke();
}

bool CoinCtrl::CreditReward(int rewardID) {
    // False tells the caller that nothing was queued, either because the money mode is off or
    // because the ID is out of range.
    if (!GameFlags::IsMoneyModel() || !IsRewardID(rewardID)) return false;
    AddWindfallReward(rewardID);
    return true;
}

void CoinCtrl::RemoveWindfallReward(int rewardID) {
    if (!IsRewardID(rewardID)) return;
    // Removes one entry only, the first with this ID: taking 4 out of {4, 7, 4} leaves {7, 4}.
    auto it = std::find(rewardCacheList.begin(), rewardCacheList.end(), rewardID);
    // The mark belongs to the front entry and must go with it. It is cleared before the shorter
    // list is saved; the other way round, a stop in between would leave the mark on the next
    // reward, and DropSentWindfallReward would drop that one unreported.
    if (it == rewardCacheList.begin()) UnmarkFirstWindfallRewardSent();
    if (it != rewardCacheList.end()) rewardCacheList.erase(it);
    PropCtrl::SaveList(kRewardCache, rewardCacheList);
}

void CoinCtrl::MarkFirstWindfallRewardSent() { Store().SetInt(kRewardSent, 1); }

void CoinCtrl::UnmarkFirstWindfallRewardSent() { Store().SetInt(kRewardSent, 0); }

bool CoinCtrl::IsFirstWindfallRewardSent() const { return Store().GetInt(kRewardSent, 0) == 1; }

int CoinCtrl::DropSentWindfallReward() {
    // Settles a reward that was reported but still queued when the last run ended. Returns its ID,
    // or 0 when nothing had to be dropped.
    if (!IsFirstWindfallRewardSent()) return 0;
    // A mark without an entry is removed, or it would apply to the next reward that gets queued.
    if (rewardCacheList.empty()) {
        UnmarkFirstWindfallRewardSent();
        return 0;
    }
    const int rewardID = rewardCacheList.front();
    Log::print("windfall sent before the last run ended, counted and dropped", rewardID);
    // Removing the front entry clears the sent mark as well, so a second call returns 0 instead of
    // dropping the next reward.
    RemoveWindfallReward(rewardID);
    PropCtrl::GetRewardID(rewardID);
    return rewardID;
}
