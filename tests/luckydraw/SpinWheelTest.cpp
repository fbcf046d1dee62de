/*
 * Tests the spin wheel page from opening to payout, and how the wheel and the slot machine behave
 * when their prize table is refused. The wheel tests store a spin count and perhaps a pending
 * prize, open the page through the menu, then spin and step simulated time until the wheel stops
 * or the reward panel shows. A spin whose remaining count is a multiple of 3 waits for an ad, and
 * the count drops when the spin starts, not when it is asked for.
 */
#include <gtest/gtest.h>

#include "common/KeyDef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "luckydata/CZZPItem.h"
#include "platform/Platform.h"
#include "tests/luckydraw/LuckyDrawSceneFixture.h"

using ldscene::LuckyDrawSceneTest;

namespace {

class SpinWheelTest : public LuckyDrawSceneTest {
protected:
    // The wheel page shown with `spinsLeft` and, when given, a pending prize.
    void OpenWheel(int spinsLeft, int pendingPrize = -1) {
        // The settings come first because the page takes its prize from them as it opens.
        env.settings().SetInt(KeyDef::ZZP_GAME_COUNT, spinsLeft);
        if (pendingPrize > 0) env.settings().SetInt(KeyDef::ZZP_LAST_REWARD_ID, pendingPrize);
        menu().OnSelZzp();
        Run(kFrame);  // the page starts: sectors built and labelled
    }
    // Both marks are checked, so showing the two together does not count as an ad mark.
    bool AdMark() { return Active(wheel().watchAdText) && !Active(wheel().freeText); }
};

TEST_F(SpinWheelTest, TwentyAndNineteenAreFreeEighteenNeedsAnAdAndTheCountShows) {
    OpenWheel(20);
    EXPECT_EQ(wheel().useCountText->text, "20/20");
    EXPECT_FALSE(AdMark());
    wheel().Spin();
    EXPECT_TRUE(wheel().IsSpin());
    RunUntil([&] { return RewardShown(); });
    rewardPanel().OnClickOk();
    EXPECT_EQ(wheel().useCountText->text, "19/20");
    EXPECT_FALSE(AdMark());
    wheel().Spin();
    RunUntil([&] { return RewardShown(); });
    rewardPanel().OnClickOk();
    EXPECT_EQ(wheel().useCountText->text, "18/20");
    ASSERT_TRUE(AdMark());

    wheel().Spin();
    Run(kFrame);
    EXPECT_FALSE(wheel().IsSpin()) << "not before the ad";
    EXPECT_EQ(ctrl().GetZZPGameCount(), 18);
    WatchAd();
    EXPECT_TRUE(wheel().IsSpin()) << "the spin starts when the ad is over";
    EXPECT_EQ(ctrl().GetZZPGameCount(), 17);
}

TEST_F(SpinWheelTest, TheMarksFollowEveryThirdSpinFromTheEnd) {
    OpenWheel(20);
    // Zero is left out: 0 % 3 is 0 as well, but with no spins left the page shows a countdown
    // instead.
    for (int rest = 20; rest >= 1; --rest) {
        env.settings().SetInt(KeyDef::ZZP_GAME_COUNT, rest);
        wheel().ResetGame();
        EXPECT_EQ(AdMark(), rest % 3 == 0) << rest;
    }
}

TEST_F(SpinWheelTest, AnAdThatEndsOnAnotherPageOwesTheSpinUntilTheWheelIsBack) {
    OpenWheel(18);
    wheel().Spin();
    Run(kFrame);
    // Leaving while the ad is pending means it ends with the wheel hidden; adState 1 then keeps
    // the spin owed, and coming back spends it.
    menu().OnSelLhj();
    WatchAd();
    EXPECT_EQ(wheel().adState, 1);
    EXPECT_EQ(ctrl().GetZZPGameCount(), 18) << "nothing spun on a hidden page";
    menu().OnSelZzp();
    EXPECT_TRUE(wheel().IsSpin()) << "the owed spin";
    EXPECT_EQ(ctrl().GetZZPGameCount(), 17);
}

TEST_F(SpinWheelTest, APrizeStopsOnASectorShowingItsFaceAlwaysForward) {
    OpenWheel(20, 37);
    ASSERT_EQ(wheel().rewardID, 37);
    const int sector = wheel().resultIndex;
    // Two lookups lead from sector to prize: faceRewardList gives the sector's index into
    // ZZPItemList, and that item holds the value.
    EXPECT_EQ(CZZPItem::ZZPItemList[static_cast<size_t>(wheel().faceRewardList[static_cast<size_t>(sector)])].value, 5000);
    EXPECT_EQ(wheel().rewardItemList[static_cast<size_t>(sector)]->GetComponentInChildren<engine::Text>(true)->text, "5000");
    // Forcing the sector makes the final angle known in advance.
    wheel().resultIndex = 5;  // the spin stops on sector 5
    wheel().Spin();
    float last = wheel().wheelAngle;
    bool forward = true;
    // `forward` stays false after a single backward step. The comparison works because wheelAngle
    // keeps growing over full turns instead of wrapping at 360.
    RunUntil([&] {
        forward = forward && wheel().wheelAngle >= last;
        last = wheel().wheelAngle;
        return !wheel().IsSpin();
    });
    EXPECT_TRUE(forward);
    const float angle = wheel().wheelAngle;
    // Three or four full turns plus 270 degrees give 1350 or 1710, whole numbers a float holds
    // exactly, so no tolerance is needed.
    EXPECT_TRUE(angle == 3 * 360 + 360 - 90 || angle == 4 * 360 + 360 - 90) << angle;
    EXPECT_TRUE(RewardShown());
}

TEST_F(SpinWheelTest, TheTopPrizesShowTheBigEffectForThreeSecondsOthersTheSmallOneForOne) {
    OpenWheel(20);
    for (int prize : {31, 32, 33, 37, 59}) {
        wheel().rewardID = prize;
        wheel().ResetReward();  // hides both effects
        // Set again so that ShowRewardEffect sees this prize whatever the reset did to the id.
        wheel().rewardID = prize;
        const float wait = wheel().ShowRewardEffect();
        const bool top = prize == 31 || prize == 32;
        EXPECT_EQ(wait, top ? 3.0f : 1.0f) << prize;
        EXPECT_EQ(Active(wheel().bigRewardEffect), top) << prize;
        EXPECT_EQ(Active(wheel().smallRewardEffect), !top) << prize;
    }
}

TEST_F(SpinWheelTest, NoSpinsLeftGreysTheButtonAndCountsDownToTheNextDay) {
    OpenWheel(0);
    EXPECT_TRUE(Active(wheel().GreyBtn));
    EXPECT_FALSE(wheel().useCountText->gameObject().activeSelf());
    ASSERT_TRUE(wheel().nextTimeText->gameObject().activeSelf());
    // The text depends on the time of day, so its length is checked: eight characters, as in
    // 05:12:09.
    EXPECT_EQ(wheel().nextTimeText->text.size(), 8u) << wheel().nextTimeText->text;
    wheel().Spin();
    EXPECT_FALSE(wheel().IsSpin());
}

}  // namespace

namespace {

// The lucky-draw table does not load: the games have nothing to give.
class RefusedTableTest : public LuckyDrawSceneTest {
protected:
    void SetUp() override {
        // Written before the base SetUp so that the bad row is in place when the scene is built.
        env.WriteTable("DaruDeze_LuckyDraw", R"([{"id": 1}])");
        LuckyDrawSceneTest::SetUp();
    }
};

TEST_F(RefusedTableTest, EveryGameSaysItIsNotAvailableTodayAndItsButtonIsInert) {
    menu().OnSelZzp();
    Run(kFrame);
    EXPECT_TRUE(Active(wheel().unavailableText));
    EXPECT_FALSE(wheel().startGameBtn->IsInteractable());
    // Calling Spin directly goes past the disabled button, so the page itself has to refuse.
    wheel().Spin();
    EXPECT_FALSE(wheel().IsSpin());
    menu().OnSelLhj();
    Run(kFrame);
    EXPECT_TRUE(Active(slot().unavailableText));
    EXPECT_FALSE(slot().startGameBtn->IsInteractable());
    slot().Spin();
    EXPECT_TRUE(slot().canSpin);
    slot().ShowHelpInfo();
    EXPECT_FLOAT_EQ(slot().slotItems[0].possibility, 0) << "no chance of anything";
    // A second of play gives a late payout time to appear; the untouched counts of 20 show that no
    // play was used up.
    Run(1);
    EXPECT_FALSE(RewardShown());
    EXPECT_EQ(ctrl().GetZZPGameCount(), 20);
    EXPECT_EQ(ctrl().GetLHJGameCount(), 20);
}

}  // namespace
