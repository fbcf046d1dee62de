// PhysicsWorld's collision dispatcher: Bullet's, with the narrow phase of
// coin pairs (disc–disc and disc–box, most of a heap's pairs) run over shapes
// made once per body and step, on the engine's worker threads.
//
// Each step: every object's disc or box is made; then, on the workers, each
// pair is tested as Bullet tests it (pairs that need no test are skipped),
// and disc pairs with a manifold write it without Bullet's contact
// callbacks. What a pair needs of its objects (their indices, which is the
// disc, its manifold) is kept by pair from step to step, while the pair
// cache holds the same pair in the same place, so that a step reads little
// but the pair array and the shapes. Then, in the pair cache's order, every such pair reports its
// contact start or end through those callbacks and every other pair (a new
// pair, a first manifold, GJK, other shapes) runs through Bullet's own path.
// Manifolds are made, and contact events reported, in the order Bullet's
// serial dispatch gives them, so that the result does not depend on the
// number of threads.
//
//   detail::Dispatcher dispatcher(&config);  // in place of btCollisionDispatcher
//   dispatcher.SetObjects(&world.getCollisionObjectArray());
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/DiscCollision.h"

namespace engine::detail {

class Dispatcher : public btCollisionDispatcher {
public:
    // Pairs per part of the tests handed to a thread: fewer are not worth one.
    static constexpr int kPairsPerPart = 1024;

    explicit Dispatcher(btCollisionConfiguration* config);

    // The world's objects, whose shapes each step makes first.
    void SetObjects(const btCollisionObjectArray* objects) { objects_ = objects; }

    void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override;

private:
    // An object as this step's tests see it.
    struct Object {
        const btCollisionObject* co;  // at this index in the world this step
        Disc disc;  // for a disc
        Box box;    // for a box
        bool active;  // awake: its pairs are tested
        bool plain;   // no collision exceptions (constraint links, ignored objects): the activity says it all
    };
    // What a disc pair needs of its objects, valid while the pair array
    // holds these proxies and this algorithm in this place and the world its
    // objects at these indices.
    struct PairInfo {
        const btBroadphaseProxy* proxy0 = nullptr;
        const btBroadphaseProxy* proxy1 = nullptr;
        const btCollisionAlgorithm* algorithm = nullptr;
        const btCollisionObject* co0 = nullptr;
        const btCollisionObject* co1 = nullptr;
        int object0 = 0, object1 = 0;  // world indices
        bool disc;                     // a disc pair (else Bullet's path)
        bool discFirst, otherIsBox;
        btPersistentManifold* manifold;
        int points;                    // the manifold's contact points, as the tests left it
        btScalar threshold;            // contact distance
    };
    // What the batch did with a pair.
    enum class Outcome : uint8_t { NoTest, Written, Serial };
    struct Result {
        Outcome outcome;
        DiscAlgorithm::Counts counts;
    };

    void MakeObjects(int begin, int end);
    void TestPairs(btBroadphasePairArray& pairs, int begin, int end);
    void Learn(const btBroadphasePair& pair, PairInfo& info) const;

    const btCollisionObjectArray* objects_ = nullptr;
    std::vector<Object> shapes_;   // by the object's index in the world
    std::vector<PairInfo> pairInfo_;  // by place in the pair array
    std::vector<Result> results_;     // by place in the pair array
};

}  // namespace engine::detail
