// Narrow phase for coins: Y-axis cylinders against cylinders and boxes.
//
// Bullet's general convex-convex path (GJK) finds one contact point per step
// and costs about a microsecond per pair, even for pairs whose bounding boxes
// overlap but that do not touch (most pairs in a heap of thin discs). A coin
// resting flat on a face then rocks until its manifold has collected enough
// points, which shows as jitter and creep.
//
// DiscDisc and DiscBox first reject separated pairs with a few
// separating-axis tests, then build the whole manifold at once for the
// configurations a heap is made of: a cap resting on a cap or a box face (the
// overlap region's outline), a tilted rim on a cap or face (its deepest
// point), a coin standing on its rim (a segment), two flat coins side by side
// (a segment), and a box corner or edge on a cap. Anything else (rim against
// rim, rim against a box edge) goes to GJK as before, into the same manifold.
//
// DiscAlgorithm is a disc pair's state in Bullet's pair cache (its manifold,
// GJK's last axis); the dispatcher (Dispatcher.h) tests most pairs itself,
// several at once, writing through WriteContacts, and the rest through
// Bullet's own path.
#pragma once

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>

namespace engine::detail {

struct Disc {
    btVector3 c;  // centre
    btVector3 a;  // unit axis
    btScalar r;   // radius, margin included
    btScalar h;   // half height, margin included
};

struct Box {
    btVector3 c;
    btVector3 u[3];  // unit axes
    btVector3 e;     // half extents, margin included
};

// A cylinder along its local y: what DiscDisc and DiscBox handle.
inline bool IsDisc(const btCollisionShape* shape) {
    return shape->getShapeType() == CYLINDER_SHAPE_PROXYTYPE &&
           static_cast<const btCylinderShape*>(shape)->getUpAxis() == 1;
}

// Half extents with the margin added, as getHalfExtentsWithMargin() adds it
// but without its three virtual calls: this runs for every pair, every step.
template <class Shape>
btVector3 WithMargin(const Shape& shape) {
    const btScalar m = shape.getMarginNV();
    return shape.getHalfExtentsWithoutMargin() + btVector3(m, m, m);
}

inline Disc MakeDisc(const btCollisionShape* shape, const btTransform& t) {
    const btVector3 he = WithMargin(*static_cast<const btCylinderShape*>(shape));
    return {t.getOrigin(), t.getBasis().getColumn(1), he.x(), he.y()};
}

inline Box MakeBox(const btCollisionShape* shape, const btTransform& t) {
    return {t.getOrigin(),
            {t.getBasis().getColumn(0), t.getBasis().getColumn(1), t.getBasis().getColumn(2)},
            WithMargin(*static_cast<const btBoxShape*>(shape))};
}

// Contacts as (normal on B pointing to A, point on B, depth; negative depth
// is penetration), gathered before the manifold exists so that pairs which do
// not touch never get one.
class ContactSink {
public:
    void Add(const btVector3& normalOnB, const btVector3& pointOnB, btScalar depth) {
        if (count_ < kCapacity) contacts_[count_++] = {normalOnB, pointOnB, depth};
    }
    bool empty() const { return count_ == 0; }
    void Clear() { count_ = 0; }

    // fn(normalOnB, pointOnB, depth) for each, with B the manifold's second
    // body, whose order may be either way round.
    template <class Fn>
    void ForEach(const btPersistentManifold* manifold, const btCollisionObject* objectA, Fn&& fn) const {
        const bool flip = manifold->getBody0() != objectA;
        for (int i = 0; i < count_; ++i) {
            const Contact& c = contacts_[i];
            if (flip)
                fn(-c.normal, c.point + c.normal * c.depth, c.depth);
            else
                fn(c.normal, c.point, c.depth);
        }
    }
    // Into a manifold through Bullet's result.
    void WriteTo(btManifoldResult* out, const btPersistentManifold* manifold, const btCollisionObject* objectA) const {
        ForEach(manifold, objectA, [&](const btVector3& n, const btVector3& p, btScalar depth) { out->addContactPoint(n, p, depth); });
    }

private:
    struct Contact {
        btVector3 normal, point;
        btScalar depth;
    };
    static constexpr int kCapacity = 16;
    Contact contacts_[kCapacity];
    int count_ = 0;
};

// Disc A against disc B, and against box B, within contact distance tau:
// the contacts into `sink`. False when GJK has to decide.
bool DiscDisc(const Disc& A, const Disc& B, btScalar tau, ContactSink& sink);
bool DiscBox(const Disc& A, const Box& B, btScalar tau, ContactSink& sink);

class DiscAlgorithm : public btActivatingCollisionAlgorithm {
public:
    DiscAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* w0,
                  const btCollisionObjectWrapper* w1, bool swapped, const btConvexPenetrationDepthSolver* depthSolver);
    ~DiscAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1,
                          const btDispatcherInfo& info, btManifoldResult* out) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    // Whether the disc is the pair's second object (a box–cylinder pair).
    bool swapped() const { return swapped_; }
    btPersistentManifold* manifold() const { return manifold_; }

    // The contact distance of the pair's manifold, known before there is one.
    btScalar threshold() const { return manifold_ ? manifold_->getContactBreakingThreshold() : threshold_; }

    // The contact counts of a manifold written by WriteContacts: before,
    // after the new points went in, and after the stale ones left.
    struct Counts {
        int before = 0, peak = 0, after = 0;
    };
    // Contacts found for the pair (co0, co1 in the pair's order) from the
    // disc's side, into the pair's manifold (which it has), as
    // processCollision writes them but without calling Bullet's
    // contact-started and -ended callbacks (the counts tell the caller which
    // are due). Touches nothing but this pair's state, so that pairs can be
    // written at once on several threads.
    void WriteContacts(const btCollisionObject* co0, const btCollisionObject* co1, const ContactSink& sink, Counts& counts);

private:
    void Gjk(const btCollisionObjectWrapper* wa, const btCollisionObjectWrapper* wb, const btDispatcherInfo& info,
             btManifoldResult* out);

    btPersistentManifold* manifold_;
    bool ownsManifold_ = false;
    bool swapped_;
    btScalar threshold_;                 // contact breaking distance
    btVector3 separatingAxis_{0, 1, 0};  // GJK's last axis, its starting guess next step
    const btConvexPenetrationDepthSolver* depthSolver_;
};

// Routes cylinder–cylinder and cylinder–box pairs through DiscAlgorithm.
void RegisterDiscCollision(btCollisionDispatcher& dispatcher);

}  // namespace engine::detail
