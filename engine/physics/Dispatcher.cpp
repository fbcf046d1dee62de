/*
 * Spreads the narrow phase over threads and finishes it serially. dispatchAllCollisionPairs first
 * has MakeObjects fill shapes_, then TestPairs read it and leave an Outcome for each pair, and
 * last walks the pairs in array order, firing the held-back contact callbacks or handing the pair
 * to Bullet. Each part writes only the entries of its own index range, and the algorithm and
 * manifold of its own pairs. pairInfo_ outlives the step as a cache, which TestPairs checks
 * against the pair array and shapes_ before using it.
 */
#include "engine/physics/Dispatcher.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/Jobs.h"

namespace engine::detail {

namespace {

// Objects per part of the shapes made, handed to a thread.
constexpr int kObjectsPerPart = 1024;

bool IsBox(const btCollisionShape* shape) { return shape->getShapeType() == BOX_SHAPE_PROXYTYPE; }

}  // namespace

// Learn casts the algorithm of a disc pair to DiscAlgorithm on the strength of its shapes alone,
// so the routing has to be in place before any pair gets an algorithm.
Dispatcher::Dispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) { RegisterDiscCollision(*this); }

void Dispatcher::MakeObjects(int begin, int end) {
    for (int i = begin; i < end; ++i) {
        const btCollisionObject* co = (*objects_)[i];
        const btCollisionShape* shape = co->getCollisionShape();
        Object& o = shapes_[static_cast<size_t>(i)];
        o.co = co;
        if (IsBox(shape))
            o.box = MakeBox(shape, co->getWorldTransform());
        else if (IsDisc(shape))
            o.disc = MakeDisc(shape, co->getWorldTransform());
        o.active = co->isActive();
        const btRigidBody* rb = btRigidBody::upcast(co);
        // Bullet's needsCollision looks at exception lists and constraint links as well as
        // activity; a pair of objects with neither can skip that call. Objects that are not rigid
        // bodies upcast to null and have no links to count.
        o.plain = co->getNumObjectsWithoutCollision() == 0 && (!rb || rb->getNumConstraintRefs() == 0);
    }
}

void Dispatcher::Learn(const btBroadphasePair& pair, PairInfo& info) const {
    const auto* co0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* co1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    info.proxy0 = pair.m_pProxy0;
    info.proxy1 = pair.m_pProxy1;
    info.algorithm = pair.m_algorithm;
    info.co0 = co0;
    info.co1 = co1;
    info.object0 = co0->getWorldArrayIndex();
    info.object1 = co1->getWorldArrayIndex();
    const btCollisionShape* s0 = co0->getCollisionShape();
    const btCollisionShape* s1 = co1->getCollisionShape();
    const bool disc0 = IsDisc(s0), disc1 = IsDisc(s1);
    // RegisterDiscCollision routes these shape pairs to DiscAlgorithm.
    info.disc = pair.m_algorithm && ((disc0 && (disc1 || IsBox(s1))) || (disc1 && IsBox(s0)));
    // The fields below are not filled in for other pairs; TestPairs reads none of them unless disc
    // is true.
    if (!info.disc) return;
    const auto* algorithm = static_cast<const DiscAlgorithm*>(pair.m_algorithm);
    info.discFirst = !algorithm->swapped();
    info.otherIsBox = IsBox(info.discFirst ? s1 : s0);
    info.manifold = algorithm->manifold();
    info.points = info.manifold ? info.manifold->getNumContacts() : 0;
    info.threshold = algorithm->threshold();
}

void Dispatcher::TestPairs(btBroadphasePairArray& pairs, int begin, int end) {
    for (int i = begin; i < end; ++i) {
        const btBroadphasePair& pair = pairs[i];
        PairInfo& p = pairInfo_[static_cast<size_t>(i)];
        // Objects leaving the world move others to new indices.
        const int objects = static_cast<int>(shapes_.size());
        // The index bounds are tested before shapes_ is read through them, as the world may have
        // shrunk since. A new entry has null proxies and so is learned at its first test.
        if (p.proxy0 != pair.m_pProxy0 || p.proxy1 != pair.m_pProxy1 || p.algorithm != pair.m_algorithm ||
            p.object0 >= objects || p.object1 >= objects || shapes_[static_cast<size_t>(p.object0)].co != p.co0 ||
            shapes_[static_cast<size_t>(p.object1)].co != p.co1)
            Learn(pair, p);
        Result& r = results_[static_cast<size_t>(i)];
        // The default for the early exits below: a pair left undecided goes to Bullet in the
        // serial pass.
        r.outcome = Outcome::Serial;
        const Object& o0 = shapes_[static_cast<size_t>(p.object0)];
        const Object& o1 = shapes_[static_cast<size_t>(p.object1)];
        const bool test = o0.plain && o1.plain
                              ? o0.active || o1.active
                              : needsCollision(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject),
                                               static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
        if (!test) {
            r.outcome = Outcome::NoTest;
            continue;
        }
        // A new pair gets its algorithm, and other shapes their tests, on Bullet's path.
        if (!p.disc) continue;
        const Object& disc = p.discFirst ? o0 : o1;
        const Object& other = p.discFirst ? o1 : o0;
        if (p.points > 0) {
            // Its lines on the way while the shapes are tested.
            __builtin_prefetch(reinterpret_cast<const char*>(p.manifold) + sizeof(btPersistentManifold) - 32);
            __builtin_prefetch(&p.manifold->getContactPoint(0));
        }
        ContactSink sink;
        const bool decided = p.otherIsBox ? DiscBox(disc.disc, other.box, p.threshold, sink)
                                          : DiscDisc(disc.disc, other.disc, p.threshold, sink);
        // Nothing found and nothing held: no test of Bullet's would touch the manifold.
        if (decided && sink.empty() && p.points == 0) {
            r.outcome = Outcome::Written;
            // results_ keeps last step's values, so the counts are cleared; with a peak of 0 the
            // serial pass fires no callback and does not use the manifold, which may be null here.
            r.counts = {};
            continue;
        }
        // Making a manifold changes the dispatcher's own list, which the threads share, so a first
        // contact waits for the serial pass, as does a pair that needs GJK.
        if (!decided || !p.manifold) {
            p.proxy0 = nullptr;  // Bullet's path may give it a manifold: learn it again
            continue;
        }
        static_cast<DiscAlgorithm*>(pair.m_algorithm)
            ->WriteContacts(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject),
                            static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject), sink, r.counts);
        p.points = r.counts.after;
        r.outcome = Outcome::Written;
    }
}

void Dispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* cache, const btDispatcherInfo& info, btDispatcher*) {
    btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
    const int count = pairs.size();
    const int objects = objects_ ? objects_->size() : 0;
    shapes_.resize(static_cast<size_t>(objects));
    results_.resize(static_cast<size_t>(count));
    // resize keeps the entries already there, which is what carries pairInfo_ from step to step.
    pairInfo_.resize(static_cast<size_t>(count));

    // The batch, with Bullet's contact callbacks off: they run below, in order.
    const ContactStartedCallback started = gContactStartedCallback;
    const ContactEndedCallback ended = gContactEndedCallback;
    gContactStartedCallback = nullptr;
    gContactEndedCallback = nullptr;
    Jobs::ParallelFor(objects, kObjectsPerPart, [this](int begin, int end) { MakeObjects(begin, end); });
    if (objects_)
        Jobs::ParallelFor(count, kPairsPerPart, [&](int begin, int end) { TestPairs(pairs, begin, end); });
    else
        for (Result& r : results_) r.outcome = Outcome::Serial;
    // Restored before the serial pass, where Bullet's own path fires them itself.
    gContactStartedCallback = started;
    gContactEndedCallback = ended;

    for (int i = 0; i < count; ++i) {
        const Result& r = results_[static_cast<size_t>(i)];
        if (r.outcome == Outcome::NoTest) continue;
        if (r.outcome == Outcome::Written) {
            btPersistentManifold* manifold = pairInfo_[static_cast<size_t>(i)].manifold;
            // Counts of 0, 2, 0 (before, peak, after) fire both callbacks, 3, 4, 0 only the end,
            // and 3, 4, 2 neither.
            if (r.counts.before == 0 && r.counts.peak > 0 && started) started(manifold);
            if (r.counts.peak > 0 && r.counts.after == 0 && ended) ended(manifold);
            continue;
        }
        getNearCallback()(pairs[i], *this, info);
    }
}

}  // namespace engine::detail
