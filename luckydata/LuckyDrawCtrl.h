// Decides what each lucky-draw game pays before any animation runs. For the
// scratch cards it deals the day's deck (one reward ID per card, with a
// headline face, an icon and a used flag each) and the order of the five card
// themes; for the wheel and the slot machine it keeps the pending prize of
// the next play and the plays left today. Every prize is drawn from what the
// pool rows still allow (CLDRewardPool::GetCanUseAmount).
//
// The lucky-draw day check creates and resets the one instance:
//   LuckyDrawCtrl::Init(true);    // a new lucky-draw day: new deck, prizes cleared, 20 plays each
//   LuckyDrawCtrl::Init(false);   // same day: reload the deck from the store
// The game pages then use it:
//   LuckyDrawCtrl& ctrl = *LuckyDrawCtrl::sInstance;
//   int prize = ctrl.GetZZPRewardID();   // -1: nothing can be given, the wheel refuses
//   ...after the play has paid out: ctrl.ClearZZPRewardID();
//
// While the pool table is unavailable the deck is empty and the wheel and
// slot have no prize, so every game refuses to play.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/Random.h"

class LuckyDrawCtrl {
public:
    static constexpr int FirstGGKRewardID = 44;
    static constexpr int GGKRewardIDStartIndex = 45;
    static constexpr int GGKRewardIDEndIndex = 58;
    static constexpr int BadGGKRewardID = 59;
    static constexpr int ZZPRewardIDStartIndex = 31;
    static constexpr int ZZPRewardIDEndIndex = 43;
    static constexpr int BadGZZPRewardID = 59;
    static constexpr int ZZP_DEFAULT_COUNT = 20;
    static constexpr int FirstLHJRewardID = 19;
    static constexpr int LHJRewardIDStartIndex = 19;
    static constexpr int LHJRewardIDEndIndex = 30;
    static constexpr int BadGLHJRewardID = 59;
    static constexpr int LHJ_DEFAULT_COUNT = 20;
    // The deck never has fewer cards than this.
    static constexpr int MinGGKCardCount = 20;
    // Scratch cards paid out in a day before an ad unlocks more.
    static constexpr int GGKCardsBeforeAd = 3;

    // Game types.
    static constexpr int GameTypeLHJ = 0;
    static constexpr int GameTypeZZP = 1;
    static constexpr int GameTypeGGK = 2;

    static std::unique_ptr<LuckyDrawCtrl> sInstance;  // none until the first Init

    std::vector<int> ggkThemeList;    // theme 0..4 of each position in a cycle of five cards
    std::vector<int> ggkRewardList;   // reward ID of each card of the day
    std::vector<int> ggkIconList;     // icon number of each card
    std::vector<int> ggkFaceList;     // headline face ID of each card (-1 = its real prize)
    std::vector<bool> ggkUsedList;    // whether each card has been scratched

    static void Init(bool bRefresh);
    void Reset(bool bRefresh);

    // Scratch cards.
    void ResetGGKTheme();
    void UpdateGGKTheme();
    void ResetGGKReward();
    void UpdateGGKReward();
    void CreateGGKIcon();
    bool IsUsedGGKCard(int cardIndex) const;  // an index beyond the deck counts as used
    void UsedGGKCard(int cardIndex);
    int GetGGKTodayUseCount() const;
    void AddTodayUseCount();
    void ResetGGKTodayUseCount();
    bool IsHasGGkAmount() const;

    // Spin wheel. A spin spends its play (UseZZPGameCount) and stays pending,
    // stored with its prize, until it is paid (ClearZZPRewardID), so a run
    // cut off in between replays it on the next visit without a second play.
    int GetZZPRewardID();
    void ClearZZPRewardID();
    bool IsZZPPlayPending() const;
    int GetZZPGameCount() const;
    void UseZZPGameCount();
    void ResetZZPGameCount();
    static bool IsZZPWatchAd(int restAmount);

    // Slot machine: spent plays stay pending until paid, as on the wheel.
    int GetLHJRewardID();
    void ClearLHJRewardID();
    bool IsLHJPlayPending() const;
    int GetLHJGameCount() const;
    void UseLHJGameCount();
    void ResetLHJGameCount();
    static bool IsLHJWatchAd(int restAmount);

    // What a fresh draw of the wheel or the slot machine can give now: each
    // prize with its weight (its remaining grants; a prize that always wins
    // while available has it alone, weight 1). The draw picks one with
    // probability weight / total; empty when nothing can be given.
    struct PrizeWeight {
        int rewardID;
        int weight;
    };
    static std::vector<PrizeWeight> ZZPDrawWeights();
    static std::vector<PrizeWeight> LHJDrawWeights();

    // A game type (0 slot, 1 wheel, 2 scratch) picked uniformly among those
    // that can still be played; -1 when none can.
    int GetRandomGameType() const;

    // Fisher-Yates over positions start .. start + count - 1 (count < 0: to
    // the end); elements outside that range stay put. A range reaching past
    // the list is cut at its end.
    template <class T>
    static void RandomShuffle(std::vector<T>& list, int start, int count) {
        const int size = static_cast<int>(list.size());
        if (start < 0 || start >= size) return;
        if (count < 0 || count > size - start) count = size - start;
        for (int i = start + count - 1; i > start; --i) {
            const int j = engine::Random::Range(start, i + 1);
            using std::swap;
            swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
        }
    }

private:
    // The remaining grants of a reward ID, 0 when the table lacks it.
    static int CanUseAmount(int rewardID);
    // The prizes a fresh draw from first..last can give: alwaysFirst alone
    // (when above 0) while it is available, else every row with grants left,
    // else badID while its row allows, else none.
    static std::vector<PrizeWeight> DrawWeights(int first, int last, int alwaysFirst, int badID);
    // The pending prize under key; when none is, one drawn by DrawWeights,
    // or -1 when nothing can be given. A stored prize that is neither in
    // first..last nor badID is drawn again, with a warning.
    static int GetPendingRewardID(const char* key, int first, int last, int alwaysFirst, int badID);
};
