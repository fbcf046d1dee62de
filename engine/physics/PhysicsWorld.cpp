#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactSolver.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace detail {

void RegisterDiscCollision(btCollisionDispatcher& dispatcher);  // DiscCollision.cpp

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

}  // namespace detail

namespace {

using detail::PhysicsBody;
using Kind = PhysicsBody::Kind;

// Broadphase groups: statics and kinematics never pair with each other, and
// triggers pair only with what moves.
constexpr int kGroupDynamic = 1, kGroupStatic = 2, kGroupKinematic = 4, kGroupTrigger = 8;

int GroupOf(Kind kind) {
    switch (kind) {
        case Kind::Dynamic: return kGroupDynamic;
        case Kind::Kinematic: return kGroupKinematic;
        case Kind::Static: return kGroupStatic;
        case Kind::Trigger: return kGroupTrigger;
    }
    return kGroupStatic;
}

int MaskOf(Kind kind) {
    switch (kind) {
        case Kind::Dynamic: return kGroupDynamic | kGroupStatic | kGroupKinematic | kGroupTrigger;
        case Kind::Kinematic: return kGroupDynamic | kGroupTrigger;
        case Kind::Static: return kGroupDynamic;
        case Kind::Trigger: return kGroupDynamic | kGroupKinematic;
    }
    return 0;
}

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
btTransform PoseOf(const Transform& t) { return btTransform(ToBt(t.rotation().normalized()), ToBt(t.position())); }
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Bullet damping is the fraction of speed lost per second.
btScalar DampingOf(float drag) { return btScalar(1) - std::exp(-drag); }

// Bullet pads convex shapes with a margin taken off their extents; keep it
// within a quarter of the thinnest half extent so thin shapes keep a core.
btScalar MarginFor(btScalar smallestHalfExtent) {
    return std::clamp(smallestHalfExtent * btScalar(0.25), btScalar(0.001), btScalar(0.04));
}

// Two colliders in contact take the average of their values.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}
btScalar AverageRolling(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRollingFriction() + b->getRollingFriction()) * btScalar(0.5);
}
btScalar AverageSpinning(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getSpinningFriction() + b->getSpinningFriction()) * btScalar(0.5);
}

PhysicsBody* BodyOf(const btCollisionObject* co) { return static_cast<PhysicsBody*>(co->getUserPointer()); }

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

}  // namespace

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner)
        : self(owner),
          dispatcher(&config),
          world(&dispatcher, &broadphase, &solver, &config),
          filter(owner.ignoreLayers_) {
        detail::RegisterDiscCollision(dispatcher);
        world.getPairCache()->setOverlapFilterCallback(&filter);
        world.setForceUpdateAllAabbs(false);
        world.getDispatchInfo().m_useContinuous = true;
        btContactSolverInfo& info = world.getSolverInfo();
        // Two friction directions and friction anchors keep a resting heap
        // from creeping down a slope.
        info.m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
    }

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
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    detail::ContactSolver solver;
    DynamicsWorld world;
    PairFilter filter;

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
    PoseWriter poseWriter;
    inline static Impl* active = nullptr;  // whose contacts Bullet's global callbacks report
    bool removing = false;  // taking bodies out: lost contacts are no exits
    bool refilter = false;  // the layer matrix changed
    int64_t steps = 0;

    // ---- shapes ------------------------------------------------------------

    std::shared_ptr<btCollisionShape> Primitive(int kind, Vector3 dims) {
        auto key = std::make_tuple(kind, dims.x, dims.y, dims.z);
        if (auto it = shapeCache.find(key); it != shapeCache.end())
            if (auto shape = it->second.lock()) return shape;
        std::shared_ptr<btCollisionShape> shape;
        switch (static_cast<detail::ColliderShape::Kind>(kind)) {
            case detail::ColliderShape::Kind::Box: {
                btVector3 h = ToBt(dims);
                shape.reset(new btBoxShape(h));
                shape->setMargin(MarginFor(h.minAxis() == 0 ? h.x() : h.minAxis() == 1 ? h.y() : h.z()));
                break;
            }
            case detail::ColliderShape::Kind::Sphere: shape.reset(new btSphereShape(dims.x)); break;
            default: {
                shape.reset(new btCylinderShape(btVector3(dims.x, dims.y, dims.x)));
                shape->setMargin(MarginFor(std::min(dims.x, dims.y)));
                break;
            }
        }
        std::erase_if(shapeCache, [](const auto& entry) { return entry.second.expired(); });
        shapeCache[key] = shape;
        return shape;
    }

    // The collider's shape at the given world scale, or null (logged) when it
    // cannot be made. A static mesh keeps its triangles in `body`.
    std::shared_ptr<btCollisionShape> MakeShape(const detail::ColliderShape& s, Vector3 scale, PhysicsBody& body,
                                                bool mayBeConcave) {
        using SK = detail::ColliderShape::Kind;
        const Vector3 a = Abs(scale);
        constexpr float kMin = 1e-4f;
        switch (s.kind) {
            case SK::Box: {
                Vector3 h = Vector3::Scale(s.size, a) * 0.5f;
                return Primitive(static_cast<int>(s.kind), {std::max(h.x, kMin), std::max(h.y, kMin), std::max(h.z, kMin)});
            }
            case SK::Sphere:
                return Primitive(static_cast<int>(s.kind), {std::max(s.radius * std::max({a.x, a.y, a.z}), kMin), 0, 0});
            case SK::Cylinder:
                return Primitive(static_cast<int>(s.kind),
                                 {std::max(s.radius * std::max(a.x, a.z), kMin), std::max(s.height * 0.5f * a.y, kMin), 0});
            case SK::Mesh:
            case SK::ConvexMesh: {
                const MeshData* mesh = Meshes::Find(s.mesh);
                if (!mesh || mesh->positions.empty()) {
                    Debug::LogError("MeshCollider on " + body.object->name + ": no mesh named \"" + s.mesh + "\"");
                    return nullptr;
                }
                if (s.kind == SK::Mesh && mayBeConcave && mesh->indices.size() >= 3) {
                    auto& triangles = body.triangles.emplace_back(std::make_unique<btTriangleMesh>());
                    for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
                        btVector3 p[3];
                        for (int k = 0; k < 3; ++k) p[k] = ToBt(Vector3::Scale(mesh->positions[mesh->indices[i + k]], scale));
                        triangles->addTriangle(p[0], p[1], p[2], true);
                    }
                    return std::shared_ptr<btCollisionShape>(new btBvhTriangleMeshShape(triangles.get(), true));
                }
                if (s.kind == SK::Mesh)
                    Debug::LogWarning("MeshCollider on " + body.object->name +
                                      ": a moving body's mesh collides as its convex hull");
                auto* hull = new btConvexHullShape();
                for (const Vector3& p : mesh->positions) hull->addPoint(ToBt(Vector3::Scale(p, scale)), false);
                hull->recalcLocalAabb();
                hull->optimizeConvexHull();
                return std::shared_ptr<btCollisionShape>(hull);
            }
        }
        return nullptr;
    }

    // The collider's pose relative to the body's origin (at the body's pose).
    static btTransform LocalPose(const Collider& c, const detail::ColliderShape& s, const btTransform& bodyPose) {
        const Transform& t = c.transform();
        btTransform colliderPose(ToBt(t.rotation().normalized()), ToBt(t.TransformPoint(s.center)));
        return bodyPose.inverse() * colliderPose;
    }

    // ---- bodies ------------------------------------------------------------

    PhysicsBody* NewBody(Kind kind, GameObject& object) {
        auto* body = new PhysicsBody();
        body->kind = kind;
        body->object = &object;
        body->layer = std::clamp(object.layer, 0, kLayerCount - 1);
        body->pose = PoseOf(object.transform());
        body->scale = object.transform().lossyScale();
        body->syncedVersion = object.transform().worldVersion();
        body->movedList = &moved;
        body->index = bodies.size();
        bodies.push_back(body);
        if (kind == Kind::Trigger) triggers.push_back(body);
        return body;
    }

    void AddToWorld(PhysicsBody& body) {
        if (body.inWorld) return;
        const Kind kind = body.movedByCode ? Kind::Kinematic : body.kind;
        if (btRigidBody* rb = body.rigid())
            world.addRigidBody(rb, GroupOf(kind), MaskOf(kind));
        else
            world.addCollisionObject(body.co.get(), GroupOf(kind), MaskOf(kind));
        body.inWorld = true;
    }

    void RemoveFromWorld(PhysicsBody& body) {
        if (!body.inWorld) return;
        removing = true;
        world.ReleasePredictedContacts();
        if (btRigidBody* rb = body.rigid())
            world.removeRigidBody(rb);
        else
            world.removeCollisionObject(body.co.get());
        removing = false;
        body.inWorld = false;
    }

    void DestroyBody(PhysicsBody* body) {
        RemoveFromWorld(*body);
        for (Collider* c : body->colliders)
            if (c->body_ == body) c->body_ = nullptr;
        if (body->collider && body->collider->body_ == body) body->collider->body_ = nullptr;
        if (body->rigidbody && body->rigidbody->body_ == body) body->rigidbody->body_ = nullptr;
        std::erase_if(overlaps, [&](const auto& e) { return e.first.first == body || e.first.second == body; });
        std::erase(moved, body);
        std::erase(kinematicMoved, body);
        if (body->isTrigger()) std::erase(triggers, body);
        bodies.back()->index = body->index;
        bodies[body->index] = bodies.back();
        bodies.pop_back();
        delete body;
    }

    void ApplyMaterial(PhysicsBody& body) {
        const Collider* c = body.colliders.empty() ? body.collider : body.colliders.front();
        if (!c) return;
        const PhysicMaterial& m = c->material();
        body.co->setFriction(m.friction);
        body.co->setRollingFriction(m.rollingFriction);
        body.co->setSpinningFriction(m.rollingFriction);
        body.co->setRestitution(m.restitution);
    }

    // Mass, damping, gravity, sleep speeds and sweeping of a rigid body.
    void ApplyProperties(PhysicsBody& body) {
        Rigidbody& r = *body.rigidbody;
        btRigidBody* rb = body.rigid();
        if (body.kind == Kind::Dynamic) {
            btVector3 inertia(0, 0, 0);
            if (body.colliders.empty())
                inertia = btVector3(1, 1, 1) * r.mass();
            else
                body.shape->calculateLocalInertia(r.mass(), inertia);
            rb->setMassProps(r.mass(), inertia);
            rb->updateInertiaTensor();
            rb->setDamping(DampingOf(r.drag()), DampingOf(r.angularDrag()));
            if (r.useGravity()) {
                rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
                rb->setGravity(ToBt(self.settings_.gravity));
            } else {
                rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
                rb->setGravity(btVector3(0, 0, 0));
            }
            rb->setSleepingThresholds(std::max(r.sleepLinearVelocity(), 0.0f), std::max(r.sleepAngularVelocity(), 0.0f));
            btScalar smallest = BT_LARGE_FLOAT;
            if (!body.colliders.empty()) {
                btVector3 lo, hi;
                body.shape->getAabb(btTransform::getIdentity(), lo, hi);
                btVector3 half = (hi - lo) * btScalar(0.5);
                smallest = half[half.minAxis()];
            }
            // Sweep when a step moves the body more than half its thinnest extent.
            const bool sweep = r.continuousCollision() && smallest < BT_LARGE_FLOAT;
            rb->setCcdMotionThreshold(sweep ? smallest * btScalar(0.5) : 0);
            rb->setCcdSweptSphereRadius(sweep ? smallest * btScalar(0.8) : 0);
        }
    }

    void BuildRigidbody(Rigidbody& r) {
        if (r.body_) DestroyBody(r.body_);
        GameObject& go = r.gameObject();
        PhysicsBody* body = NewBody(r.isKinematic() ? Kind::Kinematic : Kind::Dynamic, go);
        body->rigidbody = &r;
        r.body_ = body;
        for (Collider* c : go.GetComponentsInChildren<Collider>()) {
            if (!c->registered_ || c->isTrigger() || c->attachedRigidbody() != &r) continue;
            Detach(*c);
            body->colliders.push_back(c);
            c->body_ = body;
        }
        // One centred collider on the body's own object is used as it is;
        // anything else becomes a compound.
        std::vector<std::pair<std::shared_ptr<btCollisionShape>, btTransform>> shapes;
        for (Collider* c : body->colliders) {
            detail::ColliderShape s = c->shape();
            auto shape = MakeShape(s, c->transform().lossyScale(), *body, r.isKinematic());
            if (!shape) shape.reset(new btEmptyShape());
            shapes.emplace_back(std::move(shape), LocalPose(*c, s, body->pose));
        }
        const bool direct = shapes.size() == 1 && &body->colliders[0]->gameObject() == &go &&
                            shapes[0].second.getOrigin().length2() < 1e-12f &&
                            shapes[0].second.getRotation().angleShortestPath(btQuaternion::getIdentity()) < 1e-5f;
        if (shapes.empty()) {
            body->shape.reset(new btEmptyShape());
        } else if (direct) {
            body->shape = shapes[0].first;
        } else {
            auto* compound = new btCompoundShape(shapes.size() > 8);
            for (auto& [shape, local] : shapes) {
                compound->addChildShape(local, shape.get());
                body->parts.push_back(shape);
            }
            body->shape.reset(compound);
        }
        const bool kinematic = body->kind == Kind::Kinematic;
        btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0 : r.mass(), body, body->shape.get());
        auto rb = std::make_unique<btRigidBody>(info);
        rb->setUserPointer(body);
        if (kinematic) {
            rb->setCollisionFlags((rb->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                  btCollisionObject::CF_KINEMATIC_OBJECT);
        } else {
            rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_HAS_FRICTION_ANCHOR);
        }
        body->co = std::move(rb);
        ApplyMaterial(*body);
        ApplyProperties(*body);
        AddToWorld(*body);
        btRigidBody* b = body->rigid();
        if (kinematic) {
            b->forceActivationState(DISABLE_DEACTIVATION);
        } else {
            b->setLinearVelocity(ToBt(r.velocity_));
            b->setAngularVelocity(ToBt(r.angularVelocity_));
            if (r.sleepRequested_) {
                b->setLinearVelocity(btVector3(0, 0, 0));
                b->setAngularVelocity(btVector3(0, 0, 0));
                b->forceActivationState(ISLAND_SLEEPING);
            }
        }
        r.sleepRequested_ = false;
        // Triggers riding on this body take it up again.
        for (Collider* c : go.GetComponentsInChildren<Collider>())
            if (c->registered_ && c->isTrigger() && c->attachedRigidbody() == &r) MarkPending(*c);
    }

    void BuildCollider(Collider& c) {
        Rigidbody* r = c.attachedRigidbody();
        const bool rides = r && r->registered_;
        if (!c.isTrigger() && rides) {
            if (!r->body_ || std::find(r->body_->colliders.begin(), r->body_->colliders.end(), &c) ==
                                 r->body_->colliders.end())
                BuildRigidbody(*r);
            return;
        }
        Detach(c);
        GameObject& go = c.gameObject();
        PhysicsBody* body = NewBody(c.isTrigger() ? Kind::Trigger : Kind::Static, go);
        body->collider = &c;
        body->colliders.push_back(&c);
        c.body_ = body;
        detail::ColliderShape s = c.shape();
        body->shape = MakeShape(s, body->scale, *body, true);
        if (!body->shape) body->shape.reset(new btEmptyShape());
        // The body's origin is the collider's centre.
        body->pose = btTransform(ToBt(go.transform().rotation().normalized()), ToBt(go.transform().TransformPoint(s.center)));
        if (c.isTrigger()) {
            body->rigidbody = rides ? r : nullptr;
            if (rides && r->body_) body->offset = r->body_->pose.inverse() * body->pose;
            auto co = std::make_unique<btCollisionObject>();
            co->setCollisionShape(body->shape.get());
            co->setWorldTransform(body->pose);
            co->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            co->setUserPointer(body);
            body->co = std::move(co);
            AddToWorld(*body);
            body->co->forceActivationState(ISLAND_SLEEPING);
        } else {
            btRigidBody::btRigidBodyConstructionInfo info(0, body, body->shape.get());
            auto rb = std::make_unique<btRigidBody>(info);
            rb->setUserPointer(body);
            body->co = std::move(rb);
            ApplyMaterial(*body);
            AddToWorld(*body);
        }
    }

    // Takes a collider out of the body carrying it: its own body goes, a
    // rigid body's leaves the world now and is built again at the next step.
    void Detach(Collider& c) {
        PhysicsBody* body = c.body_;
        if (!body) return;
        c.body_ = nullptr;
        if (body->collider == &c) {
            DestroyBody(body);
            return;
        }
        std::erase(body->colliders, &c);
        RemoveFromWorld(*body);
        if (body->rigidbody && body->rigidbody->registered_) MarkPending(*body->rigidbody);
    }

    void MarkPending(Rigidbody& r) {
        if (r.pending_) return;
        r.pending_ = true;
        pendingRigidbodies.push_back(&r);
    }
    void MarkPending(Collider& c) {
        if (c.pending_) return;
        c.pending_ = true;
        pendingColliders.push_back(&c);
    }

    // Builds what was enabled or changed since the last step.
    void Flush() {
        if (refilter) {
            refilter = false;
            for (PhysicsBody* b : bodies)
                if (b->inWorld) {
                    RemoveFromWorld(*b);
                    AddToWorld(*b);
                }
        }
        while (!pendingRigidbodies.empty() || !pendingColliders.empty()) {
            std::vector<Rigidbody*> rigidbodies;
            rigidbodies.swap(pendingRigidbodies);
            for (Rigidbody* r : rigidbodies)
                if (r) {
                    r->pending_ = false;
                    if (r->registered_) BuildRigidbody(*r);
                }
            std::vector<Collider*> colliders;
            colliders.swap(pendingColliders);
            for (Collider* c : colliders)
                if (c) {
                    c->pending_ = false;
                    if (c->registered_) BuildCollider(*c);
                }
        }
    }

    // ---- transforms --------------------------------------------------------

    // A body whose object is now at a different world scale is made again.
    bool ScaleChanged(PhysicsBody& body) {
        Vector3 s = body.object->transform().lossyScale();
        if ((s - body.scale).sqrMagnitude() < 1e-10f) return false;
        if (body.rigidbody && body.kind != Kind::Trigger)
            MarkPending(*body.rigidbody);
        else if (body.collider)
            MarkPending(*body.collider);
        return true;
    }

    btTransform ColliderPose(const PhysicsBody& body) const {
        const Transform& t = body.object->transform();
        Vector3 center = body.collider ? body.collider->shape().center : Vector3{};
        return btTransform(ToBt(t.rotation().normalized()), ToBt(t.TransformPoint(center)));
    }

    // Before a step: teleports, kinematic moves, forces.
    void SyncBeforeStep() {
        kinematicMoved.clear();
        bool rebuild = false;
        for (size_t i = 0; i < bodies.size(); ++i) {
            PhysicsBody& body = *bodies[i];
            if (body.layer != std::clamp(body.object->layer, 0, kLayerCount - 1)) {
                body.layer = std::clamp(body.object->layer, 0, kLayerCount - 1);
                if (body.inWorld) {
                    RemoveFromWorld(body);
                    AddToWorld(body);
                }
            }
            const uint64_t version = body.object->transform().worldVersion();
            const bool codeMoved = version != body.syncedVersion;
            if (codeMoved && ScaleChanged(body)) {
                rebuild = true;
                continue;
            }
            switch (body.kind) {
                case Kind::Dynamic: SyncDynamic(body, codeMoved); break;
                case Kind::Kinematic: SyncKinematic(body, codeMoved); break;
                case Kind::Static:
                    if (codeMoved) MoveStatic(body);
                    else if (body.movedByCode) SleepWhenStill(body, false);
                    break;
                case Kind::Trigger: SyncTrigger(body, codeMoved); break;
            }
            body.syncedVersion = version;
        }
        if (rebuild) Flush();
    }

    void SyncDynamic(PhysicsBody& body, bool codeMoved) {
        Rigidbody& r = *body.rigidbody;
        btRigidBody* rb = body.rigid();
        if (codeMoved || r.hasTargetPosition_ || r.hasTargetRotation_) {
            btTransform pose = codeMoved ? PoseOf(body.object->transform()) : body.pose;
            if (r.hasTargetPosition_) pose.setOrigin(ToBt(r.targetPosition_));
            if (r.hasTargetRotation_) pose.setRotation(ToBt(r.targetRotation_));
            r.hasTargetPosition_ = r.hasTargetRotation_ = false;
            body.pose = pose;
            rb->setCenterOfMassTransform(pose);
            world.updateSingleAabb(rb);
            rb->activate(true);
            if (!codeMoved) WriteTransform(body);  // MovePosition: the transform follows now
        }
        if (r.force_.sqrMagnitude() != 0) {
            rb->applyCentralForce(ToBt(r.force_));
            rb->activate(true);
            r.force_ = {};
        }
    }

    void SyncKinematic(PhysicsBody& body, bool codeMoved) {
        Rigidbody& r = *body.rigidbody;
        btRigidBody* rb = body.rigid();
        bool moving = false;
        if (r.hasTargetPosition_ || r.hasTargetRotation_) {
            if (r.hasTargetPosition_) body.pose.setOrigin(ToBt(r.targetPosition_));
            if (r.hasTargetRotation_) body.pose.setRotation(ToBt(r.targetRotation_));
            r.hasTargetPosition_ = r.hasTargetRotation_ = false;
            moving = true;
            kinematicMoved.push_back(&body);
        } else if (codeMoved) {
            // Placed by code: a teleport, without speed.
            body.pose = PoseOf(body.object->transform());
            rb->setWorldTransform(body.pose);
            rb->setInterpolationWorldTransform(body.pose);
            world.updateSingleAabb(rb);
            moving = true;
        }
        SleepWhenStill(body, moving);
    }

    // A kinematic body wakes what it touches only while it moves, so that a
    // resting heap against a stopped pusher can sleep.
    void SleepWhenStill(PhysicsBody& body, bool moving) {
        btCollisionObject* co = body.co.get();
        if (moving) {
            body.stillSteps = 0;
            co->forceActivationState(DISABLE_DEACTIVATION);
        } else if (++body.stillSteps == 2) {  // one still step brings its speed to 0
            co->forceActivationState(ISLAND_SLEEPING);
        }
    }

    // A static collider moved by code becomes kinematic, so that what it
    // moves into is pushed and woken.
    void MoveStatic(PhysicsBody& body) {
        btRigidBody* rb = body.rigid();
        if (!body.movedByCode) {
            body.movedByCode = true;
            RemoveFromWorld(body);
            rb->setCollisionFlags((rb->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                  btCollisionObject::CF_KINEMATIC_OBJECT);
            AddToWorld(body);
        }
        body.pose = ColliderPose(body);
        SleepWhenStill(body, true);
    }

    void SyncTrigger(PhysicsBody& body, bool codeMoved) {
        btCollisionObject* co = body.co.get();
        const PhysicsBody* carrier = body.rigidbody ? body.rigidbody->body_ : nullptr;
        btTransform pose = carrier ? carrier->pose * body.offset : ColliderPose(body);
        const bool moving = codeMoved || !(pose == co->getWorldTransform());
        if (moving) {
            body.pose = pose;
            co->setWorldTransform(pose);
            world.updateSingleAabb(co);
        }
        // A still trigger sleeps: pairs with sleeping bodies are then skipped.
        co->forceActivationState(moving ? ACTIVE_TAG : ISLAND_SLEEPING);
    }

    void WriteTransform(PhysicsBody& body) {
        Transform& t = body.object->transform();
        poseWriter.Write(t, FromBt(body.pose.getOrigin()), FromBt(body.pose.getRotation()));
        body.syncedVersion = t.worldVersion();
    }

    // After a step: dynamic bodies Bullet moved and kinematic bodies write
    // their poses to their transforms.
    void SyncAfterStep() {
        poseWriter.Reset();
        for (PhysicsBody* body : moved) {
            body->moved = false;
            WriteTransform(*body);
        }
        moved.clear();
        for (PhysicsBody* body : kinematicMoved) WriteTransform(*body);
        kinematicMoved.clear();
    }

    // Places bodies whose transforms code moved, for a query between steps;
    // the step still sees the move.
    void PlaceMovedForQuery() {
        for (PhysicsBody* body : bodies) {
            if (!body->inWorld || body->object->transform().worldVersion() == body->syncedVersion) continue;
            btTransform pose = body->kind == Kind::Dynamic || body->kind == Kind::Kinematic
                                   ? PoseOf(body->object->transform())
                                   : ColliderPose(*body);
            body->co->setWorldTransform(pose);
            world.updateSingleAabb(body->co.get());
        }
    }

    // ---- contacts ----------------------------------------------------------

    // The compound child a contact point is on (a compound marks its child
    // as part -1), or -1.
    static int ChildIndex(const btManifoldPoint& p, bool body0) {
        return body0 ? (p.m_partId0 == -1 ? p.m_index0 : -1) : (p.m_partId1 == -1 ? p.m_index1 : -1);
    }
    static int ChildIndex(const btPersistentManifold* m, bool body0) {
        return m->getNumContacts() == 0 ? -1 : ChildIndex(m->getContactPoint(0), body0);
    }

    void ContactStarted(const btPersistentManifold* m) {
        PhysicsBody* a = BodyOf(m->getBody0());
        PhysicsBody* b = BodyOf(m->getBody1());
        if (!a || !b) return;
        if (a->isTrigger() || b->isTrigger()) {
            const bool aIsTrigger = a->isTrigger();
            PhysicsBody* trigger = aIsTrigger ? a : b;
            PhysicsBody* other = aIsTrigger ? b : a;
            if (++overlaps[{trigger, other}] == 1) rawTriggers.push_back({trigger, other, ChildIndex(m, !aIsTrigger), true});
            return;
        }
        const btRigidBody* ra = btRigidBody::upcast(m->getBody0());
        const btRigidBody* rb = btRigidBody::upcast(m->getBody1());
        btVector3 va = ra ? ra->getLinearVelocity() : btVector3(0, 0, 0);
        btVector3 vb = rb ? rb->getLinearVelocity() : btVector3(0, 0, 0);
        rawCollisions.push_back({m, FromBt(va - vb)});
    }

    void ContactEnded(const btPersistentManifold* m) {
        PhysicsBody* a = BodyOf(m->getBody0());
        PhysicsBody* b = BodyOf(m->getBody1());
        if (!a || !b) return;
        if (removing) {
            // Whatever rested on a body that leaves must not stay asleep.
            for (const btCollisionObject* o : {m->getBody0(), m->getBody1()})
                if (!o->isStaticOrKinematicObject()) const_cast<btCollisionObject*>(o)->activate(true);
        }
        if (!a->isTrigger() && !b->isTrigger()) return;
        PhysicsBody* trigger = a->isTrigger() ? a : b;
        PhysicsBody* other = a->isTrigger() ? b : a;
        auto it = overlaps.find({trigger, other});
        if (it == overlaps.end()) return;
        if (--it->second > 0) return;
        overlaps.erase(it);
        if (!removing) rawTriggers.push_back({trigger, other, -1, false});
    }

    // Turns this step's contact notes into events with weak references, while
    // the manifolds they point to still exist.
    void CollectEvents() {
        for (const RawTrigger& t : rawTriggers) {
            Collider* other = t.other->ColliderAt(t.otherChild);
            if (t.trigger->collider && other) triggerEvents.push_back({t.trigger->collider, other, t.enter});
        }
        rawTriggers.clear();
        for (const RawCollision& c : rawCollisions) {
            const btPersistentManifold* m = c.manifold;
            if (m->getNumContacts() == 0) continue;
            PhysicsBody* a = BodyOf(m->getBody0());
            PhysicsBody* b = BodyOf(m->getBody1());
            const btManifoldPoint& p = m->getContactPoint(0);
            Collider* ca = a->ColliderAt(ChildIndex(p, true));
            Collider* cb = b->ColliderAt(ChildIndex(p, false));
            if (!ca || !cb) continue;
            Vector3 point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * btScalar(0.5));
            collisionEvents.push_back({ca, cb, point, FromBt(p.m_normalWorldOnB), c.relativeVelocity});
        }
        rawCollisions.clear();
    }

    // Every live component of the collider's object and, when another, of its
    // rigid body's object.
    void GatherReceivers(Collider& c) {
        receivers.clear();
        auto add = [&](GameObject& go) {
            if (!go.activeInHierarchy()) return;
            for (const auto& comp : go.components()) receivers.emplace_back(comp.get());
        };
        add(c.gameObject());
        if (Rigidbody* r = c.attachedRigidbody(); r && &r->gameObject() != &c.gameObject()) add(r->gameObject());
    }

    template <class Fn>
    void DeliverTo(Collider& c, Fn&& fn) {
        GatherReceivers(c);
        for (const Ref<Component>& ref : receivers)
            if (Component* comp = ref.get(); comp && comp->isActiveAndEnabled()) fn(*comp);
        receivers.clear();
    }

    static bool Live(const Ref<Collider>& c) { return c && c->gameObject().activeInHierarchy(); }

    void DeliverEvents() {
        std::vector<TriggerEvent> triggers;
        triggers.swap(triggerEvents);
        for (TriggerEvent& e : triggers) {
            if (!Live(e.trigger) || !Live(e.other)) continue;
            DeliverTo(*e.trigger, [&](Component& comp) {
                if (!e.other) return;
                e.enter ? comp.OnTriggerEnter(*e.other) : comp.OnTriggerExit(*e.other);
            });
            if (!Live(e.trigger) || !Live(e.other)) continue;
            DeliverTo(*e.other, [&](Component& comp) {
                if (!e.trigger) return;
                e.enter ? comp.OnTriggerEnter(*e.trigger) : comp.OnTriggerExit(*e.trigger);
            });
        }
        std::vector<CollisionEvent> collisions;
        collisions.swap(collisionEvents);
        for (CollisionEvent& e : collisions) {
            if (!Live(e.a) || !Live(e.b)) continue;
            DeliverTo(*e.a, [&](Component& comp) {
                if (!e.b) return;
                comp.OnCollisionEnter({&e.b->gameObject(), e.b.get(), e.point, e.normal, -e.relativeVelocity});
            });
            if (!Live(e.a) || !Live(e.b)) continue;
            DeliverTo(*e.b, [&](Component& comp) {
                if (!e.a) return;
                comp.OnCollisionEnter({&e.a->gameObject(), e.a.get(), e.point, -e.normal, e.relativeVelocity});
            });
        }
    }

    static void OnContactStarted(btPersistentManifold* const& m) {
        if (active) active->ContactStarted(m);
    }
    static void OnContactEnded(btPersistentManifold* const& m) {
        if (active) active->ContactEnded(m);
    }
};

// ---- PhysicsWorld ------------------------------------------------------------

PhysicsWorld::PhysicsWorld(PhysicsSettings settings) : impl_(std::make_unique<Impl>(*this)) {
    if (Find())
        Debug::LogError("PhysicsWorld: the runtime has one already; add yours before the first Rigidbody or Collider");
    if (!SetSettings(settings)) SetSettings({});
    Impl::active = impl_.get();
    gContactStartedCallback = &Impl::OnContactStarted;
    gContactEndedCallback = &Impl::OnContactEnded;
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    gCalculateCombinedRollingFrictionCallback = &AverageRolling;
    gCalculateCombinedSpinningFrictionCallback = &AverageSpinning;
}

PhysicsWorld::~PhysicsWorld() {
    if (Impl::active == impl_.get()) {
        Impl::active = nullptr;
        gContactStartedCallback = nullptr;
        gContactEndedCallback = nullptr;
    }
    // Components that outlive the world (they should not) find no body.
    while (!impl_->bodies.empty()) impl_->DestroyBody(impl_->bodies.back());
    for (Rigidbody* r : impl_->pendingRigidbodies)
        if (r) r->pending_ = r->registered_ = false;
    for (Collider* c : impl_->pendingColliders)
        if (c) c->pending_ = c->registered_ = false;
}

PhysicsWorld& PhysicsWorld::Get() {
    Runtime& runtime = Runtime::Current();
    if (PhysicsWorld* world = runtime.GetSystem<PhysicsWorld>()) return *world;
    return *runtime.AddSystem(std::make_unique<PhysicsWorld>());
}

PhysicsWorld* PhysicsWorld::Find() { return Runtime::HasCurrent() ? Runtime::Current().GetSystem<PhysicsWorld>() : nullptr; }

bool PhysicsWorld::SetSettings(const PhysicsSettings& s) {
    const bool finiteGravity = std::isfinite(s.gravity.x) && std::isfinite(s.gravity.y) && std::isfinite(s.gravity.z);
    if (s.solverIterations < 1 || !finiteGravity || !(s.sleepTime >= 0) || !(s.sleepLinearVelocity >= 0) ||
        !(s.sleepAngularVelocity >= 0)) {
        Debug::LogError("PhysicsWorld.SetSettings: solver iterations must be 1 or more, gravity finite and sleep values 0 or more");
        return false;
    }
    settings_ = s;
    btContactSolverInfo& info = impl_->world.getSolverInfo();
    info.m_numIterations = s.solverIterations;
    info.m_splitImpulse = s.splitImpulse;
    gDeactivationTime = s.sleepTime;
    SetGravity(s.gravity);
    return true;
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
    settings_.gravity = gravity;
    impl_->world.setGravity(ToBt(gravity));
    for (PhysicsBody* body : impl_->bodies)
        if (body->kind == Kind::Dynamic && body->rigidbody->useGravity()) {
            body->rigid()->setGravity(ToBt(gravity));
            body->rigid()->activate();
        }
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) {
        Debug::LogError("PhysicsWorld.IgnoreLayerCollision: layers are 0 to 31, got " + std::to_string(layerA) + " and " +
                        std::to_string(layerB));
        return;
    }
    const uint32_t a = 1u << layerA, b = 1u << layerB;
    if (ignore) {
        ignoreLayers_[layerA] |= b;
        ignoreLayers_[layerB] |= a;
    } else {
        ignoreLayers_[layerA] &= ~b;
        ignoreLayers_[layerB] &= ~a;
    }
    impl_->refilter = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return false;
    return (ignoreLayers_[layerA] >> layerB) & 1u;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                                                bool hitTriggers) {
    const Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0 || !(maxDistance > 0)) return std::nullopt;
    constexpr float kFar = 1e5f;  // beyond any board
    const float reach = std::min(maxDistance, kFar);
    impl_->Flush();
    impl_->PlaceMovedForQuery();

    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        Callback(const btVector3& from, const btVector3& to, uint32_t mask, bool triggers)
            : ClosestRayResultCallback(from, to), layerMask(mask), hitTriggers(triggers) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const PhysicsBody* body = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            if (!body || !(layerMask & (1u << body->layer))) return false;
            return hitTriggers || !body->isTrigger();
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
            // A compound reports its child as part -1, triangle = child.
            child = r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart == -1 ? r.m_localShapeInfo->m_triangleIndex : -1;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
        }
        uint32_t layerMask;
        bool hitTriggers;
        int child = -1;
    };
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
    Callback cb(from, to, layerMask, hitTriggers);
    impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return std::nullopt;
    const PhysicsBody* body = BodyOf(cb.m_collisionObject);
    Collider* collider = body ? body->ColliderAt(body->colliders.size() > 1 ? cb.child : 0) : nullptr;
    if (!collider) return std::nullopt;
    return RaycastHit{FromBt(cb.m_hitPointWorld), FromBt(cb.m_hitNormalWorld.normalized()), cb.m_closestHitFraction * reach,
                      collider};
}

int PhysicsWorld::bodyCount() const { return impl_->world.getNumCollisionObjects(); }

int PhysicsWorld::awakeBodyCount() const {
    int n = 0;
    for (const PhysicsBody* body : impl_->bodies)
        if (body->kind == Kind::Dynamic && body->inWorld && body->co->isActive()) ++n;
    return n;
}

int64_t PhysicsWorld::stepCount() const { return impl_->steps; }

PhysicsCounts PhysicsWorld::counts() const {
    PhysicsCounts c;
    c.awakeBodies = awakeBodyCount();
    c.pairs = impl_->broadphase.getOverlappingPairCache()->getNumOverlappingPairs();
    for (int i = 0; i < impl_->dispatcher.getNumManifolds(); ++i)
        if (const int n = impl_->dispatcher.getManifoldByIndexInternal(i)->getNumContacts(); n > 0) {
            ++c.manifolds;
            c.contactPoints += n;
        }
    return c;
}

void PhysicsWorld::FixedStep(float dt) {
    Impl& im = *impl_;
    Impl::active = &im;
    im.Flush();
    im.SyncBeforeStep();
    im.world.stepSimulation(dt, 0, dt);
    ++im.steps;
    im.CollectEvents();
    im.SyncAfterStep();
}

void PhysicsWorld::AfterPhysics() { impl_->DeliverEvents(); }

// ---- for the components ----------------------------------------------------------

void PhysicsWorld::Enable(Rigidbody& rb) {
    rb.registered_ = true;
    impl_->MarkPending(rb);
}

void PhysicsWorld::Disable(Rigidbody& rb) {
    rb.registered_ = false;
    if (rb.pending_) {
        rb.pending_ = false;
        std::replace(impl_->pendingRigidbodies.begin(), impl_->pendingRigidbodies.end(), &rb, static_cast<Rigidbody*>(nullptr));
    }
    PhysicsBody* body = rb.body_;
    if (!body) return;
    if (btRigidBody* b = body->rigid(); b && body->kind == Kind::Dynamic) {
        rb.velocity_ = FromBt(b->getLinearVelocity());
        rb.angularVelocity_ = FromBt(b->getAngularVelocity());
    }
    // Its colliders stay: as static colliders, or on a Rigidbody further up;
    // so do the triggers riding on it.
    std::vector<Collider*> colliders = body->colliders;
    impl_->DestroyBody(body);
    for (Collider* c : colliders)
        if (c->registered_) impl_->MarkPending(*c);
    for (PhysicsBody* trigger : impl_->triggers)
        if (trigger->rigidbody == &rb) {
            trigger->rigidbody = nullptr;
            if (trigger->collider->registered_) impl_->MarkPending(*trigger->collider);
        }
}

void PhysicsWorld::PropertiesChanged(Rigidbody& rb) {
    PhysicsBody* body = rb.body_;
    if (!body) return;
    const Kind wanted = rb.isKinematic() ? Kind::Kinematic : Kind::Dynamic;
    if (body->kind != wanted) {
        if (body->kind == Kind::Dynamic) {
            rb.velocity_ = FromBt(body->rigid()->getLinearVelocity());
            rb.angularVelocity_ = FromBt(body->rigid()->getAngularVelocity());
        }
        impl_->RemoveFromWorld(*body);  // out now; built again at the next step
        impl_->MarkPending(rb);
        return;
    }
    impl_->ApplyProperties(*body);
    body->rigid()->activate(true);
}

void PhysicsWorld::Enable(Collider& c) {
    c.registered_ = true;
    impl_->MarkPending(c);
}

void PhysicsWorld::Disable(Collider& c) {
    c.registered_ = false;
    if (c.pending_) {
        c.pending_ = false;
        std::replace(impl_->pendingColliders.begin(), impl_->pendingColliders.end(), &c, static_cast<Collider*>(nullptr));
    }
    impl_->Detach(c);
}

Vector3 PhysicsWorld::Velocity(const Rigidbody& rb) const { return FromBt(rb.body_->rigid()->getLinearVelocity()); }

Vector3 PhysicsWorld::AngularVelocity(const Rigidbody& rb) const {
    return FromBt(rb.body_->rigid()->getAngularVelocity());
}

void PhysicsWorld::SetVelocity(Rigidbody& rb, Vector3 v) {
    PhysicsBody* body = rb.body_;
    if (body->kind != Kind::Dynamic) return;
    body->rigid()->setLinearVelocity(ToBt(v));
    body->rigid()->activate(true);
}

void PhysicsWorld::SetAngularVelocity(Rigidbody& rb, Vector3 w) {
    PhysicsBody* body = rb.body_;
    if (body->kind != Kind::Dynamic) return;
    body->rigid()->setAngularVelocity(ToBt(w));
    body->rigid()->activate(true);
}

Vector3 PhysicsWorld::Position(const Rigidbody& rb) const { return FromBt(rb.body_->pose.getOrigin()); }

Quaternion PhysicsWorld::Rotation(const Rigidbody& rb) const { return FromBt(rb.body_->pose.getRotation()); }

bool PhysicsWorld::IsSleeping(const Rigidbody& rb) const {
    const PhysicsBody* body = rb.body_;
    return body->inWorld && body->kind == Kind::Dynamic && !body->co->isActive();
}

void PhysicsWorld::WakeUp(Rigidbody& rb) {
    PhysicsBody* body = rb.body_;
    if (body->kind == Kind::Dynamic) body->co->activate(true);
}

void PhysicsWorld::Sleep(Rigidbody& rb) {
    PhysicsBody* body = rb.body_;
    if (body->kind != Kind::Dynamic) return;
    btRigidBody* b = body->rigid();
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->forceActivationState(ISLAND_SLEEPING);
}

}  // namespace engine
