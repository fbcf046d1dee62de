// The model behind the pusher board: the coin balance and level, what lies
// on the court (pieces per coin kind and per reward ID), the weighted draws
// that pick each new piece and its reward, the court refill, the two items
// with their cooldowns and free uses, the daily ad-coin grants, the board
// slot machine's chances, prizes and ratio K, the fruit collection and the
// queue of collected rewards for the cash-reward service. One process-wide
// instance; every change goes to the settings store at once and is committed
// with the frame it happened in (counts read below their floor read as the
// floor, with a warning).
//
//   CoinCtrl::Init();                          // start-up: create and restore
//   CoinCtrl& coins = *CoinCtrl::sInstance;
//   int coinID = coins.CreateClickCoin();      // a tap: draw the kind,
//   int rewardID = coins.RegisterPiece(coinID);  // count it on the court with a reward the pools allow
//   coins.UseCoin();
//
// IDs: coin IDs 1..9 are coins (the only kinds counted on the court), 10..33
// the fruits (fruit ID + 9), 34 the super-shake piece; reward IDs 1..18
// (-1 or 0: none); items 1 = wall, 2 = shake; board slot prizes 1..11.
// What the board and the HUD must act on is raised as EconomyEvents; with no
// board scene loaded nobody listens. Times come from the trusted clock.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "economy/CFruitWeight.h"
#include "economy/CLHJWeight.h"
#include "economy/CReward2Ratio.h"
#include "economy/CRewardWeight.h"
#include "economy/CShopItemData.h"
#include "economy/CShopItemState.h"
#include "economy/CoinType.h"
#include "engine/Event.h"

class CoinCtrl {
public:
    static constexpr int MaxRewardID = 18;          // reward IDs 1..18
    static constexpr int MaxCoinAmount = 9;         // coin IDs 1..9 are counted on the court
    static constexpr int kPieceKinds = 34;          // coin IDs 1..34: the kinds the board has a template for
    static constexpr int COIN_DEFAULT_AMOUNT = 100; // balance of a fresh install
    static constexpr int ADD_COIN_ADD_COUNT = 30;   // rewarded-ad coin grants per day
    static constexpr int kBuyCoinVideoCoins = 30;   // coins for a video watched from the buy-coin offer
    static constexpr int kFruitCount = 24;          // fruits 1..24
    static constexpr int kFruitCoinOffset = 9;      // fruit f is the piece of coin ID f + 9
    static constexpr int kSuperShakeCoinID = 34;    // the super-shake piece
    static constexpr int kMaxRatioK = 11;           // the ratio K stays in 1..11
    static constexpr int64_t kWallCooldownSeconds = 90;
    static constexpr int64_t kShakeCooldownSeconds = 20;
    static constexpr int64_t kFreeUseRefreshSeconds = 4 * 3600;

    static CoinCtrl* sInstance;

    // The tables held here, as read before they replace the held ones.
    struct JsonTables {
        std::map<int, CoinType> coinDict;
        std::vector<CRewardWeight> createCoinWeightList, dropCoinWeightList, dropCashWeightList,
            resetAllWeightList, shakeWeightList;
        std::vector<CReward2Ratio> reward2RatioList;
        std::vector<CLHJWeight> lhjWeightList;
        std::vector<CFruitWeight> fruitWeightList;
        std::vector<CShopItemData> shopItems;
        std::vector<CShopItemState> shopStates;
    };

    std::map<int, CoinType> coinDict;                // coin types by coin ID
    std::vector<CRewardWeight> createCoinWeightList; // the coin dropped by a tap
    std::vector<CRewardWeight> dropCoinWeightList;   // a coin popped as a slot coin prize
    std::vector<CRewardWeight> dropCashWeightList;   // a piece popped as a slot cash prize
    std::vector<CRewardWeight> resetAllWeightList;   // the pieces laid on an emptied court
    std::vector<CRewardWeight> shakeWeightList;      // the big piece dropped by a shake
    std::vector<CReward2Ratio> reward2RatioList;     // forced court clear, by level
    std::vector<CLHJWeight> lhjWeightList;           // board slot prize weights, row k - 1 is prize k
    std::vector<CFruitWeight> fruitWeightList;       // row k - 1 is fruit k
    std::vector<int> useRewardAmount;                // element k - 1: pieces on the court carrying reward k
    std::vector<int> useCoinAmount;                  // element c - 1: pieces of coin ID c on the court
    int curCoinAmount = COIN_DEFAULT_AMOUNT;         // coins to tap with ("Nickels"), 0 or more
    int lhjLifePlayCount = 0;                        // slot plays since the last level-up
    int lhjCanPlayCount = 0;                         // slot chances waiting to be played
    int userLevel = 1;
    int lhjPopCashAmount = 0;                        // cash prize pieces still to pop
    int lhjPopCoinAmount = 0;                        // coin prize pieces still to pop
    int watchAdAddCoinRemainCount = ADD_COIN_ADD_COUNT;  // rewarded-ad coin grants left today
    std::vector<int> rewardCacheList;                // collected reward IDs not yet reported

    // --- Start-up ---
    // Logs "InitCoin", creates sInstance when there is none, then InitData().
    static void Init();
    // Restores every value from the store, then runs the free-use refresh.
    void InitData();
    // Reads tables CoinType .. ShopState in order into `tables`; "" or the first problem.
    static std::string ReadJsonData(JsonTables& tables);
    // Replaces the held tables (and the shop lists) with `tables`.
    void SetJsonData(JsonTables tables);

    // --- Court counters ---
    void AddCoinOnTheCourt(int iconID);
    void CollectCoinOnTheCourt(int iconID);
    void AddRewardIDOnTheCourt(int rewardID);  // outside 1..18: not counted, "error" logged
    void CollectRewardIDOnTheCourt(int rewardID);
    int GetRewardAmountInCourt(int rewardID) const;  // 0 outside 1..18
    // Element k - 1: the rewards of pool k that its counts do not hold yet but
    // must keep room for: the pieces carrying it on the court and the
    // collected ones still in the cash-reward queue.
    std::vector<int> RewardsHeld() const;
    void ClearAllInTheCourt();
    void LogCoinList() const;

    // --- Choosing pieces ---
    int CreateClickCoin() const;
    int CreateDropCoin() const;
    int CreateDropCash() const;
    int GetShakeItemID() const;
    // The kind's first reward that is still available, else -1.
    int CreateRewardID(int iconID) const;
    // A new piece of this kind comes onto the court: counted there
    // (AddCoinOnTheCourt), then given a reward the pools still allow
    // (CreateRewardID) and that reward counted (AddRewardIDOnTheCourt). Gives
    // the reward ID, -1 for none.
    int RegisterPiece(int iconID);
    // A piece leaves the court (credited, lost or taken off): its kind and
    // its reward are no longer counted there.
    void ReleasePiece(int iconID, int rewardID);
    // 1, 2 or 3: the size of a popped cash piece (weights 90, 7, 3).
    int GetDropCashSize() const;
    // The coin IDs to lay on an emptied court: reward-carrying kinds while
    // the pools allow, then filler kinds; exactly needAmount entries.
    std::vector<int> ResetAllCoin(int needAmount) const;
    // r uniform in [0, total); the first index whose running sum exceeds r; 0 when none does.
    static int GetRandomIndex(const std::vector<int>& probabilities);
    static int GetTotalWeight(const std::vector<int>& weightList);

    // --- Balance and level ---
    void AddCoin(int addAmount);  // floored at 0; a negative amount spends
    void UseCoin();
    // A court clear has finished: level + 1, events, court counters zeroed, the board reset.
    void LevelUp();

    // --- Clear-court flag ---
    void StartClearCourt();
    void EndClearCourt();
    bool IsClearingCourt() const;

    // --- Items and cooldowns (1 wall, 2 shake) ---
    bool IsInItemCD(int itemID) const;
    bool IsOpenWallItem() const { return IsInItemCD(1); }
    // Whole seconds to the end of the cooldown, 0 or more.
    int GetItemCDOverTime(int itemID) const;
    bool IsItemCanFreeUse(int itemID) const;
    int GetItemCanUseAmount(int itemID) const;
    void AddItemCanUseAmount(int itemID, int addCount);
    // Spends the free use, else a stocked one, and starts the cooldown.
    void UseItem(int itemID);
    void InitItems();
    // The item's cooldown ends now and its free use is back (a developer's
    // shortcut through the keys UseItem sets).
    void EndItemCD(int itemID);
    void CheckRefresh();  // every 60 s: free uses that have come due
    void RefreshDay();    // a new day: 30 ad-coin grants again
    void UseWatchAdAddCoinChance();

    // --- Board slot machine ---
    // A spin starts: one chance spent, one play counted and the prize drawn,
    // stored together as the spin not yet paid; gives the prize.
    int StartLHJSpin();
    // The prize of the spin started but not yet paid (its chance is spent), 0 when none.
    int GetPendingLHJSpin() const;
    // The next spin, for a machine that is free to turn: none while the prize
    // pieces pop or the court is cleared (IsLHJInWork); else a spin whose
    // chance an earlier run spent but did not pay (shown again and paid
    // before any new one); else a new spin when a chance waits (StartLHJSpin).
    struct LHJSpin {
        int prize = 0;      // 0: no spin
        bool fresh = false; // a new spin (its chance spent now), not one replayed
    };
    LHJSpin TakeLHJSpin();
    // A spin has been shown: K falls (ReduceLhjRatioK) and is reset by the
    // prize (RestLhjRatioK), the prize is granted (GetLHJReward), the
    // statistics of a coin prize sent and the spin counted in the player's
    // life. True when that was the life's rating-prompt spin (the sixth).
    bool PayLHJSpin(int prize);
    // Spins started over the player's life.
    int GetLHJSpinsStartedInLife() const;
    void AddLHJPlayChance();
    void AddLHJPlayChance(int count);
    void UseLHJPlayChance();
    void AddLHJPlayCount();
    void AddLHJPlayCountInLife();
    int GetLHJPlayCountInLife() const;
    // Prize pieces still to pop, or a court clear under way: no new spin.
    bool IsLHJInWork() const;
    // The prize of the next spin: 2 when the level rule forces it, else the weighted draw.
    int GetLHJPoolID() const;
    bool IsHasLHJReward2() const;
    int GetLHJOtherReward() const;
    // The weights GetLHJOtherReward draws from (index i is prize i + 1): the
    // table's, with prizes the pools cannot cover zeroed and prizes 9 and 10 times K.
    std::vector<int> GetLHJOtherWeights() const;
    // Applies the effect of a prize when its spin ends.
    void GetLHJReward(int lhjRewardID);
    int GetLhjRatioK() const;
    void ReduceLhjRatioK();
    void RestLhjRatioK(int rewardID);
    int GetDropCashAmount() const;
    int GetDropCoinAmount() const;
    void AddLHJPopCashAmount(int addAmount);
    void AddLHJPopCoinAmount(int addAmount);
    void RemoveLHJPopCashAmount();
    void RemoveLHJPopCoinAmount();
    // One prize piece of those still to pop: its kind drawn and one fewer to
    // pop; a cash piece also draws its size (GetDropCashSize). The board then
    // registers it (RegisterPiece) as it drops it.
    struct CashPrizePiece {
        int coinID;
        int size;
    };
    CashPrizePiece TakeCashPrizePiece();
    int TakeCoinPrizePiece();

    // --- Fruits and super shake ---
    void AddRandomFruit();
    // A fruit the player's level has unlocked, by weight; at most 23.
    int GetRandomFruitID() const;
    void LockFruit(int index);
    bool IsLockFruit(int index) const;
    int GetCollectFruitAmount() const;
    void AddSuperShake();

    // --- Cash-reward queue ---
    void AddWindfallReward(int rewardID);     // 1..18 only
    // A collected coin's reward: queued for the cash-reward service in the
    // money model (AddWindfallReward); false when nothing was queued.
    bool CreditReward(int rewardID);
    // The first occurrence; 1..18 only. Taking the queue's first entry also
    // clears its sent mark.
    void RemoveWindfallReward(int rewardID);
    // The queue's first entry is about to be reported: marked as sent, so
    // that a run that ends before it is counted never reports it again.
    void MarkFirstWindfallRewardSent();
    void UnmarkFirstWindfallRewardSent();
    bool IsFirstWindfallRewardSent() const;
    // Start-up: a first entry marked as sent by a run that ended before
    // counting it is counted against its pool (PropCtrl::GetRewardID) and
    // dropped, never sent again. Gives its reward ID, 0 when there was none.
    int DropSentWindfallReward();

private:
    engine::Subscription newDay_;  // RefreshDay on each new game day
    int DrawCoinID(const std::vector<CRewardWeight>& list) const;
    void SaveRewardCounter(int rewardID) const;
    void SaveCoinCounter(int coinID) const;
};
