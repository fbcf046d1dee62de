/*
 * Runs a bundle from draw to grant. UpdateUI draws, stores and shows it and sets pending_; every
 * button ends in OnClosePanel, where AddReward clears that flag and hands the amounts to Grant.
 * GrantStoredBundle reaches the same Grant from the stored list alone, without a panel.
 */
#include "ui/SuperShakePanel.h"

#include <algorithm>

#include "ads/AdCtrl.h"
#include "board/FlyEffectCtrl.h"
#include "common/AudioManager.h"
#include "common/Log.h"
#include "economy/CoinCtrl.h"
#include "economy/SuperShakeBundle.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/Platform.h"
#include "platform/StoredValues.h"

namespace {

constexpr int kCoinIndex = SuperShakeBundle::kCoin;
constexpr int kFifteenCoins = SuperShakeBundle::kFifteenCoins;
constexpr int kShakeIndex = SuperShakeBundle::kShakeItem;
constexpr int kWallIndex = SuperShakeBundle::kWallItem;

void Fly(int type) {
    if (FlyEffectCtrl::sInstance) FlyEffectCtrl::sInstance->FlyEffect(type, 0);
}

// Tests presence only, so an index listed twice still counts once.
bool Holds(const std::vector<int>& rewards, int index) {
    return std::find(rewards.begin(), rewards.end(), index) != rewards.end();
}

}  // namespace

void SuperShakePanel::Awake() {
    auto wire = [this](const engine::Ref<engine::Button>& button, void (SuperShakePanel::*handler)()) {
        if (!button) return;
        button->onClick.AddListener([this, handler] {
            (this->*handler)();
            AudioManager::NormalButtonClick();
        });
    };
    wire(closeBtn, &SuperShakePanel::OnClosePanel);
    wire(adBtn, &SuperShakePanel::OnWatchAd);
    wire(thanksBtn, &SuperShakePanel::OnThanks);
}

// Clearing the double flag here keeps a video watched for the previous bundle from doubling this
// one.
void SuperShakePanel::GetRewardIDs(int totalValue) {
    SuperShakeBundle bundle = SuperShakeBundle::Draw(totalValue);
    rewardList = std::move(bundle.rewardList);
    coinAmount = bundle.coinAmount;
    isDoubleReward = false;
}

void SuperShakePanel::UpdateUI() {
    // A bundle still on show has not been granted: it is, single, before the next is drawn.
    if (pending_) AddReward();
    for (const engine::Ref<engine::GameObject>& cell : rewardItemList)
        if (cell) engine::Destroy(cell.get());
    rewardItemList.clear();
    if (thanksBtn) thanksBtn->gameObject().SetActive(false);
    StartSequence(ShowThanksLater());

    GetRewardIDs(kBundleValue);
    // The coin total goes first and the reward indices follow, an order GrantStoredBundle relies
    // on: 10 coins with a wall item start with 10, and index 3 comes later.
    std::vector<int> stored{coinAmount};
    stored.insert(stored.end(), rewardList.begin(), rewardList.end());
    platform::WriteIntList(platform::Settings(), kStoredBundleKey, stored);
    pending_ = true;
    Log::print("super shake bundle", coinAmount, "coins", rewardList.size(), "rewards");

    auto addCell = [this](int index, const std::string& text) {
        if (!cloneItem) return;
        engine::GameObject* cell = engine::Instantiate(cloneItem, rewardGrid ? &rewardGrid->transform() : nullptr);
        cell->SetActive(true);
        if (auto* image = cell->GetComponentInChildren<engine::Image>(true))
            image->sprite = rewardSprList[static_cast<size_t>(index)];
        if (auto* label = cell->GetComponentInChildren<engine::Text>(true)) label->text = text;
        rewardItemList.push_back(cell);
    };
    // Indices 0 and 1 are coins and get no cell of their own; the single coin cell below shows
    // their total.
    for (int index : rewardList)
        if (index > kFifteenCoins) addCell(index, "1");
    if (coinAmount > 0) addCell(kCoinIndex, std::to_string(coinAmount));
}

engine::Sequence SuperShakePanel::ShowThanksLater() {
    co_await engine::Wait(kThanksDelay);
    if (thanksBtn) thanksBtn->gameObject().SetActive(true);
}

void SuperShakePanel::OnWatchAd() {
    AdCtrl* ads = AdCtrl::instance();
    if (!ads) {
        engine::Debug::LogWarning("SuperShakePanel: no ad controller; no video");
        return;
    }
    // The panel may be gone when the video ends, so the callback holds a reference and tests it
    // before use.
    ads->ShowContinueAds([self = engine::Ref<SuperShakePanel>(this)] {
        if (self) self->OnWatchAdSuccess();
    });
}

// The flag must be set before closing, because AddReward reads it during the close. If the bundle
// was granted while the video ran, pending_ is already false and nothing more is paid.
void SuperShakePanel::OnWatchAdSuccess() {
    isDoubleReward = true;
    OnClosePanel();
}

void SuperShakePanel::OnThanks() { OnClosePanel(); }

void SuperShakePanel::OnClosePanel() {
    AddReward();
    gameObject().SetActive(false);
}

void SuperShakePanel::AddReward() {
    if (!pending_) return;  // granted already: a second close grants nothing
    pending_ = false;
    const int m = isDoubleReward ? 2 : 1;
    // Coins are multiplied here and items inside Grant, so Grant must not apply m to coins again.
    coinAmount *= m;
    Grant(coinAmount, rewardList, m);
}

// Expects coins already multiplied, while m still applies to the items. A doubled bundle of 15
// coins and a shake item arrives as coins 30 and m 2, giving AddCoin(30) and two shake items.
void SuperShakePanel::Grant(int coins, const std::vector<int>& rewards, int m) {
    CoinCtrl* economy = CoinCtrl::sInstance;
    if (economy) {
        if (coins > 0) {
            economy->AddCoin(coins);
            Fly(1);
        }
        if (Holds(rewards, kWallIndex)) {
            Fly(3);
            // The economy numbers items differently from the bundle: the wall item is reward index
            // 3 but item 1 here.
            economy->AddItemCanUseAmount(1, m);
        }
        if (Holds(rewards, kShakeIndex)) {
            economy->AddItemCanUseAmount(2, m);
            Fly(2);
        }
    }
    // Granted in the same frame as the store forgets it.
    platform::Settings().DeleteKey(kStoredBundleKey);
    Log::print("super shake granted", coins, "coins, times", m);
}

// Call it while no panel has a bundle pending: it leaves pending_ untouched, so that panel would
// grant the same bundle again on closing. It must also come before the next draw, which overwrites
// the key.
void SuperShakePanel::GrantStoredBundle() {
    platform::SettingsStore& store = platform::Settings();
    if (!store.HasKey(kStoredBundleKey)) return;
    const std::vector<int> stored = platform::ReadIntList(store, kStoredBundleKey);
    // An empty list has no coin entry to read, so the key is dropped before front() is reached.
    if (stored.empty()) {
        store.DeleteKey(kStoredBundleKey);
        return;
    }
    std::vector<int> rewards(stored.begin() + 1, stored.end());
    // Coins and the two items, as a draw gives them.
    const int coins = std::max(0, stored.front());
    // Coin indices are removed because the leading total already covers them; unknown indices go
    // too.
    rewards.erase(std::remove_if(rewards.begin(), rewards.end(),
                                 [](int index) { return index != kShakeIndex && index != kWallIndex; }),
                  rewards.end());
    engine::Debug::Log("SuperShakePanel: granting the super-shake bundle of a panel that never closed");
    Grant(coins, rewards, 1);
}
