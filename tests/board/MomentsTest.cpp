// The board's moments beyond play: the first-time hint until the first tap
// ever, and the celebration while a cleared court is swept, which never
// stands in the way of a tap.
#include <gtest/gtest.h>

#include "board/CoinManager.h"
#include "board/TouchClickArea.h"
#include "economy/CoinCtrl.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "tests/board/BoardFixture.h"
#include "ui/CourtClearCelebration.h"
#include "ui/FirstTapHint.h"

namespace {

class MomentsTest : public boardtest::BoardTest {
protected:
    TouchClickArea& area() { return *engine::FindObjectOfType<TouchClickArea>(); }
    static engine::GameObject* Hint() { return &engine::FindObjectOfType<FirstTapHint>(true)->gameObject(); }
};

TEST_F(MomentsTest, TheFirstTimeHintShowsUntilTheFirstTapEverAndItsHandBlinks) {
    ASSERT_TRUE(Hint()->activeSelf()) << "a fresh store: the very first launch";
    engine::GameObject* hand = engine::FindObjectOfType<FirstTapHint>()->hand.get();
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
    Restart();
    EXPECT_FALSE(Hint()->activeSelf()) << "never again";
}

TEST_F(MomentsTest, ACourtClearCelebratesUntilTheLevelUpAndTapsStillDropCoins) {
    auto* celebration = engine::FindObjectOfType<CourtClearCelebration>();
    ASSERT_TRUE(celebration && celebration->effect);
    EXPECT_FALSE(celebration->effect->activeSelf());
    board().ClearAll();
    Frames(2);
    ASSERT_TRUE(celebration->effect->activeSelf());
    for (auto* particles : celebration->effect->GetComponentsInChildren<engine::ParticleSystem>())
        EXPECT_TRUE(particles->isPlaying()) << particles->gameObject().name;
    const size_t before = Pieces().size();
    const int balance = coins().curCoinAmount;
    area().TapWorldPoint({3.5f, 0, 0});
    EXPECT_EQ(Pieces().size(), before + 1) << "a tap during the sweep drops its coin";
    EXPECT_EQ(coins().curCoinAmount, balance - 1);

    const int level = coins().userLevel;
    coins().EndClearCourt();
    coins().LevelUp();  // what the sweep ends in
    Frames(1);
    EXPECT_EQ(coins().userLevel, level + 1);
    EXPECT_FALSE(celebration->effect->activeSelf());
}

}  // namespace
