// Bodies entering and leaving the world as objects and components come and
// go, and static colliders moved by code.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/Template.h"

using namespace engine;
using physicstest::kCoinHeight;
using physicstest::PhysicsFixture;

namespace {

TEST_F(PhysicsFixture, DeactivatedObjectLeavesTheWorldAndComesBackWhereItWas) {
    // Centre -0.25 and height 0.5 put the floor's top at y = 0, so a coin lying flat rests with
    // its centre at kCoinHeight / 2.
    Box("floor", {0, -0.25f, 0}, {10, 0.5f, 10});
    GameObject* coin = Coin({0, 1, 0});
    Step(5);
    ASSERT_EQ(physics.bodyCount(), 2);
    const Vector3 paused = coin->transform().position();
    coin->SetActive(false);
    // Checked without a step in between: deactivation takes the body out immediately rather than
    // at the next step.
    EXPECT_EQ(physics.bodyCount(), 1) << "at once";
    Step(30);
    EXPECT_EQ(coin->transform().position(), paused);
    coin->SetActive(true);
    Step(120);
    EXPECT_EQ(physics.bodyCount(), 2);
    EXPECT_NEAR(coin->transform().position().y, kCoinHeight / 2, 0.02f) << "it went on falling from where it was";
}

TEST_F(PhysicsFixture, DestroyedObjectsAndTheRuntimeEndingLeaveNothingBehind) {
    GameObject* board = GameObject::Create("board");
    Box("floor", {0, -0.25f, 0}, {10, 0.5f, 10})->transform().SetParent(&board->transform());
    for (int i = 0; i < 20; ++i) Coin({0, 0.5f + 0.2f * i, 0}, Quaternion::identity(), &board->transform());
    Step(30);
    EXPECT_EQ(physics.bodyCount(), 21);
    // Child 0 is the floor, so child 3 is the third coin. The body count stays at 21 because a
    // collider without a Rigidbody still has a static body of its own.
    Destroy(board->transform().GetChild(3)->gameObject().GetComponent<Rigidbody>());  // just the body
    Step(2);
    EXPECT_EQ(physics.bodyCount(), 21) << "its collider stays, now static";
    // Destroying the parent has to take the floor and all the coins with it, the one that lost its
    // Rigidbody included.
    Destroy(board);
    Step(1);
    EXPECT_EQ(physics.bodyCount(), 0);
    for (int i = 0; i < 5; ++i) Coin({0, 1.0f + i, 0});
    Step(10);  // the fixture's runtime ends with these in the world
}

// Both ends are child colliders of one Rigidbody, so the world holds two bodies, floor and
// dumbbell, before and after one end is switched off.
TEST_F(PhysicsFixture, RemovingOneColliderOfABodyRebuildsItWithTheRest) {
    Box("floor", {0, -0.25f, 0}, {10, 0.5f, 10});
    GameObject* dumbbell = GameObject::Create("dumbbell");
    dumbbell->transform().SetPosition({0, 2, 0});
    dumbbell->AddComponent<Rigidbody>();
    GameObject* ends[2];
    for (int i = 0; i < 2; ++i) {
        ends[i] = GameObject::Create(i ? "right" : "left", &dumbbell->transform());
        ends[i]->transform().SetLocalPosition({i ? 1.0f : -1.0f, 0, 0});
        ends[i]->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    }
    Step(120);
    // The ends are 0.5 high, so lying level their centres are at 0.25.
    EXPECT_NEAR(dumbbell->transform().position().y, 0.25f, 0.02f);
    ends[1]->SetActive(false);
    Step(1);
    EXPECT_EQ(physics.bodyCount(), 2);
    // The left end alone tips nothing: it drops its centre onto its own box.
    Step(120);
    EXPECT_NEAR(ends[0]->transform().position().y, 0.25f, 0.05f);
}

TEST_F(PhysicsFixture, TurningABodyKinematicAndBackKeepsItInTheWorld) {
    Box("floor", {0, -0.25f, 0}, {10, 0.5f, 10});
    GameObject* coin = Coin({0, 2, 0});
    auto* rb = coin->GetComponent<Rigidbody>();
    // Five steps are a twelfth of a second, so the coin is still close to y = 2 when it is made
    // kinematic.
    Step(5);
    rb->SetKinematic(true);
    Step(30);
    const float held = coin->transform().position().y;
    EXPECT_GT(held, 1.5f) << "a kinematic body does not fall";
    rb->SetKinematic(false);
    Step(120);
    EXPECT_NEAR(coin->transform().position().y, kCoinHeight / 2, 0.02f);
    EXPECT_EQ(physics.bodyCount(), 2);
}

TEST_F(PhysicsFixture, StaticColliderMovedByCodePushesWhatItMeets) {
    // A side wall raised in steps from under the board, like the bumpers.
    Box("floor", {0, -0.25f, 0}, {10, 0.5f, 10});
    // The wall's top starts at -1.0 + 0.8 = -0.2, hidden below the floor's surface and directly
    // under the coin.
    GameObject* wall = Box("wall", {2, -1.0f, 0}, {0.4f, 1.6f, 4});
    wall->tag = "Bumpers";
    GameObject* coin = Coin({2, kCoinHeight / 2, 0});
    Step(120);
    // The coin must be asleep first, so that the wall has to wake it as well as lift it.
    ASSERT_TRUE(coin->GetComponent<Rigidbody>()->IsSleeping());
    for (int i = 1; i <= 20; ++i) {
        // Twenty rises of 0.06 bring the centre to 0.2 and the top to 1.0; the top passes the
        // floor's surface on the fourth, at 0.04.
        wall->transform().SetPosition({2, -1.0f + 0.06f * i, 0});
        Step(3);
    }
    EXPECT_GT(coin->transform().position().y, 0.1f + kCoinHeight / 2) << "lifted onto the wall's top";
}

TEST_F(PhysicsFixture, TriggerRidingOnABodyOutlivesTheBody) {
    GameObject* box = GameObject::Create("box");
    auto* body = box->AddComponent<Rigidbody>();
    // Kinematic, so the box stays at the origin with no floor under it.
    body->SetKinematic(true);
    box->AddComponent<BoxCollider>()->SetSize({2, 0.2f, 2});
    GameObject* inside = GameObject::Create("inside", &box->transform());
    inside->transform().SetLocalPosition({0, 0.5f, 0});
    auto* volume = inside->AddComponent<BoxCollider>();
    volume->SetTrigger(true);
    Step(2);
    // Removing the body must leave the child's trigger in the world, no longer carried by a body
    // but placed by its own transform.
    Destroy(body);
    Step(2);
    box->transform().SetPosition({3, 0, 0});  // the box is static now; its trigger follows its transform
    Coin({3, 2, 0});
    Step(60);
    // The ray comes down at x = 3, where the box was moved after losing its body. Hitting the
    // volume shows that it followed, and that Raycast reports triggers too.
    auto hit = physics.Raycast({3, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, volume);
}

TEST_F(PhysicsFixture, InstantiatedTemplateGetsItsBodyOnceBuilt) {
    // The builder makes the coin at a default position and Instantiate then places it. A body
    // built from the earlier pose would not come to rest at x = 1.
    Template coinTemplate{"Coin", [this] { return Coin({}); }};
    Box("floor", {0, -0.25f, 0}, {10, 0.5f, 10});
    GameObject* c = Instantiate(coinTemplate, nullptr, {1, 1, 1}, Quaternion::Euler(0, 30, 0));
    Step(90);
    EXPECT_NEAR(c->transform().position().y, kCoinHeight / 2, 0.02f);
    EXPECT_NEAR(c->transform().position().x, 1.0f, 0.02f);
}

}  // namespace
