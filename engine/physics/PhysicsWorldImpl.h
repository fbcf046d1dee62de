// PhysicsWorld's inside, shared by its sources: PhysicsWorld.cpp (the
// world's own functions and those the components call), PhysicsShapes.cpp,
// PhysicsBodies.cpp, PhysicsTransforms.cpp and PhysicsContacts.cpp, one per
// section of Impl. Bullet's types appear here and in engine/physics sources
// only.
#pragma once

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactSolver.h"
#include "engine/physics/Dispatcher.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace detail {

// One collision object in the Bullet world: a Rigidbody with its colliders, a
// static collider, or a trigger. It is its own motion state: Bullet reads a
// kinematic body's target from `pose` and writes a dynamic body's pose there.
struct PhysicsBody : btMotionState {
    enum class Kind { Dynamic, Kinematic, Static, Trigger };

    Kind kind = Kind::Static;
    GameObject* object = nullptr;        // whose transform the body follows
    Rigidbody* rigidbody = nullptr;      // owner, or for a trigger the body it rides on
    Collider* collider = nullptr;        // owner of a static collider or a trigger
    std::vector<Collider*> colliders;    // the shapes, in compound child order
    // Declared so that what refers to something goes first.
    std::vector<std::unique_ptr<btTriangleMesh>> triangles;  // static meshes' data
    std::vector<std::shared_ptr<btCollisionShape>> parts;    // a compound's children
    std::shared_ptr<btCollisionShape> shape;                 // what `co` uses
    std::unique_ptr<btCollisionObject> co;
    btTransform pose = btTransform::getIdentity();         // body origin in the world
    btTransform offset = btTransform::getIdentity();       // trigger: pose relative to its rigid body
    Vector3 scale = Vector3::one();  // the object's world scale the shapes were made for
    uint64_t syncedVersion = 0;      // the transform's worldVersion the body last matched
    int layer = 0;
    bool inWorld = false;
    bool moved = false;        // Bullet wrote `pose` in this step
    bool movedByCode = false;  // a static collider whose transform code moves: now kinematic
    int stillSteps = 0;        // kinematic: steps without motion
    size_t index = 0;          // in Impl::bodies
    std::vector<PhysicsBody*>* movedList = nullptr;

    btRigidBody* rigid() const { return btRigidBody::upcast(co.get()); }
    bool isTrigger() const { return kind == Kind::Trigger; }
    Collider* ColliderAt(int child) const {
        if (child >= 0 && child < static_cast<int>(colliders.size())) return colliders[child];
        return colliders.empty() ? collider : colliders.front();
    }

    void getWorldTransform(btTransform& t) const override { t = pose; }
    void setWorldTransform(const btTransform& t) override {
        pose = t;
        if (!moved && movedList) movedList->push_back(this);
        moved = true;
    }
};

using Kind = PhysicsBody::Kind;

// Broadphase groups: statics and kinematics never pair with each other, and
// triggers pair only with what moves.
inline constexpr int kGroupDynamic = 1, kGroupStatic = 2, kGroupKinematic = 4, kGroupTrigger = 8;

inline int GroupOf(Kind kind) {
    switch (kind) {
        case Kind::Dynamic: return kGroupDynamic;
        case Kind::Kinematic: return kGroupKinematic;
        case Kind::Static: return kGroupStatic;
        case Kind::Trigger: return kGroupTrigger;
    }
    return kGroupStatic;
}

inline int MaskOf(Kind kind) {
    switch (kind) {
        case Kind::Dynamic: return kGroupDynamic | kGroupStatic | kGroupKinematic | kGroupTrigger;
        case Kind::Kinematic: return kGroupDynamic | kGroupTrigger;
        case Kind::Static: return kGroupDynamic;
        case Kind::Trigger: return kGroupDynamic | kGroupKinematic;
    }
    return 0;
}

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform PoseOf(const Transform& t) { return btTransform(ToBt(t.rotation().normalized()), ToBt(t.position())); }
inline Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Bullet damping is the fraction of speed lost per second.
inline btScalar DampingOf(float drag) { return btScalar(1) - std::exp(-drag); }

// Bullet pads convex shapes with a margin taken off their extents; keep it
// within a quarter of the thinnest half extent so thin shapes keep a core.
inline btScalar MarginFor(btScalar smallestHalfExtent) {
    return std::clamp(smallestHalfExtent * btScalar(0.25), btScalar(0.001), btScalar(0.04));
}

// Two colliders in contact take the average of their values.
inline btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
inline btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}
inline btScalar AverageRolling(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRollingFriction() + b->getRollingFriction()) * btScalar(0.5);
}
inline btScalar AverageSpinning(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getSpinningFriction() + b->getSpinningFriction()) * btScalar(0.5);
}

inline PhysicsBody* BodyOf(const btCollisionObject* co) { return static_cast<PhysicsBody*>(co->getUserPointer()); }

// Islands joined by touching contacts only, not by overlapping bounding boxes
// as Bullet does, so that a quiet part of a heap next to a busy one can sleep.
class ContactIslands : public btSimulationIslandManager {
public:
    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
        int index = 0;
        btCollisionObjectArray& objects = world->getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            btCollisionObject* o = objects[i];
            if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
            o->setCompanionId(-1);
            o->setHitFraction(1);
        }
        initUnionFind(index);
        for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
            const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
            if (m->getNumContacts() == 0) continue;
            const btCollisionObject* a = m->getBody0();
            const btCollisionObject* b = m->getBody1();
            if (a->mergesSimulationIslands() && b->mergesSimulationIslands())
                getUnionFind().unite(a->getIslandTag(), b->getIslandTag());
        }
    }
};

class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* config)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
        m_islandManager->~btSimulationIslandManager();
        btAlignedFree(m_islandManager);
        m_islandManager = new (btAlignedAlloc(sizeof(ContactIslands), 16)) ContactIslands();
    }

    // Bullet keeps the contacts it predicts for fast bodies until the next
    // step and does not drop them when a body leaves; drop them first.
    void ReleasePredictedContacts() { releasePredictiveContacts(); }
};

// Layers, the owner test (a trigger never pairs with the body it rides on)
// and the groups above, applied when bounding boxes first overlap.
class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const uint32_t* ignoreLayers) : ignoreLayers_(ignoreLayers) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const PhysicsBody* a = BodyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const PhysicsBody* b = BodyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return true;
        if (a->rigidbody && a->rigidbody == b->rigidbody) return false;
        return !(ignoreLayers_[a->layer] & (1u << b->layer));
    }

private:
    const uint32_t* ignoreLayers_;
};

// Sets a transform's world pose, with the parent's inverse kept between
// calls: pieces are mostly children of one play field.
class PoseWriter {
public:
    void Write(Transform& t, Vector3 position, Quaternion rotation) {
        Transform* parent = t.parent();
        if (!parent) {
            t.SetLocalPosition(position);
            t.SetLocalRotation(rotation);
            return;
        }
        const uint64_t version = parent->worldVersion();
        if (parent != parent_ || version != version_) {
            parent_ = parent;
            version_ = version;
            toLocal_ = parent->localToWorldMatrix().inverse();
            inverseRotation_ = parent->rotation().inverse();
        }
        t.SetLocalPosition(toLocal_.MultiplyPoint(position));
        t.SetLocalRotation((inverseRotation_ * rotation).normalized());
    }
    void Reset() { parent_ = nullptr; }

private:
    Transform* parent_ = nullptr;
    uint64_t version_ = 0;
    Matrix4x4 toLocal_;
    Quaternion inverseRotation_;
};

}  // namespace detail

struct PhysicsWorld::Impl {
    using PhysicsBody = detail::PhysicsBody;
    using Kind = detail::Kind;

    explicit Impl(PhysicsWorld& owner);

    struct RawTrigger {
        PhysicsBody* trigger;
        PhysicsBody* other;
        int otherChild;
        bool enter;
    };
    struct RawCollision {
        const btPersistentManifold* manifold;
        Vector3 relativeVelocity;  // body0 − body1 of the manifold, before the step
    };
    struct TriggerEvent {
        Ref<Collider> trigger, other;
        bool enter;
    };
    struct CollisionEvent {
        Ref<Collider> a, b;
        Vector3 point, normal;     // normal from b towards a
        Vector3 relativeVelocity;  // a − b
    };
    using PairKey = std::pair<const PhysicsBody*, const PhysicsBody*>;
    struct PairHash {
        size_t operator()(const PairKey& k) const {
            return std::hash<const void*>()(k.first) * 31 + std::hash<const void*>()(k.second);
        }
    };

    PhysicsWorld& self;
    btDefaultCollisionConfiguration config;
    detail::Dispatcher dispatcher;
    btDbvtBroadphase broadphase;
    detail::ContactSolver solver;
    detail::DynamicsWorld world;
    detail::PairFilter filter;

    std::vector<PhysicsBody*> bodies;    // owned
    std::vector<PhysicsBody*> triggers;  // those of bodies that are triggers
    std::vector<Rigidbody*> pendingRigidbodies;
    std::vector<Collider*> pendingColliders;
    std::vector<PhysicsBody*> moved;  // dynamic bodies Bullet moved in this step
    std::vector<PhysicsBody*> kinematicMoved;
    std::map<std::tuple<int, float, float, float>, std::weak_ptr<btCollisionShape>> shapeCache;
    std::unordered_map<PairKey, int, PairHash> overlaps;  // trigger, other → touching manifolds
    std::vector<RawTrigger> rawTriggers;
    std::vector<RawCollision> rawCollisions;
    std::vector<TriggerEvent> triggerEvents;
    std::vector<CollisionEvent> collisionEvents;
    std::vector<Ref<Component>> receivers;
    detail::PoseWriter poseWriter;
    inline static Impl* active = nullptr;  // whose contacts Bullet's global callbacks report
    bool removing = false;  // taking bodies out: lost contacts are no exits
    bool refilter = false;  // the layer matrix changed
    int64_t steps = 0;

    // ---- shapes (PhysicsShapes.cpp) ------------------------------------------
    std::shared_ptr<btCollisionShape> Primitive(int kind, Vector3 dims);
    // The collider's shape at the given world scale, or null (logged) when it
    // cannot be made. A static mesh keeps its triangles in `body`.
    std::shared_ptr<btCollisionShape> MakeShape(const detail::ColliderShape& s, Vector3 scale, PhysicsBody& body,
                                                bool mayBeConcave);
    // The collider's pose relative to the body's origin (at the body's pose).
    static btTransform LocalPose(const Collider& c, const detail::ColliderShape& s, const btTransform& bodyPose);

    // ---- bodies (PhysicsBodies.cpp) ------------------------------------------
    PhysicsBody* NewBody(Kind kind, GameObject& object);
    void AddToWorld(PhysicsBody& body);
    void RemoveFromWorld(PhysicsBody& body);
    void DestroyBody(PhysicsBody* body);
    void ApplyMaterial(PhysicsBody& body);
    // Mass, damping, gravity, sleep speeds and sweeping of a rigid body.
    void ApplyProperties(PhysicsBody& body);
    void BuildRigidbody(Rigidbody& r);
    void BuildCollider(Collider& c);
    // Takes a collider out of the body carrying it: its own body goes, a
    // rigid body's leaves the world now and is built again at the next step.
    void Detach(Collider& c);
    void MarkPending(Rigidbody& r);
    void MarkPending(Collider& c);
    // Builds what was enabled or changed since the last step.
    void Flush();

    // ---- transforms (PhysicsTransforms.cpp) ----------------------------------
    // A body whose object is now at a different world scale is made again.
    bool ScaleChanged(PhysicsBody& body);
    btTransform ColliderPose(const PhysicsBody& body) const;
    // Before a step: teleports, kinematic moves, forces.
    void SyncBeforeStep();
    void SyncDynamic(PhysicsBody& body, bool codeMoved);
    void SyncKinematic(PhysicsBody& body, bool codeMoved);
    // A kinematic body wakes what it touches only while it moves, so that a
    // resting heap against a stopped pusher can sleep.
    void SleepWhenStill(PhysicsBody& body, bool moving);
    // A static collider moved by code becomes kinematic, so that what it
    // moves into is pushed and woken.
    void MoveStatic(PhysicsBody& body);
    void SyncTrigger(PhysicsBody& body, bool codeMoved);
    void WriteTransform(PhysicsBody& body);
    // After a step: dynamic bodies Bullet moved and kinematic bodies write
    // their poses to their transforms.
    void SyncAfterStep();
    // Places bodies whose transforms code moved, for a query between steps;
    // the step still sees the move.
    void PlaceMovedForQuery();

    // ---- contacts (PhysicsContacts.cpp) --------------------------------------
    // The compound child a contact point is on (a compound marks its child
    // as part -1), or -1.
    static int ChildIndex(const btManifoldPoint& p, bool body0);
    static int ChildIndex(const btPersistentManifold* m, bool body0);
    void ContactStarted(const btPersistentManifold* m);
    void ContactEnded(const btPersistentManifold* m);
    // Turns this step's contact notes into events with weak references, while
    // the manifolds they point to still exist.
    void CollectEvents();
    // Every live component of the collider's object and, when another, of its
    // rigid body's object.
    void GatherReceivers(Collider& c);
    template <class Fn>
    void DeliverTo(Collider& c, Fn&& fn);
    static bool Live(const Ref<Collider>& c);
    void DeliverEvents();
    static void OnContactStarted(btPersistentManifold* const& m);
    static void OnContactEnded(btPersistentManifold* const& m);
};

}  // namespace engine
