// The board HUD: free coins on a fake clock, the item buttons' cooldowns,
// the money-user buttons, the routing to panels, the hint, and the
// floating and remaining-prize labels.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <optional>
#include <set>

#include "common/GameFlags.h"
#include "engine/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/DateTime.h"
#include "tests/ui/HudFixture.h"

namespace {

using testsupport::HudFixture;
using MainMenuTest = HudFixture;

// Table-driven test: a case sets a balance and a stored refresh time, builds the HUD, then
// compares balance and countdown at several moments. Free coins come one per 20 seconds and stop
// at 30, both for the time spent offline and while the HUD runs.
TEST_F(MainMenuTest, FreeCoinsAreSettledOfflineAndCountedDown) {
    struct Checkpoint {
        double at;       // seconds after start
        int balance;
        bool counting;   // the countdown runs (its text shows)
    };
    struct Case {
        const char* what;
        int balance;
        // Three different starts share this field: nullopt deletes the key, a text beginning with
        // a digit becomes a tick time that many seconds before now, and other text, including an
        // empty one, is stored as it stands.
        std::optional<std::string> stored;  // "free_coin_refresh_time" at start; a number is seconds ago
        // Counts events, not coins. The unreadable time expects one event although its balance
        // stays at 10, while the empty and the absent key expect none.
        int coinsGetAtStart;                // "push_coins_get" events sent by the settlement
        std::vector<Checkpoint> checkpoints;
    };
    // The first two rows pin the offline sums. 100 s at 20 s a coin gives 5, so 25 becomes exactly
    // 30; 600 s would give 30 coins, but 10 may only rise by 20. The later rows look shortly
    // before and after a coin falls due, such as 18.5 s and 20 s.
    const Case cases[] = {
        {"25 coins, 100 s offline", 25, "100", 1, {{0, 30, false}, {60, 30, false}}},
        {"10 coins, 10 min offline", 10, "600", 1, {{0, 30, false}}},
        {"0 coins, empty key", 0, "", 0, {{0, 0, true}, {18.5, 0, true}, {20, 1, true}, {38.5, 1, true}, {41, 2, true}}},
        {"0 coins, no key", 0, std::nullopt, 0, {{0, 0, true}, {20, 1, true}}},
        {"29 coins reaching zero", 29, std::nullopt, 0, {{0, 29, true}, {20, 30, false}, {60, 30, false}}},
        {"a time that cannot be read", 10, "garbage", 1, {{0, 10, true}, {20, 11, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        env.Restart();
        // gtest calls SetUp once per test, so a loop that restarts the environment for each case
        // has to call it again itself.
        SetUp();
        // AddCoin takes a difference, not a new balance, so the current amount is subtracted to
        // land on the case's balance whatever SetUp left.
        coins().AddCoin(c.balance - coins().curCoinAmount);
        if (c.stored) {
            // The empty check must come first because the next operand reads character 0. The cast
            // is needed because std::isdigit is undefined for negative char values.
            const bool seconds = !c.stored->empty() && std::isdigit(static_cast<unsigned char>((*c.stored)[0]));
            env.settings().SetString(MainMenu::kFreeCoinRefreshTime,
                                     seconds ? platform::TicksText(env.now() - std::stoll(*c.stored) *
                                                                                   platform::kTicksPerSecond)
                                             : *c.stored);
        } else {
            env.settings().DeleteKey(MainMenu::kFreeCoinRefreshTime);
        }
        // Cleared after the preparation and before Build, so the event count below holds only what
        // building the HUD sent.
        env.ClearLogs();
        Build();
        EXPECT_EQ(Events103("push_coins_get").size(), static_cast<size_t>(c.coinsGetAtStart));
        double now = 0;
        for (const Checkpoint& p : c.checkpoints) {
            // Checkpoints are absolute times but Run takes a duration, so the loop passes the gap:
            // from 18.5 to 20 it runs 1.5 s. Checkpoints must therefore be listed in rising order.
            Run(p.at - now, 0.1f);
            now = p.at;
            EXPECT_EQ(coins().curCoinAmount, p.balance) << "at " << p.at << " s";
            EXPECT_EQ(!menu->nextCoinTimeText->text.empty(), p.counting) << "at " << p.at << " s";
        }
        EXPECT_EQ(menu->curCoinText->text, std::to_string(coins().curCoinAmount) + " Nickels");
        EXPECT_LE(coins().curCoinAmount, MainMenu::MinCoinAmount) << "free coins never lift the balance above 30";
    }
}

TEST_F(MainMenuTest, TheCountdownShowsTheSecondsToTheNextCoin) {
    // Taking away the whole balance leaves zero, so a full 20-second countdown starts when the HUD
    // is built.
    coins().AddCoin(-coins().curCoinAmount);
    Build();
    EXPECT_EQ(menu->nextCoinTimeText->text, "next in :20S");
    const int64_t started = platform::ParseTicks(env.settings().GetString(MainMenu::kFreeCoinRefreshTime)).value();
    // The stored time is a tick count. A difference of at most one second's ticks shows that Build
    // wrote a fresh start time rather than leaving the key alone.
    EXPECT_LE(env.now() - started, platform::kTicksPerSecond) << "the countdown's start is stored";
    Run(5.5, 0.1f);
    // 20 − 5.5 leaves 14.5 s, and the text drops the fraction.
    EXPECT_EQ(menu->nextCoinTimeText->text, "next in :14S");
    // Brings the total to 20.5 s, just past the first coin and far from the second, so exactly one
    // coin and one event are expected.
    Run(15, 0.1f);
    EXPECT_EQ(coins().curCoinAmount, 1);
    EXPECT_EQ(Events103("push_coins_get"), (std::vector<std::string>{"1"}));
    // A tap that brings the balance to 30 ends the countdown.
    coins().AddCoin(29);
    menu->UpdateUI();
    EXPECT_EQ(menu->nextCoinTimeText->text, "");
    // Longer than one 20-second interval: a countdown still running unseen would have paid a coin
    // by now and lifted the balance to 31.
    Run(30, 0.1f);
    EXPECT_EQ(coins().curCoinAmount, 30);
}

// Item numbers start at 1 and the HUD's lists at 0, so item 1, the wall, is index 0 and item 2,
// the shake, is index 1. The free-use flags are stored before Build so that the badges are right
// from the first display.
TEST_F(MainMenuTest, ItemButtonsShowTheirCooldownsAndFreeBadges) {
    env.settings().SetInt("item_can_free_use_1", 1);
    env.settings().SetInt("item_can_free_use_2", 0);
    Build();
    EXPECT_TRUE(menu->itemFreeRedPoint[0]->activeSelf()) << "the wall's free use waits";
    EXPECT_FALSE(menu->itemFreeRedPoint[1]->activeSelf());

    coins().UseItem(1);  // wall: 90 s
    coins().UseItem(2);  // shake: 20 s
    // Refreshes the buttons by hand, so the full 90 and 20 seconds can be read before the clock
    // moves.
    menu->CheckItemBtn();
    EXPECT_FALSE(menu->itemFreeRedPoint[0]->activeSelf()) << "the free use is spent";
    EXPECT_FALSE(menu->itemFreeRedPoint[1]->activeSelf());
    EXPECT_FALSE(menu->wallBtn->interactable);
    EXPECT_FALSE(menu->shakeBtn->interactable);
    EXPECT_EQ(menu->itemCDTextList[0]->text, "End in:90s");
    EXPECT_EQ(menu->itemCDTextList[1]->text, "End in:20s");
    Run(10.5, 0.1f);
    // 20 − 10.5 leaves 9.5 s, shown as 9 because the fraction is dropped.
    EXPECT_EQ(menu->itemCDTextList[1]->text, "End in:9s");

    // 20.5 s have now passed, so the shake is usable again while the wall has about 69.5 s left.
    // The two cooldowns must end independently.
    Run(10, 0.1f);  // the shake's cooldown ends first
    EXPECT_TRUE(menu->shakeBtn->interactable);
    EXPECT_EQ(menu->itemCDTextList[1]->text, "");
    EXPECT_FALSE(menu->wallBtn->interactable);
    // rfind with position 0 tests for a prefix. Only the label is compared here, which leaves the
    // exact second open.
    EXPECT_EQ(menu->itemCDTextList[0]->text.rfind("End in:", 0), 0u);

    // The total reaches 90.5 s, half a second past the end of the wall's cooldown.
    Run(70, 0.1f);
    EXPECT_TRUE(menu->wallBtn->interactable);
    EXPECT_EQ(menu->itemCDTextList[0]->text, "");
}

TEST_F(MainMenuTest, OnlyMoneyUsersSeeTheLuckyDrawAndRedeemButtons) {
    struct Case {
        bool moneyUser;
        int abPlan;
        bool shown;
        std::string redeemSprite;
    };
    // The user type decides whether the buttons show, and the plan only picks the redeem icon. The
    // sprite is left unchecked for a common user, whose button is hidden.
    const Case cases[] = {{false, 1, false, ""}, {true, 1, true, "icon_redeem"}, {true, 2, true, "icon_cash"}};
    Build();
    for (const Case& c : cases) {
        GameFlags::IsMoneyUser = c.moneyUser;
        env.settings().SetInt(GameFlags::KeyABplan, c.abPlan);
        // The HUD is built once for the whole table, so CheckBtns has to apply a changed user type
        // and plan to buttons that already exist, in both directions.
        menu->CheckBtns();
        EXPECT_EQ(menu->ldBtn->gameObject().activeSelf(), c.shown) << "money user " << c.moneyUser;
        EXPECT_EQ(menu->redeemBtn->gameObject().activeSelf(), c.shown) << "money user " << c.moneyUser;
        if (c.shown) {
            EXPECT_EQ(menu->redeemBtnImage->sprite, c.redeemSprite) << "plan " << c.abPlan;
        }
    }
    // The last case left this static flag true. It is put back before the rebuild because the
    // checks below concern what Build itself shows, with no call to CheckBtns.
    GameFlags::IsMoneyUser = false;
    env.Restart();
    SetUp();
    Build();  // a common user, at start
    EXPECT_FALSE(menu->ldBtn->gameObject().activeSelf()) << "a common user, at start";
    EXPECT_FALSE(menu->redeemBtn->gameObject().activeSelf());
}

TEST_F(MainMenuTest, ButtonsOpenTheirPanelsAndSendTheirEvents) {
    // Panels start inactive, so finding one active after a click proves that the click opened it.
    auto panel = [](const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        return go;
    };
    Build([&](MainMenu& m) {
        m.settingPanel = panel("Setting");
        m.redeemPanel = panel("Redeem");
        m.shakeItemPanel = panel("ShakeItem");
        m.wallItemPanel = panel("WallItem");
        m.fruitPanel = panel("Fruit");
        m.buyCoinPanel = panel("BuyCoin");
        m.bigShopPanel = panel("BigShop");
        m.shopPanel = panel("Shop");
    });

    struct Case {
        engine::Ref<engine::Button> button;
        int abPlan;
        engine::Ref<engine::GameObject> opens;
        const char* event;  // 103 operation, or empty
        bool blocksTaps;
    };
    // The redeem button appears twice because its target depends on the plan: the redeem panel in
    // plan 1, the fruit panel in plan 2. The big shop opens like the others but must leave taps on
    // the board enabled.
    const Case cases[] = {
        {menu->shakeBtn, 1, menu->shakeItemPanel, "push_shake_click", true},
        {menu->wallBtn, 1, menu->wallItemPanel, "push_wall_click", true},
        {menu->settingBtn, 1, menu->settingPanel, "", true},
        {menu->redeemBtn, 1, menu->redeemPanel, "push_cashout_open", true},
        {menu->redeemBtn, 2, menu->fruitPanel, "push_cashout_open", true},
        {menu->bigShopBtn, 1, menu->bigShopPanel, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opens->name);
        GameFlags::IsMoneyUser = true;
        menu->CheckBtns();
        // Set after CheckBtns on purpose: the redeem button has to read the plan at the moment of
        // the click, not when the buttons were last refreshed.
        env.settings().SetInt(GameFlags::KeyABplan, c.abPlan);
        env.ClearLogs();
        // The sound log's size is taken before the click, so the check can demand exactly one new
        // sound instead of merely finding a click somewhere in the log.
        const size_t clicks = Effects().size();
        EXPECT_FALSE(menu->IsShowedPanel());
        ASSERT_TRUE(c.button->Click());
        EXPECT_TRUE(c.opens->activeSelf());
        EXPECT_EQ(menu->IsShowedPanel(), c.blocksTaps);
        EXPECT_EQ(Events103(c.event).size(), *c.event ? 1u : 0u);
        EXPECT_EQ(Effects().size(), clicks + 1);
        EXPECT_EQ(Effects().back(), "SFX/click");
        // Closed again because the next round begins by checking that no panel blocks taps.
        c.opens->SetActive(false);
    }
    GameFlags::IsMoneyUser = false;

    // The developer button walks the shop offers, timed below 4.
    std::vector<std::pair<int, int>> offers;
    // One call more than the 17 offers, so the last one shows the wrap. Entry i holds offer i + 1:
    // offers[3] is ID 4, the first of kind 2.
    for (int i = 0; i < 18; ++i) {
        menu->OnClearAll();
        offers.emplace_back(menu->shownShopItemID, menu->shownShopItemKind);
    }
    EXPECT_EQ(offers[0], std::make_pair(1, 1));
    EXPECT_EQ(offers[3], std::make_pair(4, 2));
    EXPECT_EQ(offers[16], std::make_pair(17, 2));
    EXPECT_EQ(offers[17], std::make_pair(1, 1)) << "wraps after 17";
    EXPECT_TRUE(menu->shopPanel->activeSelf());
    EXPECT_FALSE(menu->IsShowedPanel()) << "the shop does not block taps";

    // The draw is random, so it is repeated 50 times and checked for range. Argument 3 may give
    // only the six listed IDs, argument 1 only 4 to 12. The loop does not require every allowed ID
    // to turn up.
    for (int i = 0; i < 50; ++i) {
        menu->ShowRamdomShopItem(3);
        EXPECT_TRUE(std::set<int>({5, 7, 8, 10, 11, 12}).count(menu->shownShopItemID)) << menu->shownShopItemID;
        menu->ShowRamdomShopItem(1);
        EXPECT_TRUE(menu->shownShopItemID >= 4 && menu->shownShopItemID <= 12) << menu->shownShopItemID;
        EXPECT_EQ(menu->shownShopItemKind, 2);
    }
}

TEST_F(MainMenuTest, TheLuckyDrawButtonLoadsItsScene) {
    env.runtime().RegisterScene("LuckyDrawScene", [] { engine::GameObject::Create("LuckyDraw"); });
    GameFlags::IsMoneyUser = true;
    Build();
    ASSERT_TRUE(menu->ldBtn->Click());
    // The event is read before the frame that follows, so it must be sent by the click itself and
    // not by the loaded scene.
    const auto events = env.Statistics103();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (testsupport::GameTestEnvironment::Event103{"lhj_show", "", "1", ""}));
    Run(1.0 / 60);
    EXPECT_EQ(env.runtime().activeScene(), "LuckyDrawScene");
    // The flag is static and outlives this test, so it is reset here by hand.
    GameFlags::IsMoneyUser = false;
}

// The cycle lasts 95 s: 90 hidden, then 5 shown. The second hint is therefore due at 95 + 90 = 185
// s.
TEST_F(MainMenuTest, TheLuckyDrawHintShowsFiveSecondsInNinetyFive) {
    Build();
    struct Checkpoint {
        double at;
        bool shown;
    };
    // Samples lie half a second or more from each switch, so small rounding errors from adding
    // many 0.1 s steps cannot change the result.
    const Checkpoint checkpoints[] = {{1, false}, {89.5, false}, {90.5, true}, {94.5, true},
                                      {95.5, false}, {184.5, false}, {185.5, true}};
    double now = 0;
    for (const Checkpoint& p : checkpoints) {
        Run(p.at - now, 0.1f);
        now = p.at;
        EXPECT_EQ(menu->ldTips->activeSelf(), p.shown) << "at " << p.at << " s";
        EXPECT_EQ(menu->ldBtnAni->enabled(), p.shown) << "at " << p.at << " s";
    }
}

TEST_F(MainMenuTest, GainLabelsFloatAndVanish) {
    Build();
    struct Case {
        int type;
        float value;
        std::string text;
        engine::Color color;
    };
    // Type 1 keeps its fraction, so 0.25 reads "+0.25", while a whole 3 shows no decimals. Type 2
    // cuts 3.7 down to 3. Types 0 and 2 share one colour.
    const Case cases[] = {{1, 0.25f, "+0.25", {0.36f, 0.57f, 0.27f, 1}},
                          {1, 3, "+3", {0.36f, 0.57f, 0.27f, 1}},
                          {2, 3.7f, "+3", {1, 0.3764f, 0, 1}},
                          {0, 12, "+12", {1, 0.3764f, 0, 1}}};
    engine::Transform& parent = menu->addCoinAniParent->transform();
    for (const Case& c : cases) {
        menu->PlayAddCountAni(c.type, c.value);
        // Exactly one child also proves that the label of the previous case is gone.
        ASSERT_EQ(parent.childCount(), 1);
        engine::GameObject& label = parent.GetChild(0)->gameObject();
        EXPECT_TRUE(label.activeSelf());
        auto* text = label.GetComponentInChildren<engine::Text>();
        EXPECT_EQ(text->text, c.text);
        EXPECT_FLOAT_EQ(text->color.r, c.color.r);
        EXPECT_FLOAT_EQ(text->color.g, c.color.g);
        const engine::Vector3 p = label.transform().localPosition();
        // The start position is random, so only its rules are checked: whole numbers, x from −300
        // to 299 and y from −400 to −1.
        EXPECT_TRUE(p.x >= -300 && p.x < 300 && p.x == std::floor(p.x)) << p.x;
        EXPECT_TRUE(p.y >= -400 && p.y < 0 && p.y == std::floor(p.y)) << p.y;
        // The label must still exist at 0.9 s and be removed by 1.1 s, which brackets its life of
        // one second.
        Run(0.9);
        EXPECT_EQ(parent.childCount(), 1);
        Run(0.2);
        EXPECT_EQ(parent.childCount(), 0) << "gone after 1 s";
    }
}

TEST_F(MainMenuTest, TheRemainingPrizeCounterCountsDown) {
    Build();
    engine::GameObject& counter = menu->restCoinAnimator->gameObject();
    EXPECT_FALSE(counter.activeSelf());
    struct Case {
        int type, amount;
        bool shown;
        std::string sprite, first, second;
    };
    // The second text is the amount less one, down to ×0 for an amount of 1. The zero case follows
    // three shown ones, so it has to hide a counter that is already visible, not just leave it
    // hidden.
    const Case cases[] = {{2, 25, true, "icon_coin", "×25", "×24"},
                          {1, 10, true, "icon_cash", "×10", "×9"},
                          {1, 1, true, "icon_cash", "×1", "×0"},
                          {2, 0, false, "", "", ""},
                          {1, -3, false, "", "", ""}};
    for (const Case& c : cases) {
        menu->PlayRestCoinAni(c.type, c.amount);
        EXPECT_EQ(counter.activeSelf(), c.shown) << c.amount;
        if (!c.shown) continue;
        EXPECT_EQ(menu->restCoinImage->sprite, c.sprite);
        EXPECT_EQ(menu->restCoinText[0]->text, c.first);
        EXPECT_EQ(menu->restCoinText[1]->text, c.second);
        EXPECT_FLOAT_EQ(menu->restCoinText[0]->color.g, c.type == 2 ? 0.3764f : 0.57f);
        EXPECT_EQ(menu->restCoinAnimator->currentState(), "counting");
    }
}

}  // namespace
