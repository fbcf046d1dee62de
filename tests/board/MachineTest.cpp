// The moving parts: the clean-court stroke of the pusher bar, the bumper
// walls over the wall item's active period, and the collect box's run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "board/Bumpers.h"
#include "board/CoinEffect.h"
#include "board/CoinManager.h"
#include "board/CollectBoxCtrl.h"
#include "board/Pusher.h"
#include "common/AudioManager.h"
#include "economy/CoinCtrl.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "scenes/BoardScene.h"
#include "tests/board/BoardFixture.h"

namespace {

using namespace BoardGeometry;

class MachineTest : public boardtest::BoardTest {
protected:
    Pusher& bar() { return *board().pushBar; }
    float BarX() { return bar().transform().position().x; }
    int Plays(const std::string& clip) {
        const auto& h = AudioManager::instance->soundAudioSources->history();
        return static_cast<int>(std::count_if(h.begin(), h.end(), [&](const auto& p) { return p.clip == "SFX/" + clip; }));
    }
};

// The bar's clock stays bounded however long the bar runs (also from a clock
// grown over days, where 0.01 steps no longer add up), and the bar moves as
// the stroke's formula says: never a jump, the stroke's pace kept.
TEST(PusherClockTest, TheClockWrapsByWholeStrokesAndTheMotionStaysTheSame) {
    constexpr int kFrames = 20000;
    for (float speed : {0.25f, 0.3f, 1.0f}) {
        for (float startClock : {0.0f, 3e5f}) {
            SCOPED_TRACE("speed " + std::to_string(speed) + ", clock from " + std::to_string(startClock));
            engine::Runtime runtime;
            engine::GameObject* bar = nullptr;
            Pusher* pusher = nullptr;
            {
                engine::Runtime::BuildScope scene;  // the scene's values are set before Awake
                engine::GameObject* start = engine::GameObject::Create("Start");
                engine::GameObject* far = engine::GameObject::Create("Destination");
                far->transform().SetPosition({4, 0, 0});
                bar = engine::GameObject::Create("Bar");
                pusher = bar->AddComponent<Pusher>();
                pusher->startTrans = start;
                pusher->destination = far;
                pusher->moveSpeed = speed;
                pusher->timeTracker = startClock;
            }
            runtime.Tick(1.0f / 60);
            const float step = 4 * Pusher::kClockStep * speed;  // x per frame
            float lastX = bar->transform().position().x;
            int strokes = 0;  // returns to the start
            bool forward = true;
            for (int frame = 1; frame < kFrames; ++frame) {
                const float clock = pusher->timeTracker;
                runtime.Tick(1.0f / 60);
                const float x = bar->transform().position().x;
                const double p = static_cast<double>(clock) * speed;
                const double m = p - 2 * std::floor(p / 2);
                ASSERT_NEAR(x, 4 * (m <= 1 ? m : 2 - m), 1e-4) << frame;
                ASSERT_LE(std::fabs(x - lastX), step * 1.001f) << "a jump at frame " << frame;
                ASSERT_LE(pusher->timeTracker, pusher->timeLimit + Pusher::kClockStep) << frame;
                if (x > lastX && !forward) ++strokes;
                if (x != lastX) forward = x > lastX;
                lastX = x;
            }
            const int expected = static_cast<int>(kFrames * Pusher::kClockStep * speed / 2);
            EXPECT_NEAR(strokes, expected, 1) << "the stroke's pace";
        }
    }
}

TEST_F(MachineTest, TheCleanCourtStrokeEndsInExactlyOneLevelUp) {
    struct Case {
        const char* when;
        int framesBefore;  // into the stroke when the jackpot comes: 200 frames per half-stroke
    };
    for (const Case& c : {Case{"while moving forward", 100}, Case{"while moving back", 300}}) {
        SCOPED_TRACE(c.when);
        Restart();
        Frames(c.framesBefore);
        const int level = coins().userLevel;
        coins().GetLHJReward(2);  // the jackpot
        EXPECT_TRUE(coins().IsClearingCourt());
        EXPECT_FALSE(board().collectBox->gameObject().activeSelf()) << "the box vanishes";
        // Strokes that reach the clear target, and the bar standing still at the start.
        int reaches = 0, stillFrames = 0;
        bool atTarget = false;
        for (int f = 0; f < 20 * 60 && coins().userLevel == level; ++f) {
            const float before = BarX();
            Frames(1);
            const bool near = BarX() < kPusherClearX + 0.05f;
            reaches += near && !atTarget;
            atTarget = near;
            stillFrames += std::fabs(BarX() - before) < 1e-6f && std::fabs(BarX() - kPusherStartX) < 0.02f;
        }
        EXPECT_EQ(coins().userLevel, level + 1);
        EXPECT_EQ(reaches, 1) << "one stroke to the clear target";
        EXPECT_NEAR(stillFrames, 2 * 60, 3) << "stopped at the start for 2 s";
        EXPECT_FALSE(coins().IsClearingCourt());
        EXPECT_TRUE(board().collectBox->gameObject().activeSelf());
        EXPECT_FALSE(bar().paused);
        EXPECT_FALSE(Pieces().empty()) << "a fresh pre-coin layout";
        // Normal strokes again, and no second level-up.
        float nearest = kPusherStartX;
        for (int f = 0; f < 15 * 60; ++f) {
            Frames(1);
            nearest = std::min(nearest, BarX());
        }
        EXPECT_EQ(coins().userLevel, level + 1);
        EXPECT_NEAR(nearest, kPusherDestinationX, 0.02f);
    }
}

TEST_F(MachineTest, ACleanCourtCutShortByAKillResumesTwoSecondsAfterTheNextStart) {
    const int level = coins().userLevel;
    coins().GetLHJReward(2);
    Run(1.0);
    Restart();
    EXPECT_TRUE(coins().IsClearingCourt());
    Run(1.9);
    EXPECT_TRUE(board().collectBox->gameObject().activeSelf());
    Run(0.2);
    EXPECT_FALSE(board().collectBox->gameObject().activeSelf()) << "the clean court again, 2 s after start";
    float nearest = kPusherStartX;
    for (int f = 0; f < 25 * 60; ++f) {
        Frames(1);
        nearest = std::min(nearest, BarX());
    }
    EXPECT_NEAR(nearest, kPusherClearX, 0.02f) << "the long sweep";
    EXPECT_EQ(coins().userLevel, level + 1) << "one level-up only";
    EXPECT_FALSE(coins().IsClearingCourt());
}

TEST_F(MachineTest, TheWallsRiseStayUpDuringTheCooldownAndFall) {
    auto& walls = *board().bumperWall;
    auto height = [&] { return walls.transform().localPosition().y; };
    EXPECT_FLOAT_EQ(height(), Bumpers::lowHeight);
    coins().UseItem(1);  // 90 s of walls
    walls.OpenWall();
    EXPECT_EQ(Plays("up"), 1);
    Run(1.25);
    EXPECT_GT(height(), Bumpers::lowHeight + 0.2f);
    EXPECT_LT(height(), Bumpers::hightHeight - 0.2f);
    Run(1.4);  // 51 steps of 0.05 s
    EXPECT_NEAR(height(), Bumpers::hightHeight, 0.02f);
    Run(85.0);
    EXPECT_NEAR(height(), Bumpers::hightHeight, 0.02f) << "up while the item lasts";
    EXPECT_EQ(Plays("down"), 0);
    Run(4.0);  // the cooldown ends at 90 s; the watch sees it within 1 s
    EXPECT_EQ(Plays("down"), 1);
    Run(3.0);
    EXPECT_NEAR(height(), Bumpers::lowHeight, 0.02f);
    EXPECT_FALSE(walls.isOpenWall);

    // A board that starts inside the item's period has its walls up at once, silently.
    coins().UseItem(1);
    Restart();
    EXPECT_FLOAT_EQ(board().bumperWall->transform().localPosition().y, Bumpers::hightHeight);
    EXPECT_EQ(Plays("up"), 0);
}

TEST_F(MachineTest, TheBoxRunsSevenSecondsTipsAndRunsBack) {
    auto& box = *board().collectBox;
    auto z = [&] { return box.transform().position().z; };
    EXPECT_NEAR(z(), kBoxLeft.z, 0.05f);
    Run(3.5);
    EXPECT_NEAR(z(), 0, 0.1f) << "half way after 3.5 s";
    Run(3.6);
    EXPECT_NEAR(z(), kBoxRight.z, 1e-3f);
    EXPECT_TRUE(box.paused) << "tipping at the right end";
    Run(0.6);
    EXPECT_GT(engine::Quaternion::Angle(box.transform().rotation(), engine::Quaternion::Euler(0, -90, 0)), 45.0f);
    Run(0.8);
    EXPECT_FALSE(box.paused) << "the tip takes about 1.25 s";
    Run(3.5);
    EXPECT_GT(z(), kBoxRight.z + 1.0f) << "running back to the left";
}

}  // namespace
