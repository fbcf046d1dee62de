/*
 * Deals the day's scratch cards and draws the prizes of the wheel and the slot machine, keeping
 * them in the settings store so that a restart finds them again. Init leads to Reset, which either
 * starts everything anew or reloads the card data; wheel and slot values need no reload because
 * they are read from the store at each call. The reward, icon, face and used lists are indexed by
 * card, so their sizes must agree. Wheel and slot share GetPendingRewardID, which returns the
 * stored prize or draws one through DrawWeights, and that prize stays until the matching Clear
 * method is called.
 */
#include "luckydata/LuckyDrawCtrl.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "common/KeyDef.h"
#include "engine/Debug.h"
#include "engine/ProcessReset.h"
#include "luckydata/CThemeData.h"
#include "luckydata/JsonDataMgr.h"
#include "luckydata/LDDataCtrl.h"
#include "platform/Platform.h"

std::unique_ptr<LuckyDrawCtrl> LuckyDrawCtrl::sInstance;

namespace {

engine::ProcessReset resetLuckyDrawCtrl([] { LuckyDrawCtrl::sInstance.reset(); });

constexpr const char* kDefaultThemeOrder = "01234";
constexpr size_t kThemeCount = 5;

// Keys count cards from 1 while the lists count from 0: card index 0 is stored under the suffix
// "1".
std::string UsedKey(size_t cardIndex) { return KeyDef::GGK_IS_USED + std::to_string(cardIndex + 1); }

}  // namespace

void LuckyDrawCtrl::Init(bool bRefresh) {
    // The instance is created once and then reused, so a reference to it stays valid across later
    // day checks, until the process reset destroys it.
    if (!sInstance) sInstance = std::make_unique<LuckyDrawCtrl>();
    sInstance->Reset(bRefresh);
}

void LuckyDrawCtrl::Reset(bool bRefresh) {
    if (bRefresh) {
        ResetGGKTheme();
        ResetGGKReward();
        ClearZZPRewardID();
        ResetZZPGameCount();
        ResetLHJGameCount();
        ClearLHJRewardID();
    } else {
        UpdateGGKTheme();
        UpdateGGKReward();
    }
}

int LuckyDrawCtrl::CanUseAmount(int rewardID) {
    const CLDRewardPool* row = JsonDataMgr::GetRewardPool(rewardID);
    return row ? row->GetCanUseAmount() : 0;
}

// --- Scratch cards ---

void LuckyDrawCtrl::ResetGGKTheme() {
    std::vector<int> order{0, 1, 2, 3, 4};
    RandomShuffle(order, 0, -1);
    std::string text;
    // One digit per theme: the order 3, 0, 4, 1, 2 is stored as "30412". UpdateGGKTheme then reads
    // it back, so a fresh order and a reloaded one fill ggkThemeList by the same path.
    for (int theme : order) text += static_cast<char>('0' + theme);
    platform::Settings().SetString(KeyDef::GGK_THEME_ORDER, text);
    UpdateGGKTheme();
}

void LuckyDrawCtrl::UpdateGGKTheme() {
    const platform::SettingsStore& store = platform::Settings();
    std::string text = store.HasKey(KeyDef::GGK_THEME_ORDER) ? store.GetString(KeyDef::GGK_THEME_ORDER)
                                                             : kDefaultThemeOrder;
    // The length test must come first, as all_of reads five characters without checking that they
    // exist. Characters after the fifth are ignored.
    const bool valid = text.size() >= kThemeCount &&
                       std::all_of(text.begin(), text.begin() + kThemeCount, [](char c) { return c >= '0' && c <= '4'; });
    if (!valid) {
        engine::Debug::LogWarning(std::string("settings key ") + KeyDef::GGK_THEME_ORDER +
                                  " does not hold five theme digits; using " + kDefaultThemeOrder);
        text = kDefaultThemeOrder;
    }
    ggkThemeList.clear();
    for (size_t i = 0; i < kThemeCount; ++i) ggkThemeList.push_back(text[i] - '0');
}

void LuckyDrawCtrl::ResetGGKReward() {
    ggkRewardList.clear();
    if (JsonDataMgr::IsRewardPoolReady()) {
        // Placed before the shuffled part is appended, so this prize, when it has grants left, is
        // the first card of the day.
        if (CanUseAmount(FirstGGKRewardID) > 0) ggkRewardList.push_back(FirstGGKRewardID);
        std::vector<int> candidates;
        // Each ID enters once per remaining grant, so the deck cannot hold more cards of a prize
        // than may still be given. The max guards the cast: a negative amount would turn into a
        // huge count.
        for (int id = GGKRewardIDStartIndex; id <= GGKRewardIDEndIndex; ++id)
            candidates.insert(candidates.end(), static_cast<size_t>(std::max(0, CanUseAmount(id))), id);
        // Filler cards do not consult row 59's limits: the deck is never short.
        while (candidates.size() + ggkRewardList.size() < static_cast<size_t>(MinGGKCardCount))
            candidates.push_back(BadGGKRewardID);
        // Shuffled after the fillers are added so they spread through the deck. With the first
        // card and 12 prize cards, 7 fillers bring the deck to 20, and these 19 change places
        // among themselves.
        RandomShuffle(candidates, 0, -1);
        ggkRewardList.insert(ggkRewardList.end(), candidates.begin(), candidates.end());
    }
    // Saved even when empty: that is how UpdateGGKReward later recognises a day that still has to
    // be dealt.
    LDDataCtrl::SaveGGKReward(ggkRewardList);
    ggkUsedList.clear();
    // Every card of the new deck gets its flag written, or a card scratched on the previous day
    // would come back as used.
    for (size_t i = 0; i < ggkRewardList.size(); ++i) {
        platform::Settings().SetInt(UsedKey(i), 0);
        ggkUsedList.push_back(false);
    }
    ResetGGKTodayUseCount();
    CreateGGKIcon();
}

void LuckyDrawCtrl::UpdateGGKReward() {
    if (!JsonDataMgr::IsRewardPoolReady()) {
        // The stored deck stays for when the table is back.
        ggkRewardList.clear();
        ggkIconList.clear();
        ggkFaceList.clear();
        ggkUsedList.clear();
        return;
    }
    ggkRewardList = LDDataCtrl::GetGGKRewardList();
    if (ggkRewardList.empty()) {
        // A readable table always deals 20 cards or more: an empty deck was
        // stored while the table could not be read, and is dealt now.
        engine::Debug::Log("the day's scratch cards were dealt without the lucky-draw table; dealing them now");
        // This is a complete new deal, so it also clears the used flags, zeroes today's use count
        // and creates icons and faces.
        ResetGGKReward();
        return;
    }
    ggkIconList = LDDataCtrl::GetList(KeyDef::GGK_ICON_LIST);
    ggkFaceList = LDDataCtrl::GetList(KeyDef::GGK_FACE_LIST);
    ggkUsedList.clear();
    // An absent flag reads as 0, so the card counts as not yet scratched.
    for (size_t i = 0; i < ggkRewardList.size(); ++i) ggkUsedList.push_back(LDDataCtrl::GetInt(UsedKey(i), 0) == 1);
    // Only icons and faces are made anew here; the reward IDs and used flags just loaded stay, so
    // the prizes do not change.
    if (ggkIconList.size() != ggkRewardList.size() || ggkFaceList.size() != ggkRewardList.size()) {
        engine::Debug::LogWarning(std::string("settings keys ") + KeyDef::GGK_ICON_LIST + " and " +
                                  KeyDef::GGK_FACE_LIST + " do not match the deck; dealing new faces and icons");
        CreateGGKIcon();
    }
}

void LuckyDrawCtrl::CreateGGKIcon() {
    ggkIconList.clear();
    ggkFaceList.clear();
    // Both lists get one entry per card in deck order, which keeps them aligned with
    // ggkRewardList.
    for (int id : ggkRewardList) {
        ggkIconList.push_back(CThemeData::CreateIconID(id));
        ggkFaceList.push_back(CThemeData::CreateFaceID(id));
    }
    LDDataCtrl::SaveList(KeyDef::GGK_ICON_LIST, ggkIconList);
    LDDataCtrl::SaveList(KeyDef::GGK_FACE_LIST, ggkFaceList);
}

bool LuckyDrawCtrl::IsUsedGGKCard(int cardIndex) const {
    return cardIndex < 0 || static_cast<size_t>(cardIndex) >= ggkUsedList.size() ||
           ggkUsedList[static_cast<size_t>(cardIndex)];
}

void LuckyDrawCtrl::UsedGGKCard(int cardIndex) {
    if (cardIndex < 0 || static_cast<size_t>(cardIndex) >= ggkUsedList.size()) return;
    // The flag is set in memory for IsUsedGGKCard and in the store for the next reload; with only
    // one of them written the two would disagree.
    ggkUsedList[static_cast<size_t>(cardIndex)] = true;
    platform::Settings().SetInt(UsedKey(static_cast<size_t>(cardIndex)), 1);
}

int LuckyDrawCtrl::GetGGKTodayUseCount() const { return LDDataCtrl::GetInt(KeyDef::GGK_TODAY_USE_COUNT, 0); }

void LuckyDrawCtrl::AddTodayUseCount() {
    platform::Settings().SetInt(KeyDef::GGK_TODAY_USE_COUNT, GetGGKTodayUseCount() + 1);
}

void LuckyDrawCtrl::ResetGGKTodayUseCount() { platform::Settings().SetInt(KeyDef::GGK_TODAY_USE_COUNT, 0); }

bool LuckyDrawCtrl::IsHasGGkAmount() const {
    // An empty deck has no unused entry, so the result is false and GetRandomGameType leaves the
    // scratch cards out.
    return std::find(ggkUsedList.begin(), ggkUsedList.end(), false) != ggkUsedList.end();
}

// --- Wheel and slot machine ---

std::vector<LuckyDrawCtrl::PrizeWeight> LuckyDrawCtrl::DrawWeights(int first, int last, int alwaysFirst, int badID) {
    if (!JsonDataMgr::IsRewardPoolReady()) return {};
    std::vector<PrizeWeight> weights;
    for (int id = first; id <= last; ++id)
        if (const int left = CanUseAmount(id); left > 0) weights.push_back({id, left});
    // The list holds only prizes with grants left, so finding alwaysFirst in it means it can be
    // given now, and it displaces all the others. The wheel passes 0, which lies outside its range
    // 31..43 and so never matches.
    for (const PrizeWeight& w : weights)
        if (w.rewardID == alwaysFirst) return {{alwaysFirst, 1}};
    // The fallback is considered only when the whole range is used up, and unlike the scratch-card
    // fillers it needs grants of its own.
    if (weights.empty() && CanUseAmount(badID) > 0) weights.push_back({badID, 1});
    return weights;
}

int LuckyDrawCtrl::GetPendingRewardID(const char* key, int first, int last, int alwaysFirst, int badID) {
    // Without the table no prize can be shown; a stored pending prize waits.
    if (!JsonDataMgr::IsRewardPoolReady()) return -1;
    int a = LDDataCtrl::GetInt(key, -1);
    // badID needs its own test because it lies outside the range: 59 is a valid stored prize for
    // the wheel although its range ends at 43.
    if (a >= 0 && (a < first || a > last) && a != badID) {
        engine::Debug::LogWarning(std::string("settings key ") + key + " holds " + std::to_string(a) +
                                  ", not a prize of this game; drawing again");
        a = -1;
    }
    if (a < 0) {
        // Each prize weighted by its grants left: the odds of one entry per
        // grant, without the entries. A prize that stands alone because it
        // always wins or is the fallback is given without a draw.
        const std::vector<PrizeWeight> weights = DrawWeights(first, last, alwaysFirst, badID);
        // Summed in 64 bits, since several int weights together could exceed the range of int.
        int64_t total = 0;
        for (const PrizeWeight& w : weights) total += w.weight;
        if (weights.size() == 1 && (weights[0].rewardID == alwaysFirst || weights[0].rewardID == badID)) {
            a = weights[0].rewardID;
        } else if (total > 0) {
            int64_t entry = static_cast<int64_t>(engine::Random::Below(static_cast<uint64_t>(total)));
            size_t i = 0;
            // Walks the weights as if they were laid end to end. With weights 5, 3 and 2 the entry
            // is 0..9; entry 6 passes the first, leaving 1, which is below 3, so the second prize
            // is taken. As entry is below total, the walk ends inside the list.
            for (; entry >= weights[i].weight; ++i) entry -= weights[i].weight;
            a = weights[i].rewardID;
        }
    }
    // Stored before it is returned, so asking again gives the same prize until it is cleared. A -1
    // is stored too, and being negative it leads to a new draw at the next call.
    platform::Settings().SetInt(key, a);
    return a;
}

std::vector<LuckyDrawCtrl::PrizeWeight> LuckyDrawCtrl::ZZPDrawWeights() {
    return DrawWeights(ZZPRewardIDStartIndex, ZZPRewardIDEndIndex, 0, BadGZZPRewardID);
}

std::vector<LuckyDrawCtrl::PrizeWeight> LuckyDrawCtrl::LHJDrawWeights() {
    return DrawWeights(LHJRewardIDStartIndex, LHJRewardIDEndIndex, FirstLHJRewardID, BadGLHJRewardID);
}

int LuckyDrawCtrl::GetZZPRewardID() {
    return GetPendingRewardID(KeyDef::ZZP_LAST_REWARD_ID, ZZPRewardIDStartIndex, ZZPRewardIDEndIndex, 0,
                              BadGZZPRewardID);
}

void LuckyDrawCtrl::ClearZZPRewardID() {
    // Prize and pending flag are cleared together; a flag left at 1 would still report an unpaid
    // play whose prize is gone.
    platform::Settings().SetInt(KeyDef::ZZP_LAST_REWARD_ID, -1);
    platform::Settings().SetInt(KeyDef::ZZP_PLAY_PENDING, 0);
}

bool LuckyDrawCtrl::IsZZPPlayPending() const { return LDDataCtrl::GetInt(KeyDef::ZZP_PLAY_PENDING, 0) == 1; }

int LuckyDrawCtrl::GetZZPGameCount() const { return LDDataCtrl::GetInt(KeyDef::ZZP_GAME_COUNT, ZZP_DEFAULT_COUNT); }

void LuckyDrawCtrl::UseZZPGameCount() {
    // The count stops at 0. With nothing stored yet it starts from the default, so the first play
    // leaves 19.
    platform::Settings().SetInt(KeyDef::ZZP_GAME_COUNT, std::max(0, GetZZPGameCount() - 1));
    platform::Settings().SetInt(KeyDef::ZZP_PLAY_PENDING, 1);
}

void LuckyDrawCtrl::ResetZZPGameCount() { platform::Settings().SetInt(KeyDef::ZZP_GAME_COUNT, ZZP_DEFAULT_COUNT); }

// 20 and 19 leave remainders 2 and 1 and give false; 18 is the first multiple of 3 on the way
// down, and 0 gives true as well.
bool LuckyDrawCtrl::IsZZPWatchAd(int restAmount) { return restAmount % 3 == 0; }

int LuckyDrawCtrl::GetLHJRewardID() {
    // FirstLHJRewardID is also the start of the range, so its row is counted with the others and
    // wins outright while it has grants left.
    return GetPendingRewardID(KeyDef::LHJ_LAST_REWARD_ID, LHJRewardIDStartIndex, LHJRewardIDEndIndex,
                              FirstLHJRewardID, BadGLHJRewardID);
}

void LuckyDrawCtrl::ClearLHJRewardID() {
    platform::Settings().SetInt(KeyDef::LHJ_LAST_REWARD_ID, -1);
    platform::Settings().SetInt(KeyDef::LHJ_PLAY_PENDING, 0);
}

bool LuckyDrawCtrl::IsLHJPlayPending() const { return LDDataCtrl::GetInt(KeyDef::LHJ_PLAY_PENDING, 0) == 1; }

int LuckyDrawCtrl::GetLHJGameCount() const { return LDDataCtrl::GetInt(KeyDef::LHJ_GAME_COUNT, LHJ_DEFAULT_COUNT); }

void LuckyDrawCtrl::UseLHJGameCount() {
    // Works as on the wheel, but under the slot machine's own keys, so the two games' plays and
    // pending flags do not affect each other.
    platform::Settings().SetInt(KeyDef::LHJ_GAME_COUNT, std::max(0, GetLHJGameCount() - 1));
    platform::Settings().SetInt(KeyDef::LHJ_PLAY_PENDING, 1);
}

void LuckyDrawCtrl::ResetLHJGameCount() { platform::Settings().SetInt(KeyDef::LHJ_GAME_COUNT, LHJ_DEFAULT_COUNT); }

bool LuckyDrawCtrl::IsLHJWatchAd(int restAmount) { return restAmount % 3 == 0; }

int LuckyDrawCtrl::GetRandomGameType() const {
    // Checked first because the wheel and slot counts can be above 0 without a table, when neither
    // game has a prize to give.
    if (!JsonDataMgr::IsRewardPoolReady()) return -1;
    std::vector<int> games;
    if (IsHasGGkAmount()) games.push_back(GameTypeGGK);
    if (GetZZPGameCount() > 0) games.push_back(GameTypeZZP);
    if (GetLHJGameCount() > 0) games.push_back(GameTypeLHJ);
    if (games.empty()) return -1;
    // Range leaves out its upper bound, so with two playable games the index is 0 or 1; the empty
    // case has to return before this.
    return games[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(games.size())))];
}
