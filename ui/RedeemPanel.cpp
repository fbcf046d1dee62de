/*
 * Shows three balances against their goals and sends each button to its destination. Start wires
 * the buttons through Wire, which pairs a handler with a click sound. UpdateUI reads the balances
 * afresh but runs only when called, so whoever shows the panel must call it.
 */
#include "ui/RedeemPanel.h"

#include <algorithm>
#include <charconv>

#include "common/AudioManager.h"
#include "common/GameStats.h"
#include "economy/CoinCtrl.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/CompanySDKInterfacesWindfall.h"
#include "services/WindfallHelper.h"
#include "services/WindfallSDK.h"
#include "ui/MainMenu.h"
#include "ui/MoneyPanel.h"

namespace {

void RefreshUserInfo() { WindfallSDK::Instance()->UpdateUserInfo(nullptr); }

// An absent button is skipped. The listener holds the plain panel pointer, so the panel must still
// exist whenever the button is clicked.
void Wire(const engine::Ref<engine::Button>& button, RedeemPanel* panel, void (RedeemPanel::*handler)(),
          void (*sound)()) {
    if (!button) return;
    button->onClick.AddListener([panel, handler, sound] {
        (panel->*handler)();
        sound();
    });
}

void Fill(const engine::Ref<engine::Image>& bar, float share) {
    // A balance beyond its goal gives a full bar: 12000000 coins are a share of 1.33, clamped to
    // 1, while the text still shows the real count.
    if (bar) bar->fillAmount = std::clamp(share, 0.0f, 1.0f);
}

}  // namespace

void RedeemPanel::Start() {
    Wire(coinBtn, this, &RedeemPanel::OnOpenGiftCard, AudioManager::NormalButtonClick);
    Wire(cashBtn, this, &RedeemPanel::OnOpenWindfall, AudioManager::NormalButtonClick);
    Wire(luckyBtn, this, &RedeemPanel::OnFakeOpenWindfall, AudioManager::NormalButtonClick);
    Wire(fruitBtn, this, &RedeemPanel::OnShowFruitView, AudioManager::NormalButtonClick);
    Wire(closeBtn, this, &RedeemPanel::OnClosePanel, AudioManager::CloseButtonClick);
}

std::string RedeemPanel::CoinProgress(int coins) {
    return MoneyPanel::FormatN0(coins) + "/" + MoneyPanel::FormatN0(kCoinGoal);
}

std::string RedeemPanel::CashProgress(float dollars) {
    // The float's own shortest text, as it reads back.
    char text[32];
    // to_chars writes no terminating zero, so the string is cut at the returned end. 12.5 reads
    // "12.5/20.00", without padding; the goal is literal text here and must be kept equal to
    // kCashGoal.
    auto end = std::to_chars(text, text + sizeof text, dollars).ptr;
    return std::string(text, end) + "/20.00";
}

std::string RedeemPanel::FruitProgress(int fruits) { return std::to_string(fruits) + "/" + std::to_string(kFruitGoal); }

void RedeemPanel::UpdateUI() {
    const int coins = WindfallSDK::Instance()->GetCoin();
    const float dollars = WindfallHelper::GetMyMoneyUS();
    // Without a CoinCtrl instance the fruits read as 0.
    const int fruits = CoinCtrl::sInstance ? CoinCtrl::sInstance->GetCollectFruitAmount() : 0;
    if (coinProgressText) coinProgressText->text = CoinProgress(coins);
    if (cashProgressText) cashProgressText->text = CashProgress(dollars);
    if (fruitProgressText) fruitProgressText->text = FruitProgress(fruits);
    // The cast keeps the division in floating point: 4500000 coins fill 0.5 of the bar, where
    // whole-number division would give 0 until the goal is reached.
    Fill(progressBars[0], static_cast<float>(coins) / kCoinGoal);
    Fill(progressBars[1], dollars / kCashGoal);
    Fill(progressBars[2], static_cast<float>(fruits) / kFruitGoal);
}

void RedeemPanel::OnOpenGiftCard() {
    // The second argument tells the buttons apart, "1" to "4". It is sent before the readiness
    // check, so a press is reported even if no page opens.
    GameStats::Upload103("push_cashout_click", "1", "", "");
    if (CompanySDKInterfacesWindfall::IsSDKReady()) WindfallSDK::Instance()->OpenGiftCard(RefreshUserInfo);
}

void RedeemPanel::OnOpenWindfall() {
    GameStats::Upload103("push_cashout_click", "2", "", "");
    if (CompanySDKInterfacesWindfall::IsSDKReady()) WindfallSDK::Instance()->OpenCashOut(RefreshUserInfo);
}

// Only the report and the click sound added by Wire follow this press; no page opens.
void RedeemPanel::OnFakeOpenWindfall() { GameStats::Upload103("push_cashout_click", "3", "", ""); }

void RedeemPanel::OnShowFruitView() {
    GameStats::Upload103("push_cashout_click", "4", "", "");
    if (mainMenu) mainMenu->OpenFruitPanel();
}

void RedeemPanel::OnClosePanel() { gameObject().SetActive(false); }
