// The shop over the HUD: the timed-offer cycle and its left button, the
// pop-up's layouts and countdown, the rotating right button, the shop page,
// and the purchase step in front of every grant.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "board/BoardEvents.h"
#include "common/GameFlags.h"
#include "economy/CShopItemData.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/DateTime.h"
#include "platform/StoredValues.h"
#include "tests/ui/HudFixture.h"
#include "ui/BigShopPanel.h"
#include "ui/GameObjContainer.h"
#include "ui/MessageBox.h"
#include "ui/ShopLeftBtn.h"
#include "ui/ShopPanel.h"
#include "ui/ShopPurchase.h"
#include "ui/ShopRightBtn.h"

namespace {

using platform::PurchaseResult;

// Runs the shop on a built HUD with a clock and a store that the test controls. AdvanceSeconds
// jumps the clock, and Run plays frames that move it further and let the buttons and the pop-up
// notice the change. An offer goes from activation through its countdown to expiry or purchase,
// and the stored state and refresh time it leaves decide which list the next one comes from and
// when. A purchase goes from a buy button to a waiting request, and grants and reports follow only
// when that request is answered as paid.
constexpr int64_t kMinute = platform::kTicksPerMinute;

class ShopTest : public testsupport::HudFixture {
protected:
    // The edge buttons show only on this plan. The tests that need it store it before Build(), so
    // the HUD finds it when it starts.
    void PlanB() { env.settings().SetInt(GameFlags::KeyABplan, 2); }

    ShopPanel& shop() { return *menu->shopPanel->GetComponent<ShopPanel>(); }
    ShopLeftBtn& left() { return *menu->shopLeftBtn->GetComponent<ShopLeftBtn>(); }
    BigShopPanel& bigShop() { return *menu->bigShopPanel->GetComponent<BigShopPanel>(); }
    bool ShopShown() { return menu->shopPanel->activeSelf(); }
    // The default of -1 tells a key that was not written from a stored 0, which is how a test sees
    // that no payment was recorded.
    int Stored(const char* key) { return env.settings().GetInt(key, -1); }
    int64_t StoredTicks(const char* key) { return platform::ReadTicks(env.settings(), key); }
    // Who opened the offer shown and what it sent: (operation, object, tabId).
    std::vector<std::string> Sent(const std::string& operation) {
        // Keeps the order of sending and joins object and tab with a slash, so an event without a
        // tab ends in the slash: "3/1" for a pop-up sale, "3/" for a payment.
        std::vector<std::string> sent;
        for (const auto& e : env.Statistics103())
            if (e.operationCode == operation) sent.push_back(e.statisticsObject + "/" + e.tabId);
        return sent;
    }
    // The buy button pressed and the store's answer given.
    void BuyShown(PurchaseResult answer) {
        // A failed ASSERT leaves only this helper and not the test that called it, so the caller's
        // later checks still run and may fail as well.
        ASSERT_TRUE(shop().buyBtn->Click());
        ASSERT_TRUE(env.purchases().Answer(answer));
    }
    // The index is the entry's own part order, which differs by size. Parts 0 to 3 are the reward
    // kinds in both; a small entry has its price at 4 and a buy button at 5, while a big one has
    // the discount at 4, the two prices at 5 and 6, and buy buttons at 8 and 9.
    engine::GameObject* Part(engine::GameObject* entry, int index) {
        return entry->GetComponent<GameObjContainer>()->GetGameObj(index);
    }
    // Searches the whole history, so it tells that a state was played at some time, not that it is
    // the current one or was played again.
    static bool Played(const engine::Animator& animator, const std::string& state) {
        const std::vector<std::string>& played = animator.history();
        return std::find(played.begin(), played.end(), state) != played.end();
    }
    static std::string TextIn(engine::GameObject* go) {
        auto* text = go ? go->GetComponentInChildren<engine::Text>(true) : nullptr;
        return text ? text->text : "";
    }
};

TEST(ShopTimeTextTest, MinutesAndSecondsBelowAnHourThenHours) {
    // 3725 s is 1 h, 2 min and 5 s. The pair 3599 and 3600 marks where the hour field appears, and
    // a negative rest reads as zero instead of showing a minus sign.
    const std::pair<int, const char*> cases[] = {{59, "00:59"},    {3725, "01:02:05"}, {0, "00:00"},
                                                 {300, "05:00"},   {3599, "59:59"},    {3600, "01:00:00"},
                                                 {-5, "00:00"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(ShopPanel::GetLeftTimeStr(seconds), text) << seconds;
        EXPECT_EQ(ShopLeftBtn::GetLeftTimeStr(seconds), text) << seconds;
    }
}

TEST_F(ShopTest, AFreshInstallOnPlanBStartsAnOfferAtTheFirstSlotRewardAndTheLeftButtonCountsItDown) {
    PlanB();
    Build();
    EXPECT_FALSE(left().isShowBtn);
    EXPECT_EQ(ShopPanel::GetActiveItemID(), 0);

    const int64_t at = env.now();
    // The first slot reward starts the cycle; building the HUD alone left the active item at 0.
    BoardEvents::SlotRewardShown.Invoke();
    const int offer = ShopPanel::GetActiveItemID();
    EXPECT_TRUE(std::set<int>({4, 8, 15}).count(offer)) << offer;  // the first state's list
    EXPECT_EQ(Stored(ShopPanel::kStateKey), 4) << "the first state's \"no\" state, unless the offer is taken";
    EXPECT_EQ(Stored(ShopPanel::kNextYesStateKey), 2);
    // The offer is on sale for 5 minutes, but the next may start only 7 minutes after this
    // activation, which leaves 2 minutes without one when nothing is bought.
    EXPECT_EQ(StoredTicks(ShopPanel::ITEM_BUY_TIME_STR), at + 5 * kMinute);
    EXPECT_EQ(StoredTicks(ShopPanel::kRefreshTimeKey), at + 7 * kMinute);
    EXPECT_TRUE(left().isShowBtn);
    EXPECT_EQ(left().itemID, offer);
    EXPECT_EQ(left().restTimeText->text, "05:00");
    EXPECT_TRUE(Played(*left().mainAni, "leftShopBtn_Appear"));
    // Offer ids start at 1 and the table at 0, so offer 4 is row 3.
    EXPECT_EQ(left().priceText->text, ShopPurchase::PriceNumber(CShopItemData::shopItemDataList[offer - 1].price));

    // Left alone, it hides when the countdown reaches 0 ...
    env.clock().AdvanceSeconds(5 * 60);
    Run(1);  // the countdown hides it after the 0.3 s that follow the 00:00 it reads
    EXPECT_FALSE(left().isShowBtn);
    EXPECT_TRUE(Played(*left().mainAni, "leftShopBtn_Disappear"));
    // ... the next can go live only 7 minutes after the activation, from the "no" state.
    env.clock().AdvanceSeconds(118);
    BoardEvents::SlotRewardShown.Invoke();
    EXPECT_EQ(Stored(ShopPanel::kStateKey), 4) << "6:59 after: nothing new";
    EXPECT_FALSE(left().isShowBtn);
    env.clock().AdvanceSeconds(1);
    BoardEvents::SlotRewardShown.Invoke();
    EXPECT_TRUE(std::set<int>({4, 15, 16}).count(ShopPanel::GetActiveItemID())) << "state 4's list";
    EXPECT_EQ(Stored(ShopPanel::kStateKey), 1) << "state 4's \"no\" state";
    EXPECT_TRUE(left().isShowBtn);
    EXPECT_EQ(left().restTimeText->text, "05:00");
}

TEST_F(ShopTest, AnOfferBoughtAtMinuteOnePausesTwoMinutesThenComesFromTheYesState) {
    PlanB();
    Build();
    BoardEvents::SlotRewardShown.Invoke();
    const int offer = ShopPanel::GetActiveItemID();
    env.clock().AdvanceSeconds(60);
    // 60.5 s have now passed and 239.5 s remain; the part second is dropped, which gives 03:59 and
    // not 04:00.
    Run(0.5);
    EXPECT_EQ(left().restTimeText->text, "03:59");
    ASSERT_TRUE(left().button->Click());
    ASSERT_TRUE(ShopShown());
    EXPECT_EQ(shop().itemID, offer);
    EXPECT_EQ(shop().showType, 1);
    EXPECT_EQ(shop().restTimeText1->text, "offer end in 03:59");

    // Taken just before the purchase, because buying replaces the refresh time set at activation
    // with one counted from this moment.
    const int64_t boughtAt = env.now();
    BuyShown(PurchaseResult::Purchased);
    EXPECT_FALSE(ShopShown());
    EXPECT_EQ(Sent("push_shop_buy"), std::vector<std::string>{std::to_string(offer) + "/1"});
    EXPECT_EQ(Sent("item_pay_buy"), std::vector<std::string>{std::to_string(offer) + "/"});
    EXPECT_EQ(Stored(ShopPanel::kUserHasPayGoods), 1);
    // Buying clears the live offer at once, while the left button notices only in the frames that
    // follow, hence the Run before it is checked.
    EXPECT_EQ(ShopPanel::GetActiveItemID(), 0);
    EXPECT_EQ(Stored(ShopPanel::kStateKey), 2) << "the \"yes\" state";
    EXPECT_EQ(StoredTicks(ShopPanel::kRefreshTimeKey), boughtAt + 2 * kMinute);
    Run(0.5);
    EXPECT_FALSE(left().isShowBtn) << "the bought offer's button goes";

    // With the half second just played this is 119.5 s into the 120 s pause; one more second
    // passes it.
    env.clock().AdvanceSeconds(119);
    BoardEvents::SlotRewardShown.Invoke();
    EXPECT_EQ(ShopPanel::GetActiveItemID(), 0) << "still in the pause";
    env.clock().AdvanceSeconds(1);
    BoardEvents::SlotRewardShown.Invoke();
    EXPECT_TRUE(std::set<int>({5, 6, 7}).count(ShopPanel::GetActiveItemID())) << "state 2's list";
}

TEST_F(ShopTest, ThePopUpShowsSingleItemsAndBundlesAndCountsDownTheLiveOffer) {
    Build();
    // Item 0 is item 1, a single item, without a countdown.
    menu->ShowShopItem(0);
    EXPECT_EQ(shop().itemID, 1);
    EXPECT_EQ(Sent("push_shop_click"), std::vector<std::string>{"1/1"});
    EXPECT_TRUE(shop().itemPanelList[0]->activeSelf());
    EXPECT_FALSE(shop().itemPanelList[1]->activeSelf());
    const std::vector<bool> shownSlots = {true, false, false, false};  // item 1: three walls
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(shop().singeItemImage[i]->gameObject().activeSelf(), shownSlots[i]) << i;
    EXPECT_EQ(TextIn(&shop().singeItemImage[0]->gameObject()), "3");
    EXPECT_EQ(shop().singeItemImage[0]->sprite, shop().itemSprList[0]);
    EXPECT_EQ(shop().priceText->text, "$0.99");
    Run(1);
    EXPECT_TRUE(ShopShown());
    EXPECT_EQ(shop().restTimeText1->text, "");

    // Item 9 counts down the live offer; with none live it reads 0 and hides 0.3 s later.
    menu->ShowShopItem(9);
    EXPECT_TRUE(shop().itemPanelList[1]->activeSelf());
    EXPECT_EQ(shop().restTimeText1->text, "offer end in 00:00");
    // 0.25 s is still inside the 0.3 s for which 00:00 stays readable; the next 0.1 s makes 0.35 s
    // and closes the pop-up.
    Run(0.25);
    EXPECT_TRUE(ShopShown());
    Run(0.1);
    EXPECT_FALSE(ShopShown());
    // Called directly, this starts an offer on either plan, so the countdown can be tested without
    // PlanB() or a slot reward.
    ShopPanel::ActiveItem();
    menu->ShowShopItem(9);
    EXPECT_EQ(shop().restTimeText1->text, "offer end in 05:00");
    Run(1);
    EXPECT_TRUE(ShopShown());

    // Bundle layout: four kinds close up at 0.8, fewer keep 50 apart at full size.
    struct Case {
        int item;
        engine::Vector2 spacing;
        float scale;
        std::vector<bool> shown;
    };
    // Item 12 fills all four entries, so they are shrunk and set edge to edge. Items 7 and 4 fill
    // three and two, and their empty entries are hidden, not left as gaps.
    const Case cases[] = {{12, {0, 0}, 0.8f, {true, true, true, true}}, {7, {50, 0}, 1, {true, true, false, true}},
                          {4, {50, 0}, 1, {false, false, true, true}}};
    for (const Case& c : cases) {
        menu->ShowUntimedShopItem(c.item);
        EXPECT_EQ(shop().gridObj->spacing, c.spacing) << c.item;
        for (size_t i = 0; i < 4; ++i) {
            engine::GameObject& entry = *shop().saleItemList[i];
            EXPECT_EQ(entry.activeSelf(), c.shown[i]) << c.item << " entry " << i;
            EXPECT_FLOAT_EQ(entry.transform().localScale().x, c.scale) << c.item;
        }
    }
    // From here on the checks read what the loop's last case, item 4, left on show. Its $0.99
    // against $1.99 is the 50% of the label.
    EXPECT_EQ(TextIn(shop().saleItemList[3].get()), "200");
    EXPECT_EQ(shop().oriPriceText->text, "Only $1.99");
    EXPECT_EQ(shop().saleText->text, "50%");
    EXPECT_EQ(shop().priceText->text, "$0.99");
    EXPECT_EQ(shop().restTimeText1->text, "") << "an untimed offer has no countdown";
}

TEST_F(ShopTest, ABundleFromThePopUpEndsTheLiveOfferAndNothingElseDoes) {
    Build();
    struct Case {
        bool bigShop;
        int item;
        bool endsLiveOffer;
        const char* tab;
    };
    // Item 7 is sold both ways to show that the place of sale matters as well as the item: from
    // the pop-up it ends the live offer, from the shop page it does not. Item 2, a single item,
    // leaves it running in both places.
    const Case cases[] = {{false, 2, false, "2"}, {false, 7, true, "2"}, {true, 7, false, "5"}, {true, 2, false, "5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bigShop ? "shop page, item " : "pop-up, item ") + std::to_string(c.item));
        // Every case needs a live offer to start with, as the second one ends the offer it was
        // given.
        ShopPanel::ActiveItem();
        const int live = ShopPanel::GetActiveItemID();
        env.ClearLogs();
        // Balances carry over from case to case, so each grant is measured as a difference from
        // here. The logs are cleared for the same reason, or earlier sales would show up in
        // Sent().
        const int coins = this->coins().curCoinAmount;
        const int walls = this->coins().GetItemCanUseAmount(1);
        if (c.bigShop) {
            menu->OnOpenBigShop();
            const std::vector<engine::Ref<engine::GameObject>>& entries = bigShop().entries();
            ASSERT_EQ(entries.size(), 12u);
            // Entries stand in the order of showID, so an item's place in that list is also its
            // entry's index. An item added to the cases must be in the list, or the index would
            // run past the entries.
            const int row = static_cast<int>(std::find(BigShopPanel::showID.begin(), BigShopPanel::showID.end(), c.item) -
                                             BigShopPanel::showID.begin());
            // The first buy button is part 5 in a small entry, used for items 1 to 3, and part 8
            // in a big one.
            ASSERT_TRUE(Part(entries[static_cast<size_t>(row)].get(), c.item < 4 ? 5 : 8)->GetComponent<engine::Button>()->Click());
            ASSERT_TRUE(env.purchases().Answer(PurchaseResult::Purchased));
            EXPECT_FALSE(menu->bigShopPanel->activeSelf());
        } else {
            menu->ShowUntimedShopItem(c.item);
            BuyShown(PurchaseResult::Purchased);
        }
        const CShopItemData& offer = CShopItemData::shopItemDataList[static_cast<size_t>(c.item - 1)];
        EXPECT_EQ(this->coins().curCoinAmount, coins + offer.coinAmount);
        EXPECT_EQ(this->coins().GetItemCanUseAmount(1), walls + offer.wallAmount);
        EXPECT_EQ(ShopPanel::GetActiveItemID(), c.endsLiveOffer ? 0 : live);
        EXPECT_EQ(Sent("push_shop_buy"), std::vector<std::string>{std::to_string(c.item) + "/" + c.tab});
        // The coin event is expected only when the row holds coins, so a bundle without them must
        // send none, not one for zero.
        EXPECT_EQ(Events103("push_coins_get"), offer.coinAmount > 0 ? std::vector<std::string>{"3"} : std::vector<std::string>{});
        EXPECT_EQ(Stored(ShopPanel::kUserHasPayGoods), 1);
    }
}

TEST_F(ShopTest, TheShopPageListsTwelveOffersInItsOrder) {
    Build();
    menu->OnOpenBigShop();
    Run(1.0 / 30);  // its first frame builds the list again
    // Read after that frame, so the checks see the rebuilt entries and not the ones made on
    // opening.
    const std::vector<engine::Ref<engine::GameObject>>& entries = bigShop().entries();
    ASSERT_EQ(entries.size(), 12u);
    for (size_t i = 0; i < entries.size(); ++i) {
        const int item = BigShopPanel::showID[i];
        const CShopItemData& offer = CShopItemData::shopItemDataList[static_cast<size_t>(item - 1)];
        engine::GameObject* entry = entries[i].get();
        EXPECT_EQ(entry->name, item < 4 ? "SmallSellItem" : "BigSellItem") << item;
        // A kind is visible exactly when its amount is above 0, so the amounts in the table alone
        // decide an entry's look.
        for (int kind = 0; kind < 4; ++kind) EXPECT_EQ(Part(entry, kind)->activeSelf(), offer.GetRewardAmount(kind) > 0);
        if (item < 4) {
            EXPECT_EQ(TextIn(Part(entry, 4)), "$0.99");
        } else {
            EXPECT_EQ(TextIn(Part(entry, 4)), std::to_string(offer.sale) + "%");
            EXPECT_EQ(TextIn(Part(entry, 5)), ShopPurchase::PriceText(offer.price));
            EXPECT_EQ(TextIn(Part(entry, 6)), "Only " + ShopPurchase::PriceText(offer.oriPrice));
        }
    }
    // Both buy buttons of an entry sell that entry's offer.
    ASSERT_TRUE(Part(entries[1].get(), 9)->GetComponent<engine::Button>()->Click());
    ASSERT_EQ(env.purchases().requests().size(), 1u);
    EXPECT_EQ(env.purchases().requests()[0].productId, "shop_item_5");
    EXPECT_EQ(env.purchases().requests()[0].price, "$1.99");
}

TEST_F(ShopTest, OnlyAPaidPurchaseGrantsAndItGrantsOnce) {
    Build();
    const int coins = this->coins().curCoinAmount;
    // Offer 3: 150 coins, untimed.
    for (PurchaseResult refused : {PurchaseResult::Cancelled, PurchaseResult::Declined, PurchaseResult::Failed}) {
        SCOPED_TRACE(platform::PurchaseResultName(refused));
        menu->ShowUntimedShopItem(3);
        BuyShown(refused);
        EXPECT_EQ(this->coins().curCoinAmount, coins);
        EXPECT_TRUE(ShopShown()) << "the offer stays on show";
        EXPECT_TRUE(MessageBox::sInstance->mainObj->activeSelf());
        EXPECT_EQ(MessageBox::sInstance->contentText->text, ShopPurchase::Message(refused));
        MessageBox::sInstance->OnClose();
    }
    EXPECT_TRUE(Sent("push_shop_buy").empty());
    EXPECT_TRUE(Sent("item_pay_buy").empty());
    EXPECT_EQ(Stored(ShopPanel::kUserHasPayGoods), -1);

    // One purchase waits at a time; a store that answers twice is heard once.
    ASSERT_TRUE(shop().buyBtn->Click());
    ASSERT_TRUE(shop().buyBtn->Click());
    EXPECT_EQ(env.purchases().waiting(), 1u);
    // The first answer uses up the waiting purchase, and the second finds none and is only logged.
    // The balance therefore rises by 150, not 300.
    ASSERT_TRUE(env.purchases().AnswerTwice(PurchaseResult::Purchased));
    EXPECT_EQ(this->coins().curCoinAmount, coins + 150);
    EXPECT_EQ(menu->curCoinText->text, std::to_string(coins + 150) + " Nickels") << "the HUD follows the balance";
    EXPECT_EQ(Sent("push_shop_buy"), std::vector<std::string>{"3/2"});
    EXPECT_TRUE(env.logs().Contains(engine::LogLevel::Warning, "an answer for no waiting purchase ignored"));

    // Paid after the pop-up closed: granted all the same, as it was asked.
    env.ClearLogs();
    // Opened the other way this time, so the tab must now be 1. The request has to carry it, as
    // the pop-up that knew it is closed before the answer comes.
    menu->ShowShopItem(3);
    ASSERT_TRUE(shop().buyBtn->Click());
    ASSERT_TRUE(shop().closeBtn->Click());
    EXPECT_FALSE(ShopShown());
    ASSERT_TRUE(env.purchases().Answer(PurchaseResult::Purchased));
    EXPECT_EQ(this->coins().curCoinAmount, coins + 300);
    EXPECT_EQ(Sent("push_shop_buy"), std::vector<std::string>{"3/1"});
    EXPECT_EQ(Sent("item_pay_buy"), std::vector<std::string>{"3/"});
    EXPECT_EQ(env.purchases().requests().back().title, "150 Nickels");
}

TEST_F(ShopTest, BadOffersAndBadStoredStateGrantNothingAndReportOnce) {
    Build();
    const int coins = this->coins().curCoinAmount;
    // The two ids lie just outside the table at either end. Both must be stopped before a row is
    // looked up, since id 0 would become index -1.
    ShopPanel::AddItems(0);
    ShopPanel::AddItems(18);
    EXPECT_EQ(this->coins().curCoinAmount, coins);
    EXPECT_TRUE(env.logs().Contains(engine::LogLevel::Error, "no shop item 0"));
    EXPECT_TRUE(env.logs().Contains(engine::LogLevel::Error, "no shop item 18"));
    // The false result is what keeps the caller from treating the sale as done.
    EXPECT_FALSE(ShopPanel::GrantOffer(18, "5", false));
    EXPECT_TRUE(Sent("push_shop_buy").empty()) << "nothing granted, nothing reported";

    // A negative amount in a row takes nothing away; the rest of the row is granted.
    CShopItemData& row = CShopItemData::shopItemDataList[2];
    row.coinAmount = -50;
    row.wallAmount = 2;
    ShopPanel::AddItems(3);
    EXPECT_EQ(this->coins().curCoinAmount, coins);
    EXPECT_EQ(this->coins().GetItemCanUseAmount(1), 2);
    EXPECT_TRUE(Events103("push_coins_get").empty());

    // A stored state outside the table falls back to the first state.
    env.settings().SetInt(ShopPanel::kStateKey, 99);
    // With 99 stored, the offer is still drawn from the first state's list, so a damaged value
    // cannot stop the cycle.
    ShopPanel::ActiveItem();
    EXPECT_TRUE(env.logs().Contains(engine::LogLevel::Error, "getstateError"));
    EXPECT_TRUE(std::set<int>({4, 8, 15}).count(ShopPanel::GetActiveItemID()));

    // An active item or a deadline that does not read: the default, one warning each.
    env.ClearLogs();
    env.settings().SetString(ShopPanel::kActiveItemKey, "x");
    env.settings().SetString(ShopPanel::ITEM_BUY_TIME_STR, "soon");
    // A deadline of 0 means that it has not been loaded yet. Setting it again in each round forces
    // three reads of the bad text, and still only two warnings are logged, one for each key.
    ShopPanel::deadLineTime = 0;  // read again, as in a new run
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ShopPanel::GetActiveItemID(), 0);
        EXPECT_EQ(ShopPanel::GetItemRestTime(), 0);
        ShopPanel::deadLineTime = 0;
    }
    EXPECT_EQ(env.logs().Texts(engine::LogLevel::Warning).size(), 2u);
    // A deadline long past never counts below 0.
    ShopPanel::deadLineTime = env.now() - 10 * kMinute;
    EXPECT_EQ(ShopPanel::GetItemRestTime(), 0);
}

TEST_F(ShopTest, TheRightButtonShowsEachOfferTenMinutesWithNinetySecondPausesAcrossBoards) {
    PlanB();
    Build();
    auto* right = engine::FindObjectOfType<ShopRightBtn>();
    ASSERT_NE(right, nullptr);
    EXPECT_FALSE(ShopRightBtn::isShowBtn);
    // The pause lasts 90 s and counts as 85 s old at start, so 4.5 s brings it to 89.5 s.
    Run(4.5);
    EXPECT_FALSE(ShopRightBtn::isShowBtn) << "85 s into the first pause at start";
    Run(2);  // whole seconds: more than 90 after the start's 85
    ASSERT_TRUE(ShopRightBtn::isShowBtn);
    EXPECT_TRUE(Played(*right->mainAni, "rightShopBtn_Appear"));
    // Read from the class and not the component. The index outlives the button, which the end of
    // this test depends on.
    const int first = ShopRightBtn::lastShowIndex;
    EXPECT_EQ(right->itemID, right->buyItems[static_cast<size_t>(first)]);
    for (size_t i = 0; i < right->showParts.size(); ++i)
        EXPECT_EQ(right->showParts[i]->activeSelf(), static_cast<int>(i) == first);
    ASSERT_TRUE(right->button->Click());
    // The pop-up must open on the button's own item, and as type 1, the same as from the left
    // button.
    EXPECT_EQ(shop().itemID, right->itemID);
    EXPECT_EQ(shop().showType, 1);
    shop().OnClose();

    // The long waits are jumps of the clock, each followed by half a second of frames in which the
    // button can react. The limits of 600 s shown and 90 s hidden are both tried from below and
    // then crossed by one more second.
    env.clock().AdvanceSeconds(599);
    Run(0.5);
    EXPECT_TRUE(ShopRightBtn::isShowBtn);
    env.clock().AdvanceSeconds(1);
    Run(0.5);
    EXPECT_FALSE(ShopRightBtn::isShowBtn) << "600 s shown";
    env.clock().AdvanceSeconds(89);
    Run(0.5);
    EXPECT_FALSE(ShopRightBtn::isShowBtn);
    env.clock().AdvanceSeconds(1);
    Run(0.5);
    ASSERT_TRUE(ShopRightBtn::isShowBtn) << "90 s hidden";
    const int second = ShopRightBtn::lastShowIndex;
    // The entries take turns and wrap round: after index 2 comes 0.
    EXPECT_EQ(second, (first + 1) % 3);

    // The board built again (a return from the lucky draw): the same entry shows on.
    engine::Destroy(&right->gameObject());
    auto* again = engine::GameObject::Create("ShopRightBtn2")->AddComponent<ShopRightBtn>();
    // The new component gets nothing but the item list, so the entry it shows and the fact that it
    // shows at once must come from the shared state.
    again->buyItems = right->buyItems;
    Run(0.5);
    EXPECT_TRUE(ShopRightBtn::isShowBtn);
    EXPECT_EQ(again->itemID, again->buyItems[static_cast<size_t>(second)]);
}

TEST_F(ShopTest, OnPlanANeitherEdgeButtonShows) {
    Build();
    BoardEvents::SlotRewardShown.Invoke();
    // Ten seconds are well past the point where plan B shows the right button, which was up after
    // 6.5 s.
    Run(10, 0.5f);
    EXPECT_FALSE(left().isShowBtn);
    EXPECT_FALSE(ShopRightBtn::isShowBtn);
}

}  // namespace
