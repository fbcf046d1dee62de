// The booster panels over the HUD (their board effects are in
// tests/board/BoosterTest.cpp), the super-shake reward and the coins for a
// video.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ads/AdCtrl.h"
#include "board/BoardEvents.h"
#include "common/GameFlags.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/StoredValues.h"
#include "tests/ui/HudFixture.h"
#include "ui/BuyCoinPanel.h"
#include "ui/ItemPanel.h"
#include "ui/NetErrorPanel.h"
#include "ui/ShopPanel.h"
#include "ui/SuperShakePanel.h"

namespace {

// SetUp starts the economy, so coins() works at once, but menu is null until Build or BuildWithAds
// has run; the panel accessors below need one of them first.
class BoosterPanelsTest : public testsupport::HudFixture {
protected:
    // The HUD with an ad controller; in editor mode every video pays at once.
    void BuildWithAds(bool videosPay) {
        // The controller is created in the wire callback, so bEditor is set before the first frame
        // runs any Start.
        Build([videosPay](MainMenu&) {
            engine::GameObject::Create("adctrl")->AddComponent<AdCtrl>()->bEditor = videosPay;
        });
    }
    ItemPanel& wall() { return *menu->wallItemPanel->GetComponent<ItemPanel>(); }
    ItemPanel& shake() { return *menu->shakeItemPanel->GetComponent<ItemPanel>(); }
    SuperShakePanel& superShake() { return *menu->superShakePanel->GetComponent<SuperShakePanel>(); }
    BuyCoinPanel& buyCoin() { return *menu->buyCoinPanel->GetComponent<BuyCoinPanel>(); }

    // Which of the item panel's five buttons show, and the amount badge.
    static std::string Display(ItemPanel& p) {
        std::string shown;
        // The order here fixes the order of the names in the result, for example "greyUse+amount
        // 2" for a greyed use button with two owned.
        const std::pair<const char*, engine::Ref<engine::Button>> buttons[] = {
            {"free", p.freeBtn}, {"ad", p.adBtn}, {"grey", p.greyBtn}, {"use", p.useBtn}, {"greyUse", p.greyUseBtn}};
        for (const auto& [name, button] : buttons)
            if (button->gameObject().activeSelf()) shown += std::string(shown.empty() ? "" : "+") + name;
        if (p.useAmountObj->activeSelf())
            shown += "+amount " + p.useAmountObj->GetComponentInChildren<engine::Text>(true)->text;
        return shown;
    }
    // The super-shake bundle as the panel shows it: its cells' texts by sprite.
    std::map<std::string, std::string> Cells() {
        // Keyed by sprite, so a test can compare the whole map and catch a surplus cell as well as
        // a missing one. Two cells with the same sprite would collapse into one entry.
        std::map<std::string, std::string> cells;
        for (const auto& cell : superShake().rewardItemList)
            cells[cell->GetComponent<engine::Image>()->sprite] = cell->GetComponentInChildren<engine::Text>(true)->text;
        return cells;
    }
};

TEST_F(BoosterPanelsTest, TheItemPanelShowsFreeAdUseOrActiveAndRefreshesWhenTheWallsComeDown) {
    Build();
    menu->OnOpenWall();
    EXPECT_EQ(Display(wall()), "free") << "a fresh install's free use";
    coins().UseItem(1);  // the free use spent: the walls are up for 90 s
    menu->OnOpenWall();
    // Neither free nor owned, and still active, so the grey button shows instead of the ad button.
    EXPECT_EQ(Display(wall()), "grey");
    coins().AddItemCanUseAmount(1, 2);
    menu->OnOpenWall();
    EXPECT_EQ(Display(wall()), "greyUse+amount 2");
    EXPECT_EQ(wall().leftTimeText->text, "End in:90s");
    // The label rounds down: 89.8 s are left after this run, shown as 89, and 0.05 s after the
    // next one, shown as 0.
    Run(0.2);
    EXPECT_EQ(wall().leftTimeText->text, "End in:89s");
    Run(89.75, 0.05f);
    EXPECT_EQ(wall().leftTimeText->text, "End in:0s");
    EXPECT_EQ(Display(wall()), "greyUse+amount 2") << "until a second after the end";
    // The three runs add up to 0.2 + 89.75 + 1.05 = 91 s, one second past the 90 s period, which
    // is when the panel refreshes.
    Run(1.05, 0.05f);
    EXPECT_EQ(Display(wall()), "use+amount 2");
    EXPECT_EQ(wall().leftTimeText->text, "");

    // The shake panel is the same panel for item 2: nothing owned, no free use, not active.
    coins().UseItem(2);
    // Long enough for the shake's active period to end; otherwise the panel would show a grey
    // button, not the ad.
    Run(21);
    menu->OnShakeGround();
    EXPECT_EQ(Display(shake()), "ad");
    EXPECT_EQ(Events103("push_shake_click").size(), 1u);
    ASSERT_TRUE(shake().closeBtn->Click());
    EXPECT_FALSE(menu->shakeItemPanel->activeSelf());
}

TEST_F(BoosterPanelsTest, WithNoVideoPlanBOffersAShopItemAndPlanAReportsTheNetwork) {
    BuildWithAds(false);  // no ad network: no video is ever ready
    // Spends the free use, and the 91 s that follow outlast the walls by a second, so the panel
    // opens with its ad button.
    coins().UseItem(1);
    Run(91);
    env.ClearLogs();
    env.settings().SetInt(GameFlags::KeyABplan, 2);
    menu->OnOpenWall();
    ASSERT_TRUE(wall().adBtn->Click());
    EXPECT_TRUE(menu->shopPanel->activeSelf());
    // The offer may be any of these six items, so the test checks membership and not one fixed id.
    EXPECT_TRUE(std::set<int>({5, 7, 8, 10, 11, 12}).count(menu->shopPanel->GetComponent<ShopPanel>()->itemID));
    EXPECT_EQ(menu->shownShopItemKind, 2);
    EXPECT_TRUE(Events103("push_wall_buy").empty()) << "nothing else happens";
    EXPECT_TRUE(menu->wallItemPanel->activeSelf());
    menu->shopPanel->SetActive(false);

    // The panel stays open across the change, so the second click shows that the plan is read at
    // the click and not when the panel opens.
    env.settings().SetInt(GameFlags::KeyABplan, 1);
    ASSERT_TRUE(wall().adBtn->Click());
    // Under this plan the buy event goes out even though no video can be shown, while the other
    // plan sent none.
    EXPECT_EQ(Events103("push_wall_buy"), std::vector<std::string>{"2"});
    EXPECT_TRUE(NetErrorPanel::sInstance->mainObj->activeSelf());
    EXPECT_FALSE(menu->shopPanel->activeSelf());
    EXPECT_TRUE(menu->wallItemPanel->activeSelf()) << "nothing granted, the panel stays";
    EXPECT_EQ(coins().GetItemCanUseAmount(1), 0);
}

TEST_F(BoosterPanelsTest, AWatchedVideoUsesTheItem) {
    BuildWithAds(true);
    // With the free use spent and its active period over, the panel offers the video. The active
    // state checked below can therefore come only from the click.
    coins().UseItem(2);
    Run(21);
    menu->OnShakeGround();
    // The video pays within Click, so no frame has to run before the checks.
    ASSERT_TRUE(shake().adBtn->Click());
    EXPECT_EQ(Events103("push_shake_buy"), std::vector<std::string>{"2"});
    EXPECT_EQ(Events103("push_shake_get"), std::vector<std::string>{""});
    EXPECT_TRUE(coins().IsInItemCD(2));
    EXPECT_FALSE(menu->shakeItemPanel->activeSelf());
    EXPECT_FALSE(menu->shakeBtn->interactable) << "the HUD's button shows the active period";
}

// Of 9000 draws about 3000, 4000 and 2000 are expected. The tolerance of 0.02 is 180 draws, nearly
// four standard deviations for the most frequent bundle, so chance alone rarely fails the test.
TEST(SuperShakeDrawTest, TheThreeBundlesComeAtAThirdFourNinthsAndTwoNinths) {
    testsupport::GameTestEnvironment env;
    engine::GameObject* go = engine::GameObject::Create("SuperShake");
    auto* panel = go->AddComponent<SuperShakePanel>();
    std::map<std::string, int> seen;
    constexpr int kDraws = 9000;
    for (int i = 0; i < kDraws; ++i) {
        // One panel serves for all the draws, so a reward left over from the previous draw would
        // lengthen the bundle's name and show up as a fourth kind.
        panel->GetRewardIDs(SuperShakePanel::kBundleValue);
        std::string bundle = std::to_string(panel->coinAmount) + " coins";
        for (int index : panel->rewardList)
            if (index > 1) bundle += index == 3 ? " + wall" : " + shake";
        ++seen[bundle];
        EXPECT_FALSE(panel->isDoubleReward);
    }
    // Must come before the lookups below, since operator[] on a map would insert a missing bundle
    // with a count of zero.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen["10 coins + wall"] / double(kDraws), 1.0 / 3, 0.02);
    EXPECT_NEAR(seen["15 coins + shake"] / double(kDraws), 4.0 / 9, 0.02);
    EXPECT_NEAR(seen["40 coins"] / double(kDraws), 2.0 / 9, 0.02);
}

// Both passes share one HUD, and the second starts from what the first has granted, so the
// balances are read anew in each pass. A draw of 15 coins and a shake adds 15 and 1 when closed
// with x, and 30 and 2 after the video.
TEST_F(BoosterPanelsTest, TheSuperShakeBundleIsGrantedOnceSingleOrDoubledByTheVideo) {
    BuildWithAds(true);
    for (bool doubled : {false, true}) {
        SCOPED_TRACE(doubled ? "after the video" : "closed with x");
        const int coinsBefore = coins().curCoinAmount;
        const int walls = coins().GetItemCanUseAmount(1), shakes = coins().GetItemCanUseAmount(2);
        BoardEvents::SuperShakeCollected.Invoke();  // the board's super-shake piece was collected
        ASSERT_TRUE(menu->superShakePanel->activeSelf());
        // The draw is copied before the panel closes, so the expected grants do not depend on what
        // closing does to the panel's fields.
        const int drawn = superShake().coinAmount;
        const std::vector<int> rewards = superShake().rewardList;
        const bool wallDrawn = std::count(rewards.begin(), rewards.end(), 3) > 0;
        const bool shakeDrawn = std::count(rewards.begin(), rewards.end(), 2) > 0;
        std::map<std::string, std::string> expected = {{"icon_coin", std::to_string(drawn)}};
        if (wallDrawn) expected["icon_wall"] = "1";
        if (shakeDrawn) expected["icon_shake"] = "1";
        EXPECT_EQ(Cells(), expected);
        EXPECT_TRUE(env.settings().HasKey(SuperShakePanel::kStoredBundleKey)) << "stored as soon as drawn";
        EXPECT_FALSE(superShake().thanksBtn->gameObject().activeSelf());
        Run(2.05);
        EXPECT_TRUE(superShake().thanksBtn->gameObject().activeSelf()) << "after 2 s";

        // Either button must both grant the bundle and close the panel; only the multiplier m
        // differs.
        ASSERT_TRUE((doubled ? superShake().adBtn : superShake().closeBtn)->Click());
        const int m = doubled ? 2 : 1;
        EXPECT_FALSE(menu->superShakePanel->activeSelf());
        EXPECT_EQ(coins().curCoinAmount, coinsBefore + drawn * m);
        EXPECT_EQ(coins().GetItemCanUseAmount(1), walls + (wallDrawn ? m : 0));
        EXPECT_EQ(coins().GetItemCanUseAmount(2), shakes + (shakeDrawn ? m : 0));
        EXPECT_EQ(menu->curCoinText->text, std::to_string(coins().curCoinAmount) + " Nickels");
        // The stored bundle has to go once it is granted, or the next start would grant it again.
        EXPECT_FALSE(env.settings().HasKey(SuperShakePanel::kStoredBundleKey));
        // Closing again grants nothing more.
        superShake().OnClosePanel();
        EXPECT_EQ(coins().curCoinAmount, coinsBefore + drawn * m);
    }
}

// The HUD over a settings file, as a launch builds it.
class BoosterPanelsOnFileTest : public testsupport::HudFixture {
protected:
    // The settings must outlive the runtime here, because the bundle is handed to the next launch
    // through them.
    BoosterPanelsOnFileTest() : HudFixture(testsupport::GameTestEnvironment::Options{
                                    .store = testsupport::GameTestEnvironment::Store::File}) {}
    SuperShakePanel& superShake() { return *menu->superShakePanel->GetComponent<SuperShakePanel>(); }
    // The test framework calls SetUp just once per test, so it is repeated here for the new
    // runtime. Build then replaces menu, board and machine; pointers and references taken before a
    // relaunch must not be used after it.
    void Relaunch() {
        env.Restart();
        SetUp();
        Build();
    }
};

TEST_F(BoosterPanelsOnFileTest, ASuperShakeBundleOfAKilledGameIsGrantedOnceAtTheNextStart) {
    Build();
    menu->TestShowSuperShakeReward();
    Run(1.0 / 60);  // the frame's commit takes the drawn bundle to the file
    // Read before the relaunch, which replaces the panel. The bundle is still on show and not yet
    // granted, so coinsBefore does not contain it.
    const int drawn = superShake().coinAmount;
    const int coinsBefore = coins().curCoinAmount;
    const bool wall = std::count(superShake().rewardList.begin(), superShake().rewardList.end(), 3) > 0;
    ASSERT_TRUE(env.settings().HasKey(SuperShakePanel::kStoredBundleKey));

    Relaunch();  // the panel never closed
    EXPECT_EQ(coins().curCoinAmount, coinsBefore + drawn) << "single";
    // The store began empty and nothing else grants walls, so the amount is exactly 1 or 0.
    EXPECT_EQ(coins().GetItemCanUseAmount(1), wall ? 1 : 0);
    EXPECT_FALSE(env.settings().HasKey(SuperShakePanel::kStoredBundleKey));
    EXPECT_FALSE(menu->superShakePanel->activeSelf());

    // The stored bundle was erased by the first relaunch, so this one finds nothing to grant.
    Relaunch();
    EXPECT_EQ(coins().curCoinAmount, coinsBefore + drawn) << "never twice";

    // A second super shake while the first is on show: the first is granted, single, before the next.
    menu->TestShowSuperShakeReward();
    // Must be read before the second call, which draws a new bundle into the same field. If drawn
    // was 10 and this is 15, the balance ends 25 above coinsBefore, because the second bundle is
    // still waiting.
    const int first = superShake().coinAmount;
    menu->TestShowSuperShakeReward();
    EXPECT_EQ(coins().curCoinAmount, coinsBefore + drawn + first);
}

TEST_F(BoosterPanelsTest, CoinsForAVideoWhileChancesLast) {
    BuildWithAds(true);
    // Set directly to reach the case of no chances left, where the grey button takes the ad
    // button's place.
    coins().watchAdAddCoinRemainCount = 0;
    menu->OpenBuyCoinPanel();
    EXPECT_EQ(buyCoin().remainText->text, "Remaining:0");
    EXPECT_TRUE(buyCoin().greyBtn->gameObject().activeSelf());
    EXPECT_FALSE(buyCoin().adBtn->gameObject().activeSelf());
    EXPECT_EQ(Events103("push_nickels_click").size(), 1u);
    ASSERT_TRUE(buyCoin().closeBtn->Click());

    coins().watchAdAddCoinRemainCount = 2;
    const int before = coins().curCoinAmount;
    // Drops the click event of the first opening, so that the list below holds the events of this
    // opening alone.
    env.ClearLogs();
    menu->OpenBuyCoinPanel();
    EXPECT_EQ(buyCoin().remainText->text, "Remaining:2");
    EXPECT_FALSE(buyCoin().greyBtn->gameObject().activeSelf());
    ASSERT_TRUE(buyCoin().adBtn->Click());
    std::vector<std::string> sent;
    // Each entry is the code, a space and the object, so a trailing space in the expected list
    // means an empty object.
    for (const auto& e : env.Statistics103()) sent.push_back(e.operationCode + " " + e.statisticsObject);
    // Compares the whole list, which fixes the order of the events and rules out extra ones.
    EXPECT_EQ(sent, (std::vector<std::string>{"push_nickels_click ", "push_nickels_buy ", "push_nickels_get ",
                                              "push_coins_get 2"}));
    EXPECT_EQ(coins().curCoinAmount, before + 30);
    EXPECT_EQ(coins().watchAdAddCoinRemainCount, 1);
    EXPECT_FALSE(menu->buyCoinPanel->activeSelf());
}

TEST_F(BoosterPanelsTest, AnEmptyBalanceTapOpensTheCoinPanel) {
    Build();
    // Adding the negated balance brings it to exactly zero, whatever a new game starts with.
    coins().AddCoin(-coins().curCoinAmount);
    BoardEvents::BuyCoinPanelWanted.Invoke();  // the tap area's routing
    EXPECT_TRUE(menu->buyCoinPanel->activeSelf());
    EXPECT_EQ(buyCoin().remainText->text, "Remaining:30");
    EXPECT_TRUE(menu->IsShowedPanel()) << "it blocks taps";
}

}  // namespace
