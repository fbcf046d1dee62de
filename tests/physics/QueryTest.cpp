// Ray casts, layers, bounds and scale.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/Mesh.h"

using namespace engine;
using physicstest::kCoinHeight;
using physicstest::PhysicsFixture;

namespace {

constexpr int kTapLayer = 8;
constexpr int kCoinLayer = 9;

// Three surfaces lie under the ray at x = 1: the coin at y = 5, the trigger at y = 2 and the floor
// below. No frame runs before the casts, so they have to find colliders that were only just
// created.
TEST_F(PhysicsFixture, RaycastHitsTheNearestColliderInTheLayerMask) {
    GameObject* tapArea = Trigger("tapArea", {0, 2, 0}, {6, 0.1f, 6});
    tapArea->layer = kTapLayer;
    GameObject* floor = Box("floor", {0, -0.25f, 0}, {6, 0.5f, 6});
    GameObject* coin = Coin({1, 5, 0});
    coin->layer = kCoinLayer;
    auto* rb = coin->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);

    struct Case {
        const char* name;
        Vector3 origin;
        uint32_t mask;
        bool triggers;
        GameObject* expected;
        float distance;
    };
    // Each distance runs from y = 10 to a top face. The coin's is at 5 + 0.075, giving 4.925; the
    // tap area's is at 2 + 0.05, giving 7.95; the floor's is at -0.25 + 0.25 = 0, giving 10.
    // Taking away a layer or the triggers uncovers the next surface down.
    const Case cases[] = {
        {"nearest first", {1, 10, 0}, PhysicsWorld::kAllLayers, true, coin, 10 - 5 - kCoinHeight / 2},
        {"coins masked out", {1, 10, 0}, ~(1u << kCoinLayer), true, tapArea, 10 - 2.05f},
        {"tap layer only", {1, 10, 0}, 1u << kTapLayer, true, tapArea, 10 - 2.05f},
        {"triggers skipped", {1, 10, 0}, ~(1u << kCoinLayer), false, floor, 10.0f},
        {"nothing in the mask", {1, 10, 0}, 1u << 20, true, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto hit = physics.Raycast(c.origin, {0, -1, 0}, 100, c.mask, c.triggers);
        // Fatal on purpose: the lines below dereference the hit, and the case that expects none
        // leaves through the continue.
        ASSERT_EQ(hit.has_value(), c.expected != nullptr);
        if (!hit) continue;
        EXPECT_EQ(&hit->collider->gameObject(), c.expected);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit->point.y, c.origin.y - c.distance, 1e-3f);
        EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
    }
    // A reach of 4 ends at y = 6, short of the coin's top at 5.075.
    EXPECT_FALSE(physics.Raycast({1, 10, 0}, {0, -1, 0}, 4)) << "out of reach";
    EXPECT_FALSE(physics.Raycast({1, 10, 0}, {0, 0, 0}, 100)) << "no direction";
}

TEST_F(PhysicsFixture, RaycastSeesCollidersMovedSinceTheLastStep) {
    GameObject* target = Box("target", {0, 0, 0}, {1, 1, 1});
    Step(1);
    // No step follows the move. The ray at x = 5 misses the old place, which spans -0.5 to 0.5, so
    // a hit proves that the query takes up the new transform itself.
    target->transform().SetPosition({5, 0, 0});
    auto hit = physics.Raycast({5, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), target);
}

TEST_F(PhysicsFixture, RaycastNamesTheChildColliderOfACompoundBody) {
    GameObject* cart = GameObject::Create("cart");
    // Kinematic, so that gravity doesn't carry the cart off during the step before the cast.
    cart->AddComponent<Rigidbody>()->SetKinematic(true);
    GameObject* left = GameObject::Create("left", &cart->transform());
    left->transform().SetLocalPosition({-2, 0, 0});
    left->AddComponent<BoxCollider>();
    GameObject* right = GameObject::Create("right", &cart->transform());
    right->transform().SetLocalPosition({2, 0, 0});
    auto* rightBox = right->AddComponent<BoxCollider>();
    Step(1);
    auto hit = physics.Raycast({2, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    // The body belongs to the cart, but the hit has to name the collider of the child that was
    // struck, here the one at x = 2.
    EXPECT_EQ(hit->collider, rightBox);
    EXPECT_EQ(physics.bodyCount(), 1) << "one body for the cart";
}

TEST_F(PhysicsFixture, IgnoredLayersPassThroughEachOther) {
    constexpr int kGhost = 5;
    Box("floor", {0, -0.25f, 0}, {6, 0.5f, 6})->layer = kGhost;
    GameObject* coin = Coin({0, 1, 0});
    // The pair is set in one order and read back in the other, since ignoring holds both ways.
    physics.IgnoreLayerCollision(kGhost, 0);
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(0, kGhost));
    Step(60);
    // A floor that still collided would hold the coin at about 0.075. Its underside is at -0.5, so
    // -1 means the coin went right through.
    EXPECT_LT(coin->transform().position().y, -1.0f);
    physics.IgnoreLayerCollision(40, 0);  // logged and ignored
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(40, 0));
}

TEST_F(PhysicsFixture, CollidersFollowTheirObjectsWorldScale) {
    GameObject* board = GameObject::Create("board");
    board->transform().SetLocalScale({2, 2, 2});
    GameObject* floor = GameObject::Create("floor", &board->transform());
    floor->transform().SetLocalPosition({0, -0.125f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({4, 0.25f, 4});  // 8 × 0.5 × 8 in the world, top at 0
    // At x = 3.5 the coin is beyond the unscaled floor, which ends at 2, but within the scaled
    // one, which ends at 4. If the parent's scale were ignored, it would fall past the edge.
    GameObject* coin = Coin({3.5f, 1, 0});
    Step(90);
    EXPECT_NEAR(coin->transform().position().y, kCoinHeight / 2, 0.02f) << "lands on the scaled floor";
    // Extents are half sizes in world units: 4 × 2 / 2 = 4 across and 0.25 × 2 / 2 = 0.25 up. The
    // centre is the local -0.125 doubled.
    Bounds b = floor->GetComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(b.center.y, -0.25f, 1e-4f);
    EXPECT_NEAR(b.extents.x, 4.0f, 1e-4f);
    EXPECT_NEAR(b.extents.y, 0.25f, 1e-4f);

    // The resting coin's centre is at 0.075, but half its new height is 0.15, so it suddenly
    // overlaps the floor and has to be pushed up to rest at 0.15.
    coin->transform().SetLocalScale({2, 2, 2});  // a coin of twice the size
    Step(90);
    EXPECT_NEAR(coin->transform().position().y, kCoinHeight, 0.02f);
}

TEST_F(PhysicsFixture, BoundsOfEachColliderKind) {
    GameObject* go = GameObject::Create("spinner");
    go->transform().SetPosition({1, 2, 3});
    go->transform().SetRotation(Quaternion::Euler(0, 0, 90));  // y axis to -x
    auto* cylinder = go->AddComponent<CylinderCollider>();
    cylinder->SetRadius(0.5f);
    cylinder->SetHeight(0.2f);
    Bounds c = cylinder->bounds();
    // The turn lays the cylinder's axis along x, so half its height shows in x and its radius in y
    // and z.
    EXPECT_NEAR(c.extents.x, 0.1f, 1e-3f);
    EXPECT_NEAR(c.extents.y, 0.5f, 1e-3f);
    EXPECT_NEAR(c.extents.z, 0.5f, 1e-3f);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetCenter({0, 1, 0});
    box->SetSize({2, 1, 4});
    Bounds b = box->bounds();
    // The local centre (0, 1, 0) turns to (-1, 0, 0), and adding the object's x of 1 gives 0. The
    // sizes of 2 in x and 1 in y change places, hence the extents of 0.5 and 1.
    EXPECT_NEAR(b.center.x, 0.0f, 1e-4f);
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-4f);
    EXPECT_NEAR(b.extents.y, 1.0f, 1e-4f);
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->SetRadius(0.25f);
    EXPECT_NEAR(sphere->bounds().extents.z, 0.25f, 1e-5f);
    Meshes::Register("test_block", MeshData::Box({1, 2, 3}));
    auto* mesh = go->AddComponent<MeshCollider>();
    mesh->SetMesh("test_block");
    // The block's local y size of 2 now lies along x.
    EXPECT_NEAR(mesh->bounds().extents.x, 1.0f, 1e-4f);
}

TEST_F(PhysicsFixture, StaticMeshColliderCarriesACoin) {
    Meshes::Register("test_slab", MeshData::Box({6, 0.5f, 6}));
    GameObject* slab = GameObject::Create("slab");
    slab->transform().SetPosition({0, -0.25f, 0});
    // Without a Rigidbody the slab is static. It is 0.5 thick and centred at -0.25, so its top is
    // at 0 and the coin should rest at half its own height.
    slab->AddComponent<MeshCollider>()->SetMesh("test_slab");
    GameObject* coin = Coin({0, 1, 0});
    Step(120);
    EXPECT_NEAR(coin->transform().position().y, kCoinHeight / 2, 0.03f);
}

}  // namespace
