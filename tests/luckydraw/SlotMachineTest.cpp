/*
 * Plays the slot machine page the way a player would and reads the outcome from the live scene.
 * Each test writes the remaining plays, and for some a pending prize, into the settings before
 * opening the page through the menu, because the reel result is fixed by the time the page is
 * open. A spin then runs in simulated time until a condition holds, and the reels, highlights,
 * sounds and reward panel are compared with what that prize should give. Tests that change the
 * count later call ResetGame to have the page pick it up.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "common/KeyDef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "luckydata/LDDataCtrl.h"
#include "luckydraw/Column.h"
#include "luckydraw/Description.h"
#include "platform/Platform.h"
#include "tests/luckydraw/LuckyDrawSceneFixture.h"

using ldscene::LuckyDrawSceneTest;

namespace {

class LHJGameTest : public LuckyDrawSceneTest {
protected:
    // With pendingPrize left at -1 the stored reward id is not touched, so the draw is left to the
    // game.
    void OpenSlot(int playsLeft, int pendingPrize = -1) {
        env.settings().SetInt(KeyDef::LHJ_GAME_COUNT, playsLeft);
        if (pendingPrize > 0) env.settings().SetInt(KeyDef::LHJ_LAST_REWARD_ID, pendingPrize);
        menu().OnSelLhj();
        Run(kFrame);
    }
    Column& reel(int c) { return *slot().columns.at(static_cast<size_t>(c)); }
    // The symbol sprite of the image at a reel's slot `n` (local y = 160 n), or "".
    std::string SymbolAt(int c, int n) {
        for (engine::Transform* child : reel(c).transform().children()) {
            // A child marked for destruction can still be in the list and share a position with a
            // live image.
            if (child->gameObject().destroyRequested()) continue;
            // Slots are 160 apart, so a tolerance of half a unit can match one slot at most: n =
            // 16 looks for y = 2560.
            if (std::abs(child->localPosition().y - 160.0f * static_cast<float>(n)) < 0.5f)
                return child->gameObject().GetComponent<engine::Image>()->sprite;
        }
        return "";
    }
    // Indices come out in ascending order, so tests can compare the whole list.
    std::vector<int> Highlights() {
        std::vector<int> on;
        for (size_t i = 0; i < slot().rewardItemEffect.size(); ++i)
            if (Active(slot().rewardItemEffect[i])) on.push_back(static_cast<int>(i));
        return on;
    }
};

TEST_F(LHJGameTest, ThreeAlikeLightUpOneAfterAnotherWithTheJackpotSound) {
    OpenSlot(20, 19);
    ASSERT_EQ(slot().resultIconList, (std::vector<int>{4, 4, 4}));
    slot().Spin();
    RunUntil([&] { return !Highlights().empty(); });
    // The clock starts on the first frame with a highlight on, so the times below are offsets from
    // that frame.
    const double start = engine::Time::time();
    std::vector<std::pair<int, double>> lit;  // highlight and when it came on
    // The condition also does the recording: it notes a highlight the first time it is seen on and
    // skips it while it stays lit.
    RunUntil([&] {
        for (int h : Highlights())
            if (std::none_of(lit.begin(), lit.end(), [h](auto& p) { return p.first == h; }))
                lit.push_back({h, engine::Time::time() - start});
        return RewardShown();
    });
    ASSERT_EQ(lit.size(), 3u);
    EXPECT_EQ(lit[0].first, 0);
    EXPECT_EQ(lit[1].first, 2);
    EXPECT_EQ(lit[2].first, 4);
    EXPECT_NEAR(lit[1].second, 0.2, 0.02);
    EXPECT_NEAR(lit[2].second, 0.4, 0.02);
    EXPECT_NEAR(engine::Time::time() - start, 1.1, 0.04) << "the payout 1.1 s after the first highlight";
    const std::vector<std::string> sounds = Sounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "SFX/ld_jackpot"), sounds.end());
    for (int c = 0; c < 3; ++c) EXPECT_EQ(SymbolAt(c, 0), slot().itemSprs[4]) << "the reels keep the result";
}

TEST_F(LHJGameTest, APairLightsItsTwoReelsForASecondAndThreeDifferentLightNothing) {
    for (int prize : {27, 29, 28, 30, 59}) {
        OpenSlot(20, prize);
        const std::vector<int> r = slot().resultIconList;
        const bool pair = prize == 27 || prize == 29;
        std::vector<int> expected;
        if (pair) {
            // If the first two differ, a pair must include the last symbol: for {2, 5, 5} the 5s
            // are counted. Exactly 2 also rules out three alike.
            ASSERT_EQ(std::count(r.begin(), r.end(), r[0] == r[1] ? r[0] : r[2]), 2) << prize;
            // Reel c has highlight 2c + 1 for a pair and 2c for three alike, so reels 1 and 2 give
            // {3, 5}.
            expected = r[0] == r[1] ? std::vector<int>{1, 3} : r[1] == r[2] ? std::vector<int>{3, 5} : std::vector<int>{1, 5};
        } else {
            EXPECT_TRUE(r[0] != r[1] && r[1] != r[2] && r[0] != r[2]) << prize;
        }
        slot().Spin();
        // With three different symbols no highlight comes on, so the wait runs to its 2.2 s limit
        // and the list is compared while empty.
        RunUntil([&] { return !slot().canSpin && !Highlights().empty(); }, 2.2);
        EXPECT_EQ(Highlights(), expected) << prize;
        const double shown = RunUntil([&] { return RewardShown(); });
        if (pair) {
            EXPECT_NEAR(shown, 1.0, 0.04) << prize;
        }
        const std::vector<std::string> sounds = Sounds();
        EXPECT_EQ(sounds.back(), "SFX/ld_win") << prize;
        rewardPanel().OnClickOk();
        // Going to another game leaves the slot page, so the next round opens it again with its
        // own prize.
        menu().OnSelGgk();
    }
}

TEST_F(LHJGameTest, EachReelBuildsItsStripAndStopsTheResultInTheWindow) {
    OpenSlot(20, 28);
    slot().Spin();
    // Reel 2 travels furthest, 21 + 1 = 22 slots, so its arrival is the one to wait for.
    RunUntil([&] { return reel(2).transform().localPosition().y <= -160.0f * 22 + 0.5f; }, 3);
    for (int c = 0; c < 3; ++c) {
        const int itemNum = 3 * c + 15;  // 15, 18, 21
        EXPECT_EQ(reel(c).itemNum, itemNum);
        EXPECT_FLOAT_EQ(reel(c).transform().localPosition().y, -160.0f * static_cast<float>(itemNum + 1))
            << "moved down 16, 19, 22 slots";
        EXPECT_NE(SymbolAt(c, itemNum - 1), "") << "the last of the 14, 17, 20 random symbols";
        EXPECT_NE(SymbolAt(c, itemNum - 1), slot().itemSprs[static_cast<size_t>(slot().resultIconList[c])])
            << "the symbol below the empty slot is never the result";
        EXPECT_EQ(SymbolAt(c, itemNum), "") << "the empty slot";
        EXPECT_EQ(SymbolAt(c, itemNum + 1), slot().itemSprs[static_cast<size_t>(slot().resultIconList[c])]);
        EXPECT_LE(reel(c).imagePoolList.size(), 5u);
    }
    // The draw is random, hence the repeats: if it ignored `hide` and picked evenly among eight
    // symbols, 100 draws would miss one about twice in a million.
    for (int hide = 0; hide < 8; ++hide)
        for (int draw = 0; draw < 100; ++draw) ASSERT_NE(reel(0).GetRandomSpr(hide), slot().itemSprs[static_cast<size_t>(hide)]);
}

TEST_F(LHJGameTest, EveryThirdPlayFromTheEndNeedsAnAd) {
    OpenSlot(20);
    for (int rest = 20; rest >= 1; --rest) {
        env.settings().SetInt(KeyDef::LHJ_GAME_COUNT, rest);
        slot().ResetGame();
        EXPECT_EQ(Active(slot().watchAdText), rest % 3 == 0) << rest;
        EXPECT_EQ(Active(slot().freeText), rest % 3 != 0) << rest;
    }
    env.settings().SetInt(KeyDef::LHJ_GAME_COUNT, 18);
    slot().ResetGame();
    // 18 is a multiple of 3, so this call just asks for the ad; the play is counted when the ad
    // ends and the reels start.
    slot().Spin();
    Run(kFrame);
    EXPECT_TRUE(slot().canSpin) << "not before the ad";
    WatchAd();
    EXPECT_FALSE(slot().canSpin);
    EXPECT_EQ(ctrl().GetLHJGameCount(), 17);
}

TEST_F(LHJGameTest, TheHelpPanelShowsTodaysChanceOfEachKind) {
    OpenSlot(20);
    slot().ShowHelpInfo();
    ASSERT_TRUE(Active(slot().descriptionObject));
    EXPECT_FLOAT_EQ(slot().slotItems[0].possibility, 1) << "19 wins every draw while it is available";
    EXPECT_EQ(slot().descriptions[0]->chanceText->text, "100.0%");
    slot().CloseHelpInfo();
    EXPECT_FALSE(Active(slot().descriptionObject));

    // Taking prize 19 leaves 1 + 3 + 1 + 2 + 4 + 6 = 17 prizes, and each chance is a kind's share
    // of them: 6 / 17 shows as 35.3%.
    LDDataCtrl::GetRewardID(19);  // day 1 of the shipped table: 20 x1, 22 x3, 25 x1, 26 x2, 27 x4, 28 x6 are left
    slot().ShowHelpInfo();
    const float expected[] = {0, 1 / 17.0f, 3 / 17.0f, 1 / 17.0f, 2 / 17.0f, 4 / 17.0f, 6 / 17.0f};
    for (size_t k = 0; k < 7; ++k) EXPECT_NEAR(slot().slotItems[k].possibility, expected[k], 1e-6) << k;
    EXPECT_EQ(slot().descriptions[6]->chanceText->text, "35.3%");
    EXPECT_EQ(slot().descriptions[6]->valueText->text, "1,000");
    EXPECT_EQ(slot().descriptions[1]->valueText->text, "$0.05");
}

}  // namespace
