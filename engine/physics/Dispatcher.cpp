#include "engine/physics/Dispatcher.h"

#include "engine/Jobs.h"

namespace engine::detail {

namespace {

// Items per part handed to a worker.
constexpr int kObjectsPerPart = 128;
constexpr int kPairsPerPart = 32;

bool IsBox(const btCollisionShape* shape) { return shape->getShapeType() == BOX_SHAPE_PROXYTYPE; }

}  // namespace

Dispatcher::Dispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) { RegisterDiscCollision(*this); }

void Dispatcher::MakeShapes(int begin, int end) {
    for (int i = begin; i < end; ++i) {
        const btCollisionObject* co = (*objects_)[i];
        const btCollisionShape* shape = co->getCollisionShape();
        Shape& s = shapes_[static_cast<size_t>(i)];
        if (IsBox(shape))
            s.box = MakeBox(shape, co->getWorldTransform());
        else if (IsDisc(shape))
            s.disc = MakeDisc(shape, co->getWorldTransform());
    }
}

void Dispatcher::TestPairs(btBroadphasePairArray& pairs, int begin, int end) {
    for (int i = begin; i < end; ++i) {
        const btBroadphasePair& pair = pairs[i];
        const auto* co0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* co1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        Result& r = results_[static_cast<size_t>(i)];
        r.outcome = Outcome::Serial;
        if (!needsCollision(co0, co1)) {
            r.outcome = Outcome::NoTest;
            continue;
        }
        // A new pair gets its algorithm on Bullet's path, in order.
        if (!pair.m_algorithm) continue;
        const btCollisionShape* s0 = co0->getCollisionShape();
        const btCollisionShape* s1 = co1->getCollisionShape();
        const bool disc0 = IsDisc(s0), disc1 = IsDisc(s1);
        if (!(disc0 && (disc1 || IsBox(s1))) && !(disc1 && IsBox(s0))) continue;
        // RegisterDiscCollision routes these shape pairs to DiscAlgorithm.
        auto* algorithm = static_cast<DiscAlgorithm*>(pair.m_algorithm);
        const bool discFirst = !algorithm->swapped();
        const Shape& disc = shapes_[static_cast<size_t>((discFirst ? co0 : co1)->getWorldArrayIndex())];
        const Shape& other = shapes_[static_cast<size_t>((discFirst ? co1 : co0)->getWorldArrayIndex())];
        const bool otherIsBox = IsBox(discFirst ? s1 : s0);
        if (algorithm->WritePacked(co0, co1, disc.disc, otherIsBox ? nullptr : &other.disc, otherIsBox ? &other.box : nullptr,
                                   r.counts))
            r.outcome = Outcome::Written;
    }
}

void Dispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* cache, const btDispatcherInfo& info, btDispatcher*) {
    btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
    const int count = pairs.size();
    const int objects = objects_ ? objects_->size() : 0;
    shapes_.resize(static_cast<size_t>(objects));
    results_.resize(static_cast<size_t>(count));

    // The batch, with Bullet's contact callbacks off: they run below, in order.
    const ContactStartedCallback started = gContactStartedCallback;
    const ContactEndedCallback ended = gContactEndedCallback;
    gContactStartedCallback = nullptr;
    gContactEndedCallback = nullptr;
    Jobs::ParallelFor(objects, kObjectsPerPart, [this](int begin, int end) { MakeShapes(begin, end); });
    if (objects_)
        Jobs::ParallelFor(count, kPairsPerPart, [&](int begin, int end) { TestPairs(pairs, begin, end); });
    else
        for (Result& r : results_) r.outcome = Outcome::Serial;
    gContactStartedCallback = started;
    gContactEndedCallback = ended;

    for (int i = 0; i < count; ++i) {
        const Result& r = results_[static_cast<size_t>(i)];
        if (r.outcome == Outcome::NoTest) continue;
        if (r.outcome == Outcome::Written) {
            btPersistentManifold* manifold = static_cast<DiscAlgorithm*>(pairs[i].m_algorithm)->manifold();
            if (r.counts.before == 0 && r.counts.peak > 0 && started) started(manifold);
            if (r.counts.peak > 0 && r.counts.after == 0 && ended) ended(manifold);
            continue;
        }
        getNearCallback()(pairs[i], *this, info);
    }
}

}  // namespace engine::detail
