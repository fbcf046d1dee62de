// Trigger and collision callbacks: who gets them, how often, and callbacks
// that destroy or deactivate what they are told about.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/Collision.h"

using namespace engine;
using physicstest::kCoinHeight;
using physicstest::PhysicsFixture;

namespace {

// Records every callback its object receives, as "<event> <other's name>".
struct Recorder : Component {
    std::vector<std::string> events;
    // Copies are kept, so a test can look at normals and velocities long after the callback has
    // returned.
    std::vector<Collision> collisions;
    std::function<void(Collider&)> onEnter;
    void OnTriggerEnter(Collider& other) override {
        // Recorded before onEnter runs, so the event counts even when the hook removes the other
        // object.
        events.push_back("enter " + other.gameObject().name);
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider& other) override { events.push_back("exit " + other.gameObject().name); }
    void OnCollisionEnter(const Collision& c) override {
        // Collisions are logged by tag, unlike triggers: coins with different names all show up as
        // "collide MyCoin".
        events.push_back("collide " + c.gameObject->tag);
        collisions.push_back(c);
    }
};

class ContactEventTest : public PhysicsFixture {
protected:
    GameObject* FallingCoin(const std::string& name, Vector3 position) {
        GameObject* coin = Coin(position);
        coin->name = name;
        return coin;
    }
};

TEST_F(ContactEventTest, TriggerReportsEnterOnceAndExitOnBothObjects) {
    Box("floor", {0, -0.25f, 0}, {10, 0.5f, 10})->name = "floor";
    // The zone spans y 1 to 2, so a coin falling from 3 to the floor goes in at the top and out at
    // the bottom.
    auto* zone = Trigger("zone", {0, 1.5f, 0}, {3, 1, 3})->AddComponent<Recorder>();
    GameObject* coin = FallingCoin("coin", {0, 3, 0});
    auto* seen = coin->AddComponent<Recorder>();
    Step(120);
    EXPECT_EQ(zone->events, (std::vector<std::string>{"enter coin", "exit coin"}));
    // The coin also logs its collision with the floor, so its trigger events are counted instead
    // of comparing the whole list.
    EXPECT_EQ(std::count(seen->events.begin(), seen->events.end(), "enter zone"), 1);
    EXPECT_EQ(std::count(seen->events.begin(), seen->events.end(), "exit zone"), 1);
}

TEST_F(ContactEventTest, FastCoinCrossesATriggerWithoutBeingStoppedByIt) {
    Box("floor", {0, -0.25f, 0}, {10, 0.5f, 10});
    auto* zone = Trigger("zone", {0, 3, 0}, {3, 1, 3})->AddComponent<Recorder>();
    GameObject* coin = FallingCoin("coin", {0, 6, 0});
    // At 60 steps a second, 30 / 60 = 0.5 per step, and the zone is one unit high, so the coin is
    // inside for only about two steps.
    coin->GetComponent<Rigidbody>()->SetVelocity({0, -30, 0});  // half a unit per step
    Step(60);
    EXPECT_EQ(zone->events, (std::vector<std::string>{"enter coin", "exit coin"}));
    EXPECT_NEAR(coin->transform().position().y, kCoinHeight / 2, 0.02f) << "the sweep stops at the floor, not the volume";
}

TEST_F(ContactEventTest, ObjectEnteringTwoTriggersInOneStepEntersEachOnce) {
    // Two volumes with the same top: the coin crosses both tops in one step.
    auto* box = Trigger("box", {0, 0, 0}, {2, 1, 2})->AddComponent<Recorder>();
    auto* bucket = Trigger("bucket", {0, -0.1f, 0}, {1.5f, 1.2f, 1.5f})->AddComponent<Recorder>();
    GameObject* coin = FallingCoin("coin", {0, 1.0f, 0});
    coin->GetComponent<Rigidbody>()->SetVelocity({0, -6, 0});
    auto* seen = coin->AddComponent<Recorder>();
    // Single steps, stopping at the first event from either volume. Had one been a step behind,
    // the sizes compared next would be 1 and 0.
    for (int i = 0; i < 8 && box->events.empty() && bucket->events.empty(); ++i) Step(1);
    EXPECT_EQ(box->events.size(), bucket->events.size()) << "both in the same step";
    // The coin is still inside both volumes during these steps, so a repeated enter would show up
    // here.
    Step(4);
    EXPECT_EQ(box->events, (std::vector<std::string>{"enter coin"}));
    EXPECT_EQ(bucket->events, (std::vector<std::string>{"enter coin"}));
    std::vector<std::string> coinEvents = seen->events;
    // Sorted because the order in which the two volumes report within a step is not part of the
    // rule.
    std::sort(coinEvents.begin(), coinEvents.end());
    EXPECT_EQ(coinEvents, (std::vector<std::string>{"enter box", "enter bucket"}));
}

TEST_F(ContactEventTest, CallbacksThatDestroyOrDeactivateTheirObjectAreSafe) {
    // Each volume's collector removes the coin it sees, the way collectors
    // do; the second volume hears of it in the same frame.
    struct Case {
        const char* name;
        std::function<void(GameObject&)> remove;
        // Destroy takes effect later, so the second volume is still told about the coin;
        // SetActive(false) takes it out at once and the second volume hears nothing.
        int secondEnters;  // what the second volume still hears
    };
    const Case cases[] = {
        {"destroy", [](GameObject& go) { Destroy(&go); }, 1},
        {"deactivate", [](GameObject& go) { go.SetActive(false); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* first = Trigger("first", {0, 0, 0}, {2, 1, 2})->AddComponent<Recorder>();
        auto* second = Trigger("second", {0, -0.1f, 0}, {1.5f, 1.2f, 1.5f})->AddComponent<Recorder>();
        first->onEnter = [&](Collider& other) { c.remove(other.gameObject()); };
        // Either volume may be told first, so both remove the coin, and the check below adds up
        // their events: 2 for destroy, 1 for deactivate.
        second->onEnter = first->onEnter;
        // A Ref turns empty when its object is gone, which the last check of the loop relies on; a
        // plain pointer would be left dangling.
        Ref<GameObject> coin = FallingCoin("coin", {0, 1.0f, 0});
        coin->GetComponent<Rigidbody>()->SetVelocity({0, -6, 0});
        // One step moves the coin about 0.1 down from y = 1, still above the volumes, so the count
        // taken next includes its body.
        Step(1);
        const int bodiesWithCoin = physics.bodyCount();
        Step(6);
        EXPECT_EQ(first->events.size() + second->events.size(), static_cast<size_t>(1 + c.secondEnters));
        EXPECT_EQ(physics.bodyCount(), bodiesWithCoin - 1) << "the coin's body left the world";
        Destroy(&first->gameObject());
        Destroy(&second->gameObject());
        // After the deactivate case the coin still exists, merely inactive, and has to be
        // destroyed here; after the destroy case the Ref is already empty.
        Destroy(coin.get());
        Step(1);
        EXPECT_FALSE(coin);
    }
    // Neither case may leave a body behind, whether it went by Destroy or by deactivation.
    EXPECT_EQ(physics.bodyCount(), 0);
}

TEST_F(ContactEventTest, CollisionEnterCarriesTheOtherObjectsTagOnBothSides) {
    GameObject* floor = Box("floor", {0, -0.25f, 0}, {10, 0.5f, 10});
    floor->tag = "Floor";
    auto* floorSeen = floor->AddComponent<Recorder>();
    GameObject* coin = FallingCoin("coin", {0, 2, 0});
    auto* seen = coin->AddComponent<Recorder>();
    // Starts higher than the first coin and 0.2 to the side, so it arrives later and lands on it.
    // The first contact of both the floor and the first coin is therefore with each other.
    FallingCoin("second", {0.2f, 2.6f, 0});
    Step(180);
    ASSERT_FALSE(seen->collisions.empty());
    const Collision& hit = seen->collisions.front();
    EXPECT_EQ(hit.gameObject, floor);
    EXPECT_EQ(hit.collider, floor->GetComponent<BoxCollider>());
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f) << "from the floor towards the coin";
    EXPECT_NEAR(hit.point.y, 0.0f, 0.05f);
    // The velocity is the other object's minus the receiver's own: a floor at rest and a coin
    // falling at 5 give 0 - (-5) = +5.
    EXPECT_GT(hit.relativeVelocity.y, 4.0f) << "the floor moves up relative to the falling coin";
    EXPECT_GE(std::count(seen->events.begin(), seen->events.end(), "collide MyCoin"), 1) << "the second coin lands on it";
    // Enter events mark new contacts, not lasting ones, so two more seconds of lying still must
    // add none.
    const size_t settled = seen->events.size();
    Step(120);
    EXPECT_EQ(seen->events.size(), settled) << "a resting stack starts no new contacts";
    ASSERT_FALSE(floorSeen->collisions.empty());
    EXPECT_EQ(floorSeen->collisions.front().gameObject, coin);
    // Each side gets the normal pointing towards itself, so the floor sees the coin's +1 as -1.
    EXPECT_NEAR(floorSeen->collisions.front().normal.y, -1.0f, 1e-3f);
}

TEST_F(ContactEventTest, TriggerOnAMovingKinematicBoxCollectsWhatFallsInAndIgnoresItsOwnWalls) {
    // A collect box: kinematic body, a floor, and a trigger inside.
    GameObject* box = GameObject::Create("collectBox");
    box->transform().SetPosition({0, 0, 0});
    auto* body = box->AddComponent<Rigidbody>();
    // Kinematic, so the box goes where MovePosition sends it and is not pulled down by gravity.
    body->SetKinematic(true);
    GameObject* bottom = GameObject::Create("bottom", &box->transform());
    bottom->transform().SetLocalPosition({0, -0.1f, 0});
    bottom->AddComponent<BoxCollider>()->SetSize({2, 0.2f, 2});
    GameObject* inside = GameObject::Create("inside", &box->transform());
    inside->transform().SetLocalPosition({0, 0.4f, 0});
    auto* volume = inside->AddComponent<BoxCollider>();
    volume->SetSize({1.8f, 0.6f, 1.8f});
    volume->SetTrigger(true);
    auto* seen = inside->AddComponent<Recorder>();
    for (int i = 1; i <= 60; ++i) {  // the box slides along; its trigger rides with it
        // Sixty moves of 0.05 carry the box from x = 0 to x = 3.
        body->MovePosition({3.0f * i / 60.0f, 0, 0});
        Step(1);
    }
    EXPECT_TRUE(seen->events.empty()) << "the box's own floor is not reported";
    EXPECT_NEAR(box->transform().position().x, 3.0f, 1e-4f);
    // The volume reaches 0.9 to either side, so had it stayed at x = 0, a coin dropped at x = 3
    // would miss it.
    FallingCoin("coin", {3, 2, 0});
    Step(90);
    EXPECT_EQ(seen->events, (std::vector<std::string>{"enter coin"}));
}

}  // namespace
