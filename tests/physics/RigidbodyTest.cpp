// Bodies falling, resting, being pushed, forces and sleep.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "engine/Time.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;
using physicstest::kCoinHeight;
using physicstest::PhysicsFixture;

namespace {

// One drop onto a floor whose top is at y = 0. What makes a case hard is downSpeed against
// floorThickness: the further the coin moves in one step compared with the thickness, the easier
// it is to miss the floor altogether.
struct FallCase {
    const char* name;
    float floorThickness;
    float dropHeight;    // above the floor's top
    float downSpeed;     // initial, units/s
};

class FallTest : public PhysicsFixture, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallTest, CoinComesToRestOnTheFloorNotThroughIt) {
    const FallCase& c = GetParam();
    // Centring the box half its thickness down keeps the top at 0 for each case, so dropHeight can
    // serve directly as the coin's y.
    Box("floor", {0, -c.floorThickness / 2, 0}, {6, c.floorThickness, 6});
    GameObject* coin = Coin({0, c.dropHeight, 0});
    auto* rb = coin->GetComponent<Rigidbody>();
    rb->SetVelocity({0, -c.downSpeed, 0});
    float lowest = c.dropHeight;
    for (int i = 0; i < 240; ++i) {
        Step(1);
        // Sampled after each frame, because the final position alone would not show a coin that
        // sank into the floor and was pushed back out.
        lowest = std::min(lowest, coin->transform().position().y);
    }
    EXPECT_GT(lowest, 0.0f) << "the coin's centre went below the floor's top";
    EXPECT_NEAR(coin->transform().position().y, kCoinHeight / 2, 0.01f);
    EXPECT_NEAR(rb->velocity().magnitude(), 0.0f, 1e-3f);
    EXPECT_TRUE(rb->IsSleeping());
}

// With steps of 1/60 s, a coin at 80 units/s covers 1.33 units per step against a floor of 0.1,
// and at 200 units/s it covers 3.33 against 0.05. Checking for overlap only at the end of each
// step could miss both floors.
INSTANTIATE_TEST_SUITE_P(Drops, FallTest,
                         ::testing::Values(FallCase{"Slow", 0.5f, 1.0f, 0.0f},
                                           FallCase{"FastOntoThinFloor", 0.1f, 3.0f, 80.0f},
                                           FallCase{"FasterThanAStepPerThickness", 0.05f, 10.0f, 200.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, SphereRollsDownATiltedBoardAndStopsAtTheLedgeWall) {
    // The board falls towards -x; a wall stands at its low end.
    Quaternion tilt = Quaternion::Euler(0, 0, 10);
    // A positive turn about z lifts the +x end, so the ball, let go at x = 3, rolls towards the
    // wall at x = -4.5.
    Box("board", {0, 0, 0}, {10, 0.4f, 4}, tilt);
    Box("wall", {-4.5f, 0, 0}, {0.4f, 3, 4});
    GameObject* ball = GameObject::Create("ball");
    ball->transform().SetPosition({3, 1.5f, 0});
    ball->AddComponent<Rigidbody>();
    ball->AddComponent<SphereCollider>()->SetRadius(0.3f);
    Step(600);
    Vector3 p = ball->transform().position();
    // The wall's centre, plus half its thickness, plus the ball's radius: the ball should touch
    // the wall at x = -4. The height check below makes sure that it is still on the board and did
    // not drop off the end.
    EXPECT_NEAR(p.x, -4.5f + 0.2f + 0.3f, 0.05f);
    EXPECT_GT(p.y, -1.0f);
}

// A ball rolling on a flat floor: rolling friction (on both, so that the
// pair has it) brings it to rest; without, it rolls on.
struct RollCase {
    const char* name;
    float rollingFriction;
    bool stops;
};

class RollTest : public PhysicsFixture, public ::testing::WithParamInterface<RollCase> {};

TEST_P(RollTest, RollingFrictionBringsARollingBallToRest) {
    const RollCase& c = GetParam();
    const PhysicMaterial material{.friction = 0.5f, .rollingFriction = c.rollingFriction};
    Box("floor", {0, -0.25f, 0}, {40, 0.5f, 6})->GetComponent<BoxCollider>()->SetMaterial(material);
    GameObject* ball = GameObject::Create("ball");
    ball->transform().SetPosition({-15, 0.3f, 0});
    auto* rb = ball->AddComponent<Rigidbody>();
    // Both drags are off, so that contact with the floor is all that can slow the ball and the two
    // cases differ by rolling friction alone.
    rb->SetDrag(0);
    rb->SetAngularDrag(0);
    auto* sphere = ball->AddComponent<SphereCollider>();
    sphere->SetRadius(0.3f);
    sphere->SetMaterial(material);
    rb->SetVelocity({2, 0, 0});
    // Rolling without slipping needs an angular speed of v / r = 2 / 0.3. It is negative about z
    // because the ball moves towards +x; the point touching the floor then stands still, and
    // sliding friction has nothing to brake.
    rb->SetAngularVelocity({0, 0, -2 / 0.3f});  // rolling, not sliding
    Step(180);
    const float speed = rb->velocity().magnitude();
    if (c.stops) {
        EXPECT_LT(speed, 0.05f);
        // Unbraked, the ball would cover 2 units/s × 3 s = 6 units. Staying under three quarters
        // of that, 4.5, shows that it lost speed along the way and not just at the end.
        EXPECT_LT(ball->transform().position().x, -15 + 2 * 3 * 0.75f) << "it slowed from the start";
    } else {
        EXPECT_GT(speed, 1.5f);
    }
    EXPECT_GT(ball->transform().position().x, -15.0f) << "it rolled the way it was sent";
    EXPECT_NEAR(ball->transform().position().y, 0.3f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Floors, RollTest,
                         ::testing::Values(RollCase{"Smooth", 0.0f, false}, RollCase{"Rough", 0.1f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, KinematicBarMovedWithMovePositionPushesACoin) {
    Box("floor", {0, -0.25f, 0}, {20, 0.5f, 6}, Quaternion::identity());
    // The bar's underside is at 0.35 - 0.3 = 0.05, clear of the floor but below the coin's top at
    // 0.15, so it meets the coin's rim. Its front face starts at x = 3.5, one unit from the coin's
    // edge at 2.5.
    GameObject* bar = Box("bar", {4, 0.35f, 0}, {1, 0.6f, 4});
    bar->tag = "PushBar";
    auto* barBody = bar->AddComponent<Rigidbody>();
    barBody->SetKinematic(true);
    GameObject* coin = Coin({2, kCoinHeight / 2, 0});
    Step(120);
    ASSERT_TRUE(coin->GetComponent<Rigidbody>()->IsSleeping()) << "the bar has to wake it";
    // Sweep the bar 3 units towards -x over 2 s, as the pusher does.
    const Vector3 start = bar->transform().position();
    for (int i = 1; i <= 120; ++i) {
        // Each target is worked out from the start, so rounding doesn't add up over the sweep. The
        // bar moves 3 / 120 = 0.025 units a frame, and a step has to follow each call for the body
        // to get there.
        barBody->MovePosition(start + Vector3{-3.0f * i / 120.0f, 0, 0});
        Step(1);
    }
    const float barFront = bar->transform().position().x - 0.5f;
    EXPECT_NEAR(bar->transform().position().x, start.x - 3, 1e-4f) << "the bar's transform follows its body";
    EXPECT_LT(coin->transform().position().x, barFront) << "the coin stays in front of the bar";
    // The bar ends at x = 1 with its front at 0.5, and the coin's centre should be one radius
    // ahead of that, near 0.
    EXPECT_NEAR(coin->transform().position().x, barFront - 0.5f, 0.1f) << "pushed along, touching the bar";
    EXPECT_NEAR(coin->transform().position().y, kCoinHeight / 2, 0.02f);
}

TEST_F(PhysicsFixture, AForceActsForOneStepOnly) {
    GameObject* go = GameObject::Create("puck");
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetMass(2);
    rb->SetAngularDrag(0);
    go->AddComponent<SphereCollider>();
    Step(1);
    rb->AddForce({12, 0, 0});  // 6 units/s² for one step of 1/60 s
    Step(5);
    // 6 / 60 = 0.1 after five steps. A force that stayed on would have given 0.5.
    EXPECT_NEAR(rb->velocity().x, 6.0f / 60.0f, 1e-5f);
    rb->AddForce({0, 0, 3}, ForceMode::Impulse);
    // 3 / mass 2 = 1.5, read before the next step runs.
    EXPECT_NEAR(rb->velocity().z, 1.5f, 1e-5f) << "an impulse changes the velocity at once";
    rb->AddForce({0, 1, 0}, ForceMode::VelocityChange);
    Step(3);
    // VelocityChange leaves mass out: 1 stays 1, where an impulse of 1 would give 0.5.
    EXPECT_NEAR(rb->velocity().y, 1.0f, 1e-5f);
    EXPECT_NEAR(rb->velocity().z, 1.5f, 1e-5f);
}

TEST_F(PhysicsFixture, OneFrameOfSeveralStepsAppliesAForceOnce) {
    GameObject* go = GameObject::Create("puck");
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    go->AddComponent<SphereCollider>();
    Step(1);
    rb->AddForce({60, 0, 0});
    runtime.Tick(3.0f / 60.0f);  // three physics steps in one frame
    EXPECT_EQ(physics.stepCount(), 4);
    // 60 × 1/60 s on the default mass gives 1. If the force acted in each of the frame's three
    // steps, the result would be 3. The step count of 4 includes the one run before the push.
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);
}

TEST_F(PhysicsFixture, SleepingBodyWakesWhenPushedAndWhenWhatCarriesItLeaves) {
    GameObject* shelf = Box("shelf", {0, 1, 0}, {2, 0.2f, 2});
    Box("floor", {0, -0.25f, 0}, {10, 0.5f, 10});
    // The shelf's top is at 1 + 0.1, so the coin starts at rest on it.
    GameObject* coin = Coin({0, 1.1f + kCoinHeight / 2, 0});
    auto* rb = coin->GetComponent<Rigidbody>();
    Step(150);
    ASSERT_TRUE(rb->IsSleeping());
    rb->AddForce({0, 0, 0.5f}, ForceMode::VelocityChange);
    // Checked before any step: the push itself has to wake the body.
    EXPECT_FALSE(rb->IsSleeping());
    Step(150);
    ASSERT_TRUE(rb->IsSleeping());
    // Nothing touches the coin here. Unless losing its support wakes it, it would go on sleeping
    // in mid-air at about 1.175.
    Destroy(shelf);
    Step(120);
    EXPECT_NEAR(coin->transform().position().y, kCoinHeight / 2, 0.02f) << "fell to the floor once the shelf went";
}

TEST_F(PhysicsFixture, RejectsBadValuesAndKeepsTheOldOnes) {
    auto* rb = GameObject::Create("b")->AddComponent<Rigidbody>();
    // A valid mass other than the default comes first, so that a rejected value which reset the
    // mass would be noticed too.
    rb->SetMass(3);
    rb->SetMass(0);
    rb->SetMass(-1);
    rb->SetDrag(-2);
    EXPECT_EQ(rb->mass(), 3);
    EXPECT_EQ(rb->drag(), 0);
    // A copy, so editing it leaves the world alone until SetSettings is called, and that call has
    // to refuse it.
    PhysicsSettings bad = physics.settings();
    bad.solverIterations = 0;
    EXPECT_FALSE(physics.SetSettings(bad));
    EXPECT_EQ(physics.settings().solverIterations, PhysicsSettings{}.solverIterations);
}

}  // namespace
