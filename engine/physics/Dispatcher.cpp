#include "engine/physics/Dispatcher.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include "engine/Jobs.h"

namespace engine::detail {

namespace {

// Pairs per part of the batch handed to a worker.
constexpr int kPairsPerPart = 32;

bool IsBox(const btCollisionShape* shape) { return shape->getShapeType() == BOX_SHAPE_PROXYTYPE; }

}  // namespace

Dispatcher::Dispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) { RegisterDiscCollision(*this); }

int Dispatcher::Pack(const btCollisionObject* co) {
    const int index = co->getWorldArrayIndex();
    if (index >= static_cast<int>(packed_.size())) packed_.resize(static_cast<size_t>(index) + 1);
    Packed& p = packed_[static_cast<size_t>(index)];
    if (p.step != step_) {
        p.step = step_;
        const btCollisionShape* shape = co->getCollisionShape();
        if (IsBox(shape))
            p.box = MakeBox(shape, co->getWorldTransform());
        else
            p.disc = MakeDisc(shape, co->getWorldTransform());
    }
    return index;
}

void Dispatcher::RunJobs(int begin, int end) {
    for (int j = begin; j < end; ++j) {
        Job& job = jobs_[static_cast<size_t>(j)];
        const Packed& disc = packed_[static_cast<size_t>(job.disc)];
        const Packed& other = packed_[static_cast<size_t>(job.other)];
        job.serial = !job.algorithm->WritePacked(job.co0, job.co1, disc.disc, job.otherIsBox ? nullptr : &other.disc,
                                                 job.otherIsBox ? &other.box : nullptr, job.counts);
    }
}

void Dispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* cache, const btDispatcherInfo& info, btDispatcher*) {
    btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
    const int count = pairs.size();
    ++step_;
    jobs_.clear();
    order_.assign(static_cast<size_t>(count), kBulletPath);
    for (int i = 0; i < count; ++i) {
        btBroadphasePair& pair = pairs[i];
        auto* co0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* co1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (!needsCollision(co0, co1)) {
            order_[static_cast<size_t>(i)] = kNoTest;
            continue;
        }
        const btCollisionShape* s0 = co0->getCollisionShape();
        const btCollisionShape* s1 = co1->getCollisionShape();
        const bool disc0 = IsDisc(s0), disc1 = IsDisc(s1);
        if (!(disc0 && (disc1 || IsBox(s1))) && !(disc1 && IsBox(s0))) continue;
        if (!pair.m_algorithm) {
            const btCollisionObjectWrapper w0(nullptr, s0, co0, co0->getWorldTransform(), -1, -1);
            const btCollisionObjectWrapper w1(nullptr, s1, co1, co1->getWorldTransform(), -1, -1);
            pair.m_algorithm = findAlgorithm(&w0, &w1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
        }
        // RegisterDiscCollision routes these shape pairs to DiscAlgorithm.
        auto* algorithm = static_cast<DiscAlgorithm*>(pair.m_algorithm);
        const bool discFirst = !algorithm->swapped();
        order_[static_cast<size_t>(i)] = static_cast<int>(jobs_.size());
        jobs_.push_back({.co0 = co0,
                         .co1 = co1,
                         .disc = Pack(discFirst ? co0 : co1),
                         .other = Pack(discFirst ? co1 : co0),
                         .otherIsBox = IsBox(discFirst ? s1 : s0),
                         .algorithm = algorithm});
    }

    // The batch, with Bullet's contact callbacks off: they run below, in order.
    const ContactStartedCallback started = gContactStartedCallback;
    const ContactEndedCallback ended = gContactEndedCallback;
    gContactStartedCallback = nullptr;
    gContactEndedCallback = nullptr;
    Jobs::ParallelFor(static_cast<int>(jobs_.size()), kPairsPerPart, [this](int begin, int end, int) { RunJobs(begin, end); });
    gContactStartedCallback = started;
    gContactEndedCallback = ended;

    for (int i = 0; i < count; ++i) {
        const int j = order_[static_cast<size_t>(i)];
        if (j == kNoTest) continue;
        if (j >= 0 && !jobs_[static_cast<size_t>(j)].serial) {
            const Job& job = jobs_[static_cast<size_t>(j)];
            btPersistentManifold* manifold = job.algorithm->manifold();
            if (job.counts.before == 0 && job.counts.peak > 0 && started) started(manifold);
            if (job.counts.peak > 0 && job.counts.after == 0 && ended) ended(manifold);
            continue;
        }
        getNearCallback()(pairs[i], *this, info);
    }
}

}  // namespace engine::detail
