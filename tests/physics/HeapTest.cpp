// A heap of coins on a tilted board: it settles, stays put and sleeps; and a
// run is reproducible from its seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/Jobs.h"
#include "engine/Random.h"

using namespace engine;
using physicstest::PhysicsFixture;

namespace {

// A board tilted 12° down towards -x with a low rim at its foot, and coins
// dropped on it in a loose pile, under a play field as in the game.
struct HeapScene {
    GameObject* playField;
    std::vector<GameObject*> coins;
};

HeapScene BuildHeap(PhysicsFixture& f, int count) {
    HeapScene scene;
    const Quaternion tilt = Quaternion::Euler(0, 0, 12);
    scene.playField = GameObject::Create("CoinsPlayField");
    scene.playField->transform().SetRotation(tilt);
    GameObject* board = GameObject::Create("board", &scene.playField->transform());
    board->tag = "Floor";
    board->transform().SetLocalPosition({0, -0.25f, 0});
    board->AddComponent<BoxCollider>()->SetSize({8, 0.5f, 7});
    GameObject* rim = GameObject::Create("rim", &scene.playField->transform());
    rim->transform().SetLocalPosition({-3.9f, 0.1f, 0});
    rim->AddComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 7});
    // Layers of 5 × 5, each shifted by half a coin so that coins rest on two
    // or three below, jittered and tilted.
    for (int i = 0; i < count; ++i) {
        const int layer = i / 25, row = i % 25 / 5, column = i % 5;
        const float shift = layer % 2 ? 0.5f : 0.0f;
        Vector3 local{-2.5f + 1.05f * column + shift + Random::Range(-0.1f, 0.1f), 0.15f + 0.3f * layer,
                      -2.1f + 1.05f * row + shift + Random::Range(-0.1f, 0.1f)};
        Quaternion r = Quaternion::Euler(Random::Range(-15.0f, 15.0f), Random::Range(0.0f, 360.0f), 0);
        GameObject* coin = f.Coin({}, {}, &scene.playField->transform());
        coin->transform().SetLocalPosition(local);
        coin->transform().SetLocalRotation(r);
        scene.coins.push_back(coin);
    }
    return scene;
}

TEST_F(PhysicsFixture, RestingHeapOnATiltedBoardStaysPutAndSleeps) {
    HeapScene scene = BuildHeap(*this, 75);
    // Settled: every coin asleep. A heap that creeps never gets there.
    int frames = 0;
    do {
        Step(30);
        frames += 30;
    } while (physics.awakeBodyCount() > 0 && frames < 20 * 60);
    ASSERT_EQ(physics.awakeBodyCount(), 0) << "the heap had not settled after 20 s";
    std::vector<Vector3> settled;
    for (GameObject* c : scene.coins) settled.push_back(c->transform().position());
    float worst = 0;
    int awake = 0;
    for (size_t i = 0; i < scene.coins.size(); ++i) {
        worst = std::max(worst, Vector3::Distance(scene.coins[i]->transform().position(), settled[i]));
        awake += !scene.coins[i]->GetComponent<Rigidbody>()->IsSleeping();
    }
    EXPECT_LT(worst, 1e-4f) << "no coin creeps or jitters once the heap has settled";
    EXPECT_EQ(awake, 0);
    EXPECT_EQ(physics.awakeBodyCount(), 0);
    for (GameObject* c : scene.coins) EXPECT_GT(c->transform().localPosition().y, 0.0f) << "none fell off";
}

uint64_t HashOfTransforms(const std::vector<GameObject*>& objects) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        h = (h ^ bits) * 1099511628211ull;
    };
    for (GameObject* go : objects) {
        Vector3 p = go->transform().localPosition();
        Quaternion q = go->transform().localRotation();
        for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) mix(f);
    }
    return h;
}

// The fixture's body, for a run that makes its own runtimes.
struct Run : PhysicsFixture {
    explicit Run(uint64_t seed) : PhysicsFixture(seed) {}
    void TestBody() override {}
};

uint64_t RunHeap(uint64_t seed, int frames) {
    Run run(seed);
    HeapScene scene = BuildHeap(run, 200);
    // Coins that leave on the way (collected, lost): the others move up in the world.
    const std::vector<GameObject*> leaving = {scene.coins[3], scene.coins[21], scene.coins[30]};
    std::erase_if(scene.coins, [&](GameObject* c) { return std::find(leaving.begin(), leaving.end(), c) != leaving.end(); });
    // A bar sweeping through the heap, so that the run is not just a settle.
    GameObject* bar = run.Box("bar", {3, 0.6f, 0}, {0.5f, 0.8f, 6}, Quaternion::Euler(0, 0, 8));
    auto* barBody = bar->AddComponent<Rigidbody>();
    barBody->SetKinematic(true);
    const Vector3 start = bar->transform().position();
    for (int i = 0; i < frames; ++i) {
        barBody->MovePosition(start + Vector3{-2.0f * Mathf::PingPong(i / 120.0f, 1.0f), 0, 0});
        if (i == frames / 2)
            for (GameObject* c : leaving) Destroy(c);
        run.Step(1);
    }
    return HashOfTransforms(scene.coins);
}

// The transforms of RunHeap(3, 300) as built with GCC 12 for x86-64 (SSE2,
// no FMA contraction), Debug and Release alike, on any number of worker
// threads (the heap is large enough for its pairs and contacts to be shared
// among them). A change of the physics' results fails here: re-pin it only
// on purpose, saying why.
constexpr uint64_t kPinnedHeapHash = 0x8f37811b8dd8f6fc;

TEST(PhysicsDeterminism, SameSeedAndStepsGiveTheSameTransforms) {
    Jobs::SetThreadCount(1);
    const uint64_t first = RunHeap(3, 300);
    EXPECT_EQ(first, kPinnedHeapHash) << "the physics' results changed: 0x" << std::hex << first;
    EXPECT_NE(RunHeap(4, 300), first) << "another seed lays the heap out otherwise";
    for (int threads : {2, 4}) {
        Jobs::SetThreadCount(threads);
        EXPECT_EQ(RunHeap(3, 300), first) << threads << " threads";
    }
    Jobs::SetThreadCount(0);
}

}  // namespace
