// PhysicsWorld's collision dispatcher: Bullet's, with the narrow phase of
// coin pairs (disc–disc and disc–box, most of a heap's pairs) run in batches
// over shapes made once per body and step, on the engine's worker threads.
//
// Each step, in the pair cache's order: pairs that need no test are skipped
// as Bullet skips them; disc pairs go into the batch, which writes their
// manifolds without Bullet's contact callbacks; then, again in order, every
// batched pair reports its contact start or end through those callbacks and
// every other pair (a first manifold, GJK, other shapes) runs through
// Bullet's own path. Manifolds are made, and contact events reported, in the
// order Bullet's serial dispatch gives them, so that the result does not
// depend on the number of threads.
//
//   detail::Dispatcher dispatcher(&config);  // in place of btCollisionDispatcher
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/DiscCollision.h"

namespace engine::detail {

class Dispatcher : public btCollisionDispatcher {
public:
    explicit Dispatcher(btCollisionConfiguration* config);

    void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override;

private:
    struct Packed {
        Disc disc;
        Box box;
        uint32_t step = 0;  // when made
    };
    struct Job {
        const btCollisionObject* co0;  // the pair's objects, in its order
        const btCollisionObject* co1;
        int disc, other;   // packed_ indices: the disc, the other object
        bool otherIsBox;
        DiscAlgorithm* algorithm;
        bool serial;       // left for Bullet's own path
        DiscAlgorithm::Counts counts;
    };

    // The packed_ index of a disc or box, made this step if not yet.
    int Pack(const btCollisionObject* co);
    void RunJobs(int begin, int end);

    std::vector<Packed> packed_;  // by the object's index in the world
    std::vector<Job> jobs_;
    static constexpr int kBulletPath = -1, kNoTest = -2;
    std::vector<int> order_;      // per pair: its job, kBulletPath or kNoTest
    uint32_t step_ = 0;
};

}  // namespace engine::detail
