// The heads-up display over the pusher board: the coin counter, the
// slot-chance counter, the free-coin countdown, the wall and shake buttons
// with their cooldowns and free badges, and the buttons that open the
// settings, the lucky draw, the redeem view and the big shop. It gives out
// free coins while the balance is below 30 (one per 20 s, also while the
// game is closed), shows the floating "+" gains and the remaining-prize
// counter, and plays a waiting slot chance on the board slot machine
// whenever the machine and the board are free.
//
// One instance lives in the board scene. It listens while it lives: to the
// economy (the balance and the slot chances redraw the counters), to the
// board (a piece in the collect box, the board free again, prize pieces
// left, the empty-balance routing, the questions whether a panel is open)
// and to the bootstrap's user-type changes. Parts above the board call it
// directly. A slot reward on show may start a timed shop offer, which the
// left shop button then advertises; at start, a super-shake bundle whose
// panel never closed is granted.
//
// Every reference below is set by the scene and may be absent; a panel that
// is absent is simply not shown. Messages go to the scene's MessageBox.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "economy/FreeCoins.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"
#include "engine/Template.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class NewSlotMachine;

class MainMenu : public engine::Component {
public:
    static constexpr int MinCoinAmount = FreeCoins::MinCoinAmount;  // free coins only below this balance (economy/FreeCoins.h)
    // Seconds between countdown and cooldown refreshes: the free-coin countdown's pass.
    static constexpr double kTimerInterval = FreeCoins::kCountdownPassSeconds;
    static constexpr double kTipsHiddenSeconds = 90; // the lucky-draw hint waits this long,
    static constexpr double kTipsShownSeconds = 5;   // then shows this long
    static constexpr double kGainLabelSeconds = 1;   // life of a floating "+" label
    static constexpr const char* kFreeCoinRefreshTime = FreeCoins::kFreeCoinRefreshTime;  // ticks text, or empty
    static constexpr const char* kNoCashMessage = "No more cash is available today.Come back tomorrow.";

    static bool isShowWaring;  // the no-more-cash warning was shown in this process

    // Buttons.
    engine::Ref<engine::Button> shakeBtn, wallBtn, testClearAllBtn, testLHJBtn, settingBtn, ldBtn, redeemBtn,
        bigShopBtn;
    engine::Ref<engine::GameObject> ldTips;       // hint bubble beside the lucky-draw button
    engine::Ref<engine::Animator> ldBtnAni;       // the lucky-draw button's wobble, on while the hint shows
    std::array<std::string, 2> ldBtnSprs;         // redeem button image: [0] plan A, [1] plan B
    engine::Ref<engine::Image> redeemBtnImage;    // the image ldBtnSprs sets
    // Texts.
    engine::Ref<engine::Text> curCoinText, lhjCountText, nextCoinTimeText;
    engine::Ref<engine::Animator> lhjCountAni;    // on the chance counter's parent: appear and disappear
    std::array<engine::Ref<engine::Text>, 2> itemCDTextList;              // cooldowns: [0] wall, [1] shake
    std::array<engine::Ref<engine::GameObject>, 2> itemFreeRedPoint;      // free badges: [0] wall, [1] shake
    // Panels: the objects shown and hidden; each may be absent.
    engine::Ref<engine::GameObject> settingPanel;     // settings (SettingPanel)
    engine::Ref<engine::GameObject> redeemPanel;      // cash redeem view (RedeemPanel)
    engine::Ref<engine::GameObject> shakeItemPanel;   // shake booster (ItemPanel)
    engine::Ref<engine::GameObject> wallItemPanel;    // wall booster (ItemPanel)
    engine::Ref<engine::GameObject> fruitPanel;       // fruit collection (FruitPanel)
    engine::Ref<engine::GameObject> buyCoinPanel;     // coins for a video (BuyCoinPanel)
    engine::Ref<engine::GameObject> shopPanel;        // one shop offer (ShopPanel)
    engine::Ref<engine::GameObject> ldRecommendPanel; // lucky-draw recommendation (LuckyDrawShowPanel)
    engine::Ref<engine::GameObject> ratingPanel;      // rating prompt (RatingPanel)
    engine::Ref<engine::GameObject> bigShopPanel;     // big shop (BigShopPanel)
    engine::Ref<engine::GameObject> superShakePanel;  // super-shake reward (SuperShakePanel)
    engine::Ref<engine::GameObject> shopLeftBtn;      // timed-offer button (ShopLeftBtn)
    engine::Ref<NewSlotMachine> slotMachine;          // the board slot machine
    // The floating "+" label: a template cloned under addCoinAniParent.
    engine::Template addCoinAni;
    engine::Ref<engine::GameObject> addCoinAniParent;
    // The remaining-prize counter.
    engine::Ref<engine::Animator> restCoinAnimator;   // plays "counting"
    std::array<engine::Ref<engine::Text>, 2> restCoinText;  // "×" amount and "×" amount - 1
    engine::Ref<engine::Image> restCoinImage;         // shows restCoinSpr
    std::array<std::string, 2> restCoinSpr;           // [0] cash, [1] coin

    void Awake() override;
    void Start() override;

    // Coin text, chance counter, free coins; runs whenever the balance changes.
    void UpdateUI();
    void UpdateCoinText();
    void UpdateLHJCount();
    // One more slot chance (a piece fell into the collect box), then plays it if it can.
    void AddLhjCount();
    // Plays a waiting slot chance when the board and the machine are free.
    void StartLHJGame();
    // Lucky-draw and redeem buttons for money users only; the redeem image by plan.
    void CheckBtns();
    // Free badges and cooldown texts of the wall and shake buttons.
    void CheckItemBtn();
    // A panel that blocks taps is open.
    bool IsShowedPanel() const;
    // The floating gain: type 1 cash (green, a float), else coins (orange, an int).
    void PlayAddCountAni(int type, float value);
    // The remaining-prize counter: type 2 coins, else cash; hidden when amount <= 0.
    void PlayRestCoinAni(int type, int amount);
    // The offline settlement (once per start) and the free-coin countdown.
    void TryAddFreeCoin();
    // The free-coin countdown's next grant falls due now (it is paid at the
    // countdown's next pass); false when no countdown runs (balance MinCoinAmount or more).
    bool GrantFreeCoinNow();
    void ClearTimer();

    void OpenFruitPanel();
    void OpenBuyCoinPanel();
    void ShowLDRecommendPanel();
    void ShowSuperShakeReward();
    // The rating prompt, shown directly.
    void ShowRatingPanel();
    void ShowShopItem(int buyItemID);
    // The offer as an untimed one (kind 2), without a countdown.
    void ShowUntimedShopItem(int buyItemID);
    // A random untimed offer: type 3 one of 5, 7, 8, 10, 11, 12; else one of 4..12.
    void ShowRamdomShopItem(int type);
    void TryShowBuyItem(bool bForce);
    void TestCreateSuperShake();
    void TestShowSuperShakeReward();

    // Button handlers.
    void OnShakeGround();
    void OnOpenWall();
    void OnOpenSetting();
    void OnOpenLDScene();
    void OnOpenRedeemPanel();
    void OnOpenBigShop();
    void OnClearAll();

    void HideLDBtnTips();
    void ShowLDBtnTips();

    // The last shop offer asked for (until the shop panel takes it): offer ID and kind (1 timed, 2 untimed).
    int shownShopItemID = 0;
    int shownShopItemKind = 0;

private:
    void Wire(const engine::Ref<engine::Button>& button, void (MainMenu::*handler)());
    // The balance changed: the counters, and free coins unless a free-coin grant made the change.
    void OnBalanceChanged();
    static void Show(const engine::Ref<engine::GameObject>& panel);
    // Shows the panel and gives its component, if it has one.
    template <class Panel>
    Panel* Open(const engine::Ref<engine::GameObject>& panel);
    void ShowShopOffer(int itemID, int kind);
    void ShowMessage(const std::string& message);
    // One free-coin grant of the countdown or the settlement.
    void GrantFreeCoins(int amount);
    void RefreshItemCooldowns();
    engine::Sequence FreeCoinCountdown();
    engine::Sequence ItemCooldownDisplay();

    std::vector<engine::Ref<engine::GameObject>> panelObjList;  // the six panels that block taps
    bool showLhjCount = false;           // the chance counter is shown
    int showItemID = 1;                  // next offer of the developer button
    engine::SequenceHandle freeCoinTimer;
    int64_t nextFreeCoinTime = 0;        // local ticks of the countdown's next grant
    bool firstTryAdd = false;            // the offline settlement has run since start
    engine::SequenceHandle itemCDTimer;
    engine::InvokeHandle tipsCall = 0;   // the pending hint show or hide
    bool grantingFreeCoins = false;      // inside GrantFreeCoins' AddCoin
    std::vector<engine::Subscription> subscriptions_;  // the economy's, the board's and the bootstrap's events
};
