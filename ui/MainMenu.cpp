/*
 * Connects board and economy events to what the HUD draws, and button taps to the panels they
 * open. Balance, chances and cooldowns are read from CoinCtrl at each redraw, so the texts follow
 * that state and the menu keeps no copy of it. Two sequences repeat every kTimerInterval, one
 * paying free coins and one drawing item cooldowns. Each clears its own handle when it ends, and
 * the code that starts them checks or stops the handle first, so neither runs twice at once. Slot
 * chances are banked in CoinCtrl and spent only when the machine can spin.
 */
#include "ui/MainMenu.h"

#include <algorithm>
#include <charconv>

#include "ads/AdsControllerInGame.h"
#include "board/BoardEvents.h"
#include "board/BoardStats.h"
#include "board/NewSlotMachine.h"
#include "common/AudioManager.h"
#include "common/GameFlags.h"
#include "common/GameStats.h"
#include "common/Log.h"
#include "economy/CoinCtrl.h"
#include "economy/EconomyEvents.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/ProcessReset.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/DateTime.h"
#include "platform/Platform.h"
#include "services/WindfallHelper.h"
#include "ui/BigShopPanel.h"
#include "ui/BuyCoinPanel.h"
#include "ui/FruitPanel.h"
#include "ui/ItemPanel.h"
#include "ui/MessageBox.h"
#include "ui/RedeemPanel.h"
#include "ui/ShopLeftBtn.h"
#include "ui/ShopPanel.h"
#include "ui/SuperShakePanel.h"

bool MainMenu::isShowWaring = false;

namespace {
engine::ProcessReset resetMainMenu([] { MainMenu::isShowWaring = false; });

const engine::Color kCashGreen{0.36f, 0.57f, 0.27f, 1};
const engine::Color kCoinOrange{1, 0.3764f, 0, 1};
constexpr int kItemWall = 1;
constexpr int kItemShake = 2;
constexpr int kLastTestOffer = 17;  // the developer button cycles offers 1..17

// May be null, so callers test the pointer first; the coin and chance texts then show 0.
CoinCtrl* Coins() { return CoinCtrl::sInstance; }
int Balance() { return Coins() ? Coins()->curCoinAmount : 0; }
int64_t Now() { return platform::Trusted().NowTicks(); }

// "+" and the gain: cash as the shortest text that reads back as the float,
// coins truncated to an int.
std::string GainText(bool cash, float value) {
    char buffer[48] = "+";
    char* end = buffer + sizeof buffer;
    // to_chars writes no terminating zero, so the string's end is taken from result.ptr. A value
    // of 2.5 gives "+2.5" as cash and "+2" as coins.
    auto result = cash ? std::to_chars(buffer + 1, end, value) : std::to_chars(buffer + 1, end, static_cast<int>(value));
    return std::string(buffer, result.ptr);
}
}  // namespace

// ---------------------------------------------------------------- start

void MainMenu::Awake() {
    // Each subscription is stored in subscriptions_, which ties the listeners to this component's
    // life; the lambdas hold a bare `this` and must not outlive it.
    auto listen = [this](auto& event, auto listener) { subscriptions_.push_back(event.Subscribe(std::move(listener))); };
    listen(EconomyEvents::BalanceChanged, [this] { OnBalanceChanged(); });
    listen(EconomyEvents::SlotChancesChanged, [this] { UpdateLHJCount(); });
    listen(BoardEvents::PieceInCollectBox, [this] { AddLhjCount(); });
    listen(BoardEvents::SlotMayStart, [this] { StartLHJGame(); });
    listen(BoardEvents::PrizePiecesLeft, [this](int type, int amount) { PlayRestCoinAni(type, amount); });
    listen(BoardEvents::RewardPieceCollected, [this](int type, float value) { PlayAddCountAni(type, value); });
    listen(BoardEvents::SuperShakeCollected, [this] { ShowSuperShakeReward(); });
    listen(BoardEvents::SlotRewardShown, [this] {
        ShopPanel::TryShowItem();  // a timed offer may go live, then the left button shows it
        TryShowBuyItem(false);
    });
    listen(BoardEvents::RatingPromptDue, [this] { ShowRatingPanel(); });
    listen(BoardEvents::BuyCoinPanelWanted, [this] { OpenBuyCoinPanel(); });
    listen(BoardEvents::LDRecommendPanelWanted, [this] { ShowLDRecommendPanel(); });
    listen(BoardEvents::RandomShopOfferWanted, [this](int type) { ShowRamdomShopItem(type); });
    listen(BoardEvents::MessageWanted, [this](const std::string& message) { ShowMessage(message); });
    // The answer is or-ed into `open`, so a yes given by another listener is kept.
    listen(BoardEvents::AskPanelOpen, [this](bool& open) { open = open || IsShowedPanel(); });
    listen(GameFlags::UserTypeChanged, [this] { CheckBtns(); });
}

void MainMenu::Start() {
    SuperShakePanel::GrantStoredBundle();  // a bundle whose panel never closed
    // Only these six count for IsShowedPanel. The shop, big shop, rating, recommendation and
    // super-shake panels are left out, so opening one of them does not report an open panel.
    panelObjList = {settingPanel, redeemPanel, shakeItemPanel, wallItemPanel, fruitPanel, buyCoinPanel};
    Wire(shakeBtn, &MainMenu::OnShakeGround);
    Wire(wallBtn, &MainMenu::OnOpenWall);
    Wire(settingBtn, &MainMenu::OnOpenSetting);
    Wire(ldBtn, &MainMenu::OnOpenLDScene);
    Wire(redeemBtn, &MainMenu::OnOpenRedeemPanel);
    Wire(bigShopBtn, &MainMenu::OnOpenBigShop);
    Wire(testLHJBtn, &MainMenu::AddLhjCount);
    Wire(testClearAllBtn, &MainMenu::OnClearAll);
    UpdateCoinText();
    UpdateLHJCount();
    TryAddFreeCoin();
    CheckBtns();
    CheckItemBtn();
    HideLDBtnTips();
}

// The listener is added, not replaced, so wiring a button twice would run its handler twice per
// tap. An absent button is skipped.
void MainMenu::Wire(const engine::Ref<engine::Button>& button, void (MainMenu::*handler)()) {
    if (!button) return;
    button->onClick.AddListener([this, handler] {
        (this->*handler)();
        AudioManager::NormalButtonClick();
    });
}

// ---------------------------------------------------------------- counters

void MainMenu::UpdateUI() {
    UpdateCoinText();
    UpdateLHJCount();
    TryAddFreeCoin();
}

// Running UpdateUI during a grant could reach ClearTimer once the balance gets to 30, and so stop
// the countdown sequence from inside its own pass.
void MainMenu::OnBalanceChanged() {
    // A free-coin grant happens inside TryAddFreeCoin or its countdown, which go on themselves.
    if (grantingFreeCoins)
        UpdateCoinText();
    else
        UpdateUI();
}

void MainMenu::UpdateCoinText() {
    if (curCoinText) curCoinText->text = std::to_string(Balance()) + " Nickels";
}

void MainMenu::UpdateLHJCount() {
    const int chances = Coins() ? Coins()->lhjCanPlayCount : 0;
    if (lhjCountText) lhjCountText->text = "×" + std::to_string(chances);
    const bool show = chances != 0;
    // The animation plays only when the count passes between zero and non-zero: going from 3 to 2
    // changes the text alone, from 1 to 0 plays the disappearance. As showLhjCount begins false, a
    // start without chances plays nothing.
    if (show == showLhjCount) return;
    showLhjCount = show;
    if (!lhjCountAni) return;
    lhjCountAni->SetEnabled(true);
    lhjCountAni->Rebind();
    lhjCountAni->Play(show ? "leftShopBtn_Appear" : "leftShopBtn_Disappear");
}

// The chance is banked before the spin is tried, so if the machine is busy it stays in CoinCtrl
// until a later StartLHJGame.
void MainMenu::AddLhjCount() {
    if (Coins()) Coins()->AddLHJPlayChance();  // the counter redraws on the change
    TryAddFreeCoin();
    StartLHJGame();
}

// ---------------------------------------------------------------- slot chances

void MainMenu::StartLHJGame() {
    CoinCtrl* coins = Coins();
    // Shown once per process, and it does not hold the spin back: the code below runs either way.
    if (GameFlags::IsMoneyModel() && !isShowWaring && WindfallHelper::IsShowWarning()) {
        isShowWaring = true;
        ShowMessage(kNoCashMessage);
    }
    UpdateLHJCount();
    // Tested before TakeLHJSpin, because taking a spin may spend a chance; with the machine busy,
    // that chance would be gone without a spin to show for it.
    if (!coins || !slotMachine || !slotMachine->canSpin) return;
    // A spin whose chance an earlier run spent but did not pay is shown
    // again, and paid, before any new one; a new one spends a chance (the
    // counter redraws on the change).
    const CoinCtrl::LHJSpin spin = coins->TakeLHJSpin();
    // A prize of 0 means there is nothing to play.
    if (!spin.prize) return;
    // Only a fresh spin is reported, so one repeated from an earlier run is not counted a second
    // time.
    if (spin.fresh) {
        Log::print("lhj rewardID", spin.prize);
        GameStats::Upload103("push_slot", std::to_string(spin.prize), "", "1");
    }
    slotMachine->Spin(spin.prize);
}

// ---------------------------------------------------------------- buttons

void MainMenu::CheckBtns() {
    const bool money = GameFlags::IsMoneyModel();
    if (ldBtn) ldBtn->gameObject().SetActive(money);
    if (redeemBtn) redeemBtn->gameObject().SetActive(money);
    if (redeemBtnImage) redeemBtnImage->sprite = GameFlags::IsABPlanB() ? ldBtnSprs[1] : ldBtnSprs[0];
}

void MainMenu::CheckItemBtn() {
    // The old display is stopped first, so repeated calls leave at most one running. An item
    // without a cooldown is reset right here; a cooling one is left to the first pass of the new
    // display.
    StopSequence(itemCDTimer);
    itemCDTimer = {};
    CoinCtrl* coins = Coins();
    if (!coins) return;
    const engine::Ref<engine::Button> buttons[2] = {wallBtn, shakeBtn};
    bool anyCooldown = false;
    for (int itemID : {kItemWall, kItemShake}) {
        // Item IDs start at 1 and the arrays at 0: wall 1 uses slot 0, shake 2 uses slot 1.
        const size_t i = static_cast<size_t>(itemID - 1);
        if (itemFreeRedPoint[i]) itemFreeRedPoint[i]->SetActive(coins->IsItemCanFreeUse(itemID));
        if (coins->IsInItemCD(itemID)) {
            anyCooldown = true;
            continue;
        }
        if (itemCDTextList[i]) itemCDTextList[i]->text = "";
        // The display stopped above may have left the button unclickable.
        if (buttons[i]) buttons[i]->interactable = true;
    }
    // One sequence serves both items and runs until neither is cooling.
    if (anyCooldown) itemCDTimer = StartSequence(ItemCooldownDisplay());
}

void MainMenu::RefreshItemCooldowns() {
    CoinCtrl* coins = Coins();
    const engine::Ref<engine::Button> buttons[2] = {wallBtn, shakeBtn};
    for (int itemID : {kItemWall, kItemShake}) {
        const size_t i = static_cast<size_t>(itemID - 1);
        const bool cooling = coins && coins->IsInItemCD(itemID);
        if (buttons[i]) buttons[i]->interactable = !cooling;
        if (itemCDTextList[i])
            itemCDTextList[i]->text = cooling ? "End in:" + std::to_string(coins->GetItemCDOverTime(itemID)) + "s" : "";
    }
}

engine::Sequence MainMenu::ItemCooldownDisplay() {
    for (;;) {
        // Drawn before the end test, so the pass that finds both cooldowns over has already
        // emptied the texts and made the buttons clickable again.
        RefreshItemCooldowns();
        CoinCtrl* coins = Coins();
        if (!coins || (!coins->IsInItemCD(kItemWall) && !coins->IsInItemCD(kItemShake))) break;
        co_await engine::Wait(kTimerInterval);
    }
    itemCDTimer = {};
}

// Before Start fills the list the answer is false. Absent panels are passed over.
bool MainMenu::IsShowedPanel() const {
    return std::any_of(panelObjList.begin(), panelObjList.end(),
                       [](const engine::Ref<engine::GameObject>& p) { return p && p->activeSelf(); });
}

void MainMenu::Show(const engine::Ref<engine::GameObject>& panel) {
    if (panel) panel->SetActive(true);
}

// An absent panel and a panel without the component both give null, hence the test at each call.
template <class Panel>
Panel* MainMenu::Open(const engine::Ref<engine::GameObject>& panel) {
    Show(panel);
    return panel ? panel->GetComponent<Panel>() : nullptr;
}

void MainMenu::OnShakeGround() {
    if (auto* panel = Open<ItemPanel>(shakeItemPanel)) panel->UpdateUI();
    GameStats::Upload103("push_shake_click", "", "", "");
}

void MainMenu::OnOpenWall() {
    if (auto* panel = Open<ItemPanel>(wallItemPanel)) panel->UpdateUI();
    GameStats::Upload103("push_wall_click", "", "", "");
}

void MainMenu::OnOpenSetting() { Show(settingPanel); }

void MainMenu::OnOpenLDScene() {
    GameStats::Upload103("lhj_show", "", "1", "");
    AdsControllerInGame::HandleAdInWinDialog(nullptr);
    engine::Runtime& runtime = engine::Runtime::Current();
    // A build without this scene stays on the board and only logs a line.
    if (runtime.HasScene("LuckyDrawScene"))
        runtime.LoadScene("LuckyDrawScene");
    else
        Log::print("no scene LuckyDrawScene");
}

void MainMenu::OnOpenRedeemPanel() {
    GameStats::Upload103("push_cashout_open", "", "", "");
    // Plan B sends the same button to the fruit panel; the statistic above counts the tap on
    // either plan.
    if (GameFlags::IsABPlanB()) {
        OpenFruitPanel();
        return;
    }
    if (auto* panel = Open<RedeemPanel>(redeemPanel)) panel->UpdateUI();
}

void MainMenu::OnOpenBigShop() {
    if (auto* panel = Open<BigShopPanel>(bigShopPanel)) panel->UpdateUI();
}

void MainMenu::OnClearAll() {
    // Offers 1 to 3 open as timed ones and the rest as untimed. After 16 comes 17, then 1 again.
    if (showItemID < 4)
        ShowShopOffer(showItemID, 1);
    else
        ShowShopOffer(showItemID, 2);
    showItemID = showItemID >= kLastTestOffer ? 1 : showItemID + 1;
}

void MainMenu::OpenFruitPanel() {
    if (auto* panel = Open<FruitPanel>(fruitPanel)) panel->UpdateUI();
}
void MainMenu::OpenBuyCoinPanel() {
    if (auto* panel = Open<BuyCoinPanel>(buyCoinPanel)) panel->UpdateUI();
}
void MainMenu::ShowLDRecommendPanel() { Show(ldRecommendPanel); }
void MainMenu::ShowSuperShakeReward() {
    if (auto* panel = Open<SuperShakePanel>(superShakePanel)) panel->UpdateUI();
}
void MainMenu::ShowRatingPanel() { Show(ratingPanel); }
void MainMenu::ShowShopItem(int buyItemID) { ShowShopOffer(buyItemID, 1); }
void MainMenu::ShowUntimedShopItem(int buyItemID) { ShowShopOffer(buyItemID, 2); }

void MainMenu::ShowRamdomShopItem(int type) {
    static constexpr int kType3Offers[] = {5, 7, 8, 10, 11, 12};
    // Range leaves out its upper bound: (0, 6) covers the indexes 0 to 5 and (4, 13) gives IDs 4
    // to 12. If the array changes length, the 6 must change with it.
    const int itemID = type == 3 ? kType3Offers[engine::Random::Range(0, 6)] : engine::Random::Range(4, 13);
    ShowShopOffer(itemID, 2);
}

void MainMenu::ShowShopOffer(int itemID, int kind) {
    // Recorded before the panel is opened, so the request is kept even when the shop panel is
    // absent.
    shownShopItemID = itemID;
    shownShopItemKind = kind;
    Log::print("shop offer", itemID, kind);
    auto* panel = Open<ShopPanel>(shopPanel);
    if (!panel) return;
    // Kind 1 is the timed offer, with the live offer's countdown; kind 2 has none.
    if (kind == 1)
        panel->ShowItem(itemID, kind);
    else
        panel->ShowNoTimeItem(itemID, kind);
}

void MainMenu::TryShowBuyItem(bool bForce) {
    if (auto* button = shopLeftBtn ? shopLeftBtn->GetComponent<ShopLeftBtn>() : nullptr) button->TryShowBuyItem(bForce);
}

void MainMenu::TestCreateSuperShake() {
    if (Coins()) Coins()->AddSuperShake();
}

void MainMenu::TestShowSuperShakeReward() { ShowSuperShakeReward(); }

void MainMenu::ShowMessage(const std::string& message) { MessageBox::ShowMessage(message); }

// ---------------------------------------------------------------- lucky-draw hint

void MainMenu::HideLDBtnTips() {
    if (ldTips) ldTips->SetActive(false);
    if (ldBtnAni) ldBtnAni->SetEnabled(false);
    // Hide and show each schedule the other. Cancelling the pending call first means that an extra
    // call to either restarts its period instead of starting a second chain.
    CancelInvoke(tipsCall);
    tipsCall = Invoke(static_cast<float>(kTipsHiddenSeconds), [this] { ShowLDBtnTips(); });
}

void MainMenu::ShowLDBtnTips() {
    if (ldTips) ldTips->SetActive(true);
    if (ldBtnAni) ldBtnAni->SetEnabled(true);
    CancelInvoke(tipsCall);
    tipsCall = Invoke(static_cast<float>(kTipsShownSeconds), [this] { HideLDBtnTips(); });
}

// ---------------------------------------------------------------- gains

void MainMenu::PlayAddCountAni(int type, float value) {
    if (!addCoinAni || !addCoinAniParent) return;
    // Each gain gets its own clone, so a new one does not disturb a label still on screen; the
    // delayed Destroy below removes it.
    engine::GameObject* label = engine::Instantiate(addCoinAni, &addCoinAniParent->transform());
    label->SetActive(true);
    if (auto* text = label->GetComponentInChildren<engine::Text>(true)) {
        const bool cash = type == 1;
        text->color = cash ? kCashGreen : kCoinOrange;
        text->text = GainText(cash, value);
    }
    // Whole-number offsets, x from -300 to 299 and y from -400 to -1, spread labels that appear
    // close together.
    const int x = engine::Random::Range(-300, 300);
    const int y = engine::Random::Range(-400, 0);
    label->transform().SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0});
    engine::Destroy(label, static_cast<float>(kGainLabelSeconds));
}

void MainMenu::PlayRestCoinAni(int type, int amount) {
    if (!restCoinAnimator) return;
    engine::GameObject& counter = restCoinAnimator->gameObject();
    if (amount <= 0) {
        counter.SetActive(false);
        return;
    }
    const bool coins = type == 2;
    for (const auto& text : restCoinText)
        if (text) text->color = coins ? kCoinOrange : kCashGreen;
    if (restCoinImage) restCoinImage->sprite = coins ? restCoinSpr[1] : restCoinSpr[0];
    // Shown before Rebind and Play, because the animator sits on this same object and an earlier
    // call may have hidden it.
    counter.SetActive(true);
    if (restCoinText[0]) restCoinText[0]->text = "×" + std::to_string(amount);
    // The second text is one lower for the counting clip: an amount of 5 sets "×5" and "×4", an
    // amount of 1 sets "×1" and "×0".
    if (restCoinText[1]) restCoinText[1]->text = "×" + std::to_string(amount - 1);
    restCoinAnimator->Rebind();
    restCoinAnimator->Play("counting");
}

// ---------------------------------------------------------------- free coins

void MainMenu::GrantFreeCoins(int amount) {
    // Counted ahead of AddCoin, so a listener to the balance change already reads the new total.
    BoardStats::Get().freeCoins += amount;
    grantingFreeCoins = true;
    if (Coins()) Coins()->AddCoin(amount);
    grantingFreeCoins = false;
    GameStats::Upload103("push_coins_get", "1", "", "");
    UpdateCoinText();
}

void MainMenu::TryAddFreeCoin() {
    CoinCtrl* coins = Coins();
    if (!coins) return;
    // The settlement waits for the first call that finds the balance below 30, which may come well
    // after Start. The flag is set before the grant, so the grant cannot lead to a second
    // settlement.
    if (!firstTryAdd && coins->curCoinAmount < MinCoinAmount) {
        firstTryAdd = true;
        if (const std::optional<int> add = FreeCoins::Settle(coins->curCoinAmount, Now())) GrantFreeCoins(*add);
    }
    // The balance is read again because the settlement may have raised it: 12 plus a grant of 18
    // makes 30, and no countdown starts.
    if (coins->curCoinAmount < MinCoinAmount) {
        // A running countdown is left alone; restarting it on each balance change would keep
        // pushing the next grant back.
        if (!freeCoinTimer.IsRunning()) {
            nextFreeCoinTime = FreeCoins::StartCountdown(Now());
            freeCoinTimer = StartSequence(FreeCoinCountdown());
        }
    } else {
        ClearTimer();
    }
}

bool MainMenu::GrantFreeCoinNow() {
    if (!freeCoinTimer.IsRunning()) return false;
    nextFreeCoinTime = Now();
    return true;
}

void MainMenu::ClearTimer() {
    StopSequence(freeCoinTimer);
    freeCoinTimer = {};
    if (nextCoinTimeText) nextCoinTimeText->text = "";
}

engine::Sequence MainMenu::FreeCoinCountdown() {
    for (;;) {
        // Fetched anew on each pass, since the object may have gone during the wait.
        CoinCtrl* coins = Coins();
        if (!coins) break;
        const FreeCoins::Pass pass = FreeCoins::CountdownPass(coins->curCoinAmount, Now(), nextFreeCoinTime);
        if (pass.due) GrantFreeCoins(pass.add);
        nextFreeCoinTime = pass.next;
        if (nextCoinTimeText) nextCoinTimeText->text = "next in :" + std::to_string(pass.secondsLeft) + "S";
        // Tested after the grant, so a coin that lifts 29 to 30 ends the loop in the same pass,
        // without another wait.
        if (coins->curCoinAmount >= MinCoinAmount) break;
        co_await engine::Wait(kTimerInterval);
    }
    // An empty handle lets TryAddFreeCoin start a new countdown when the balance falls below 30
    // again.
    freeCoinTimer = {};
    if (nextCoinTimeText) nextCoinTimeText->text = "";
}
