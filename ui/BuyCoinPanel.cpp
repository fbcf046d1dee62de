/*
 * Offers coins for watching a video and reports the steps to the game's statistics. UpdateUI picks
 * the button from the remaining chances, OnWatchAd starts the video, and OnWatchAdSuccess pays and
 * closes the panel.
 */
#include "ui/BuyCoinPanel.h"

#include "ads/AdCtrl.h"
#include "common/AudioManager.h"
#include "common/GameStats.h"
#include "economy/CoinCtrl.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void BuyCoinPanel::Awake() {
    if (closeBtn)
        closeBtn->onClick.AddListener([this] {
            OnClosePanel();
            AudioManager::CloseButtonClick();
        });
    if (adBtn)
        adBtn->onClick.AddListener([this] {
            OnWatchAd();
            AudioManager::NormalButtonClick();
        });
    if (greyBtn) greyBtn->onClick.AddListener([] { AudioManager::NormalButtonClick(); });
}

void BuyCoinPanel::UpdateUI() {
    // Sent on each call, so an extra refresh counts as another click.
    GameStats::Upload103("push_nickels_click", "", "", "");
    // Without a CoinCtrl the count is 0, which shows the grey button.
    const int remain = CoinCtrl::sInstance ? CoinCtrl::sInstance->watchAdAddCoinRemainCount : 0;
    if (remainText) remainText->text = "Remaining:" + std::to_string(remain);
    if (greyBtn) greyBtn->gameObject().SetActive(remain <= 0);
    if (adBtn) adBtn->gameObject().SetActive(remain > 0);
}

void BuyCoinPanel::OnWatchAd() {
    GameStats::Upload103("push_nickels_buy", "", "", "");
    AdCtrl* ads = AdCtrl::instance();
    if (!ads) {
        engine::Debug::LogWarning("BuyCoinPanel: no ad controller; no video");
        return;
    }
    // The video can outlast the panel; if it does, the callback pays nothing.
    ads->ShowContinueAds([self = engine::Ref<BuyCoinPanel>(this)] {
        if (self) self->OnWatchAdSuccess();
    });
}

void BuyCoinPanel::OnWatchAdSuccess() {
    GameStats::Upload103("push_nickels_get", "", "", "");
    GameStats::Upload103("push_coins_get", "2", "", "");
    if (CoinCtrl* coins = CoinCtrl::sInstance) {
        coins->AddCoin(CoinCtrl::kBuyCoinVideoCoins);
        // A chance is spent only here, after a finished video. The text is not refreshed, so the
        // next opening needs UpdateUI.
        coins->UseWatchAdAddCoinChance();
    }
    OnClosePanel();
}

void BuyCoinPanel::OnClosePanel() { gameObject().SetActive(false); }
