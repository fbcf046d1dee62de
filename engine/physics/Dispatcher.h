// PhysicsWorld's collision dispatcher: Bullet's, with the narrow phase of
// coin pairs (disc–disc and disc–box, most of a heap's pairs) run over shapes
// made once per body and step, on the engine's worker threads.
//
// Each step: every object's disc or box is made; then, on the workers, each
// pair is tested as Bullet tests it (pairs that need no test are skipped),
// and disc pairs with a manifold write it without Bullet's contact
// callbacks; then, in the pair cache's order, every such pair reports its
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
    explicit Dispatcher(btCollisionConfiguration* config);

    // The world's objects, whose shapes each step makes first.
    void SetObjects(const btCollisionObjectArray* objects) { objects_ = objects; }

    void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override;

private:
    struct Shape {
        Disc disc;  // for a disc
        Box box;    // for a box
    };
    // What the batch did with a pair.
    enum class Outcome : uint8_t { NoTest, Written, Serial };
    struct Result {
        Outcome outcome;
        DiscAlgorithm::Counts counts;
    };

    void MakeShapes(int begin, int end);
    void TestPairs(btBroadphasePairArray& pairs, int begin, int end);

    const btCollisionObjectArray* objects_ = nullptr;
    std::vector<Shape> shapes_;    // by the object's index in the world
    std::vector<Result> results_;  // by pair
};

}  // namespace engine::detail
