// The board's moments beyond play: the first-time hint until the first tap
// ever, the jackpot's celebration and the one while a cleared court is
// swept, which never stand in the way of a tap.
#include <gtest/gtest.h>

#include "board/CoinManager.h"
#include "board/NewSlotMachine.h"
#include "board/TouchClickArea.h"
#include "economy/CoinCtrl.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/board/BoardFixture.h"
#include "ui/BigWinCelebration.h"
#include "ui/FirstTapHint.h"

namespace {

// Checks the hint and celebration objects by their active state while the board runs. The hint
// test ties visibility to a stored key, so it also restarts the board. The court clear test starts
// the sweep with ClearAll and ends it by calling the coin controller directly. The jackpot test
// goes the whole way through the slot machine: spin, banner, delayed grant, then court clear, with
// the banner and the sweep's effect overlapping for a while.
class MomentsTest : public boardtest::BoardTest {
protected:
    TouchClickArea& area() { return *engine::FindObjectOfType<TouchClickArea>(); }
    // Passing true includes inactive objects, which is needed because the tests still ask for the
    // hint after a tap has hidden it.
    static engine::GameObject* Hint() { return &engine::FindObjectOfType<FirstTapHint>(true)->gameObject(); }
};

TEST_F(MomentsTest, TheFirstTimeHintShowsUntilTheFirstTapEverAndItsHandBlinks) {
    ASSERT_TRUE(Hint()->activeSelf()) << "a fresh store: the very first launch";
    engine::GameObject* hand = engine::FindObjectOfType<FirstTapHint>()->hand.get();
    // Both states must turn up somewhere in 90 frames, or 1.5 s; the blink's exact rhythm is left
    // open.
    bool shown = false, hidden = false;
    for (int frame = 0; frame < 90; ++frame) {
        Frames(1);
        (hand->activeSelf() ? shown : hidden) = true;
    }
    EXPECT_TRUE(shown && hidden) << "the hand blinks";
    EXPECT_TRUE(Hint()->activeSelf()) << "until a tap";

    area().TapWorldPoint({3.5f, 0, 0});
    Frames(1);
    EXPECT_FALSE(Hint()->activeSelf());
    EXPECT_EQ(env.settings().GetInt(FirstTapHint::kTappedKey, 0), 1);
    // The restart shows that the stored key, not just the running scene, keeps the hint hidden.
    Restart();
    EXPECT_FALSE(Hint()->activeSelf()) << "never again";
}

TEST_F(MomentsTest, ACourtClearCelebratesUntilTheLevelUpAndTapsStillDropCoins) {
    auto* celebration = engine::FindObjectOfType<BigWinCelebration>();
    ASSERT_TRUE(celebration && celebration->courtClearEffect);
    EXPECT_FALSE(celebration->courtClearEffect->activeSelf());
    board().ClearAll();
    Frames(2);
    ASSERT_TRUE(celebration->courtClearEffect->activeSelf());
    for (auto* particles : celebration->courtClearEffect->GetComponentsInChildren<engine::ParticleSystem>())
        EXPECT_TRUE(particles->isPlaying()) << particles->gameObject().name;
    const size_t before = Pieces().size();
    // Taken after the sweep has begun, so the difference of one below is the price of this tap
    // alone.
    const int balance = coins().curCoinAmount;
    area().TapWorldPoint({3.5f, 0, 0});
    EXPECT_EQ(Pieces().size(), before + 1) << "a tap during the sweep drops its coin";
    EXPECT_EQ(coins().curCoinAmount, balance - 1);

    const int level = coins().userLevel;
    // Ends the clear by hand instead of running the pusher's long sweep; the effect has to be gone
    // one frame later.
    coins().EndClearCourt();
    coins().LevelUp();  // what the sweep ends in
    Frames(1);
    EXPECT_EQ(coins().userLevel, level + 1);
    EXPECT_FALSE(celebration->courtClearEffect->activeSelf());
}

// The jackpot's banner and burst show from the moment the reels stop on it
// for their two seconds, over the court clear that the grant starts a
// second later; the banner lets a press through to the board.
TEST_F(MomentsTest, AJackpotCelebratesForItsTwoSecondsAndTheCourtClearTakesOver) {
    auto* celebration = engine::FindObjectOfType<BigWinCelebration>();
    ASSERT_TRUE(celebration && celebration->jackpotEffect && celebration->jackpotBanner && celebration->courtClearEffect);
    NewSlotMachine* machine = NewSlotMachine::_instance;
    ASSERT_TRUE(machine && !machine->IsSpin());
    EXPECT_FALSE(celebration->jackpotBanner->activeSelf());
    EXPECT_FALSE(celebration->jackpotEffect->activeSelf());

    machine->Spin(NewSlotMachine::kJackpotPrize);
    // Stops in the first frame that shows the banner, so the time taken below is exact to a frame.
    // The limit of 600 frames, 10 s, keeps a spin that never gets there from hanging the test.
    for (int frame = 0; frame < 600 && !celebration->jackpotBanner->activeSelf(); ++frame) Frames(1);
    ASSERT_TRUE(celebration->jackpotBanner->activeSelf()) << "the reels stopped on the jackpot";
    const double shown = engine::Time::time();
    EXPECT_EQ(machine->resultIconList, (std::vector<int>{1, 1, 1}));
    EXPECT_FALSE(coins().IsClearingCourt()) << "the celebration comes first";
    ASSERT_TRUE(celebration->jackpotEffect->activeSelf());
    for (auto* particles : celebration->jackpotEffect->GetComponentsInChildren<engine::ParticleSystem>())
        EXPECT_TRUE(particles->isPlaying()) << particles->gameObject().name;
    auto* text = celebration->jackpotBanner->GetComponentInChildren<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "JACKPOT!");

    Run(NewSlotMachine::kRewardDelay + 0.1);
    EXPECT_TRUE(coins().IsClearingCourt()) << "the grant started the court clear";
    EXPECT_TRUE(celebration->courtClearEffect->activeSelf());
    ASSERT_TRUE(celebration->jackpotBanner->activeSelf());
    engine::Vector3 c[4];
    celebration->jackpotBanner->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
    const float s = celebration->jackpotBanner->GetComponentInParent<engine::Canvas>()->scaleFactor();
    // Corners 0 and 2 lie opposite each other, so their mean is the banner's centre, and the
    // canvas scale turns it into screen coordinates. With x at 100 and 500 and a scale of 2, the
    // ray goes through x = 600.
    EXPECT_FALSE(engine::EventSystem::Raycast({(c[0].x + c[2].x) / 2 * s, (c[0].y + c[2].y) / 2 * s}))
        << "the banner takes no tap";
    // Runs only what is left of the banner's time, counted from when it appeared. If 1.1 s of its
    // 2 s have passed, this runs 0.95 s and ends 0.05 s after the banner is due to go.
    Run(shown + BigWinCelebration::kJackpotSeconds + 0.05 - engine::Time::time());
    EXPECT_FALSE(celebration->jackpotBanner->activeSelf());
    EXPECT_FALSE(celebration->jackpotEffect->activeSelf());
    EXPECT_TRUE(celebration->courtClearEffect->activeSelf()) << "the sweep goes on";
}

}  // namespace
