// A reference for the board's physics: the same scene (every active
// non-trigger collider of a runtime, at its pose and size, with its material
// and its body's mass, drag and sleep speeds) in a Bullet world built the
// straightforward way, with Bullet's own defaults: its collision
// configuration and dispatcher (GJK for cylinders), the dynamic AABB tree,
// the sequential-impulse solver at 10 iterations, no contact code of ours.
// Kinematic bodies follow poses the caller records from the game's run, so
// that the pusher and the collect box sweep as they did there.
//
//   reference::World world(runtime, gravity);        // from the scene as it is now
//   for (...) { world.MoveKinematic(poses); world.Step(1.0f / 60); }
//
// Only for benchmarks: the game's physics is engine::PhysicsWorld.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Rigidbody.h"

namespace reference {

struct Pose {
    engine::Vector3 position;
    engine::Quaternion rotation;
};

class World {
public:
    World(const engine::Runtime& runtime, engine::Vector3 gravity)
        : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
        world_.setGravity(Bt(gravity));
        // The game's materials combine by their average; so do these.
        gCalculateCombinedFrictionCallback = &Average<&btCollisionObject::getFriction>;
        gCalculateCombinedRestitutionCallback = &Average<&btCollisionObject::getRestitution>;
        gContactStartedCallback = nullptr;
        gContactEndedCallback = nullptr;
        std::map<const engine::Rigidbody*, std::vector<const engine::Collider*>> moving;
        for (engine::GameObject* go : runtime.AllObjects()) {
            if (!go->activeInHierarchy()) continue;
            for (const engine::Collider* c : go->GetComponents<engine::Collider>()) {
                if (!c->isActiveAndEnabled() || c->isTrigger()) continue;
                if (const engine::Rigidbody* rb = c->attachedRigidbody())
                    moving[rb].push_back(c);
                else
                    AddStatic(*c);
            }
        }
        for (const auto& [rb, colliders] : moving) {
            if (rb->isKinematic())
                AddKinematic(*rb, colliders);
            else
                AddDynamic(*rb, *colliders.front());
        }
    }
    ~World() {
        for (auto& body : bodies_) world_.removeRigidBody(body.get());
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The kinematic bodies' objects, in the order MoveKinematic takes poses.
    const std::vector<const engine::GameObject*>& kinematicObjects() const { return kinematicObjects_; }
    // Where the kinematic bodies are to be at the end of the next step.
    void MoveKinematic(const std::vector<Pose>& poses) {
        for (size_t i = 0; i < poses.size() && i < kinematic_.size(); ++i)
            kinematicStates_[i]->m_graphicsWorldTrans = btTransform(Bt(poses[i].rotation), Bt(poses[i].position));
    }
    void Step(float dt) { world_.stepSimulation(dt, 0); }

    int awake() const {
        int n = 0;
        for (const btRigidBody* b : dynamic_) n += b->isActive();
        return n;
    }
    // Dynamic bodies whose centre is below y (fallen through the floor).
    int below(float y) const {
        int n = 0;
        for (const btRigidBody* b : dynamic_) n += b->getWorldTransform().getOrigin().y() < y;
        return n;
    }

private:
    template <btScalar (btCollisionObject::*Get)() const>
    static btScalar Average(const btCollisionObject* a, const btCollisionObject* b) {
        return ((a->*Get)() + (b->*Get)()) * btScalar(0.5);
    }
    static btVector3 Bt(engine::Vector3 v) { return {v.x, v.y, v.z}; }
    static btQuaternion Bt(engine::Quaternion q) { return {q.x, q.y, q.z, q.w}; }

    // The collider's shape at its object's world scale and its pose in the world.
    btCollisionShape* Shape(const engine::Collider& c, btTransform& pose) {
        const engine::Transform& t = c.transform();
        const engine::Vector3 s = t.lossyScale();
        const engine::Vector3 a{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
        engine::Vector3 center;
        btCollisionShape* shape = nullptr;
        if (auto* box = dynamic_cast<const engine::BoxCollider*>(&c)) {
            center = box->center();
            shape = new btBoxShape(Bt(engine::Vector3::Scale(box->size(), a) * 0.5f));
        } else if (auto* cyl = dynamic_cast<const engine::CylinderCollider*>(&c)) {
            center = cyl->center();
            const float r = cyl->radius() * std::max(a.x, a.z);
            shape = new btCylinderShape(btVector3(r, cyl->height() * 0.5f * a.y, r));
        } else {
            shape = new btEmptyShape();
        }
        shapes_.emplace_back(shape);
        pose = btTransform(Bt(t.rotation().normalized()), Bt(t.TransformPoint(center)));
        return shape;
    }

    static void Material(btRigidBody& body, const engine::Collider& c) {
        body.setFriction(c.material().friction);
        body.setRestitution(c.material().restitution);
    }

    void AddStatic(const engine::Collider& c) {
        btTransform pose;
        btCollisionShape* shape = Shape(c, pose);
        auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, shape));
        body->setWorldTransform(pose);
        Material(*body, c);
        world_.addRigidBody(body.get());
        bodies_.push_back(std::move(body));
    }

    void AddKinematic(const engine::Rigidbody& rb, const std::vector<const engine::Collider*>& colliders) {
        const engine::Transform& t = rb.transform();
        const btTransform origin(Bt(t.rotation().normalized()), Bt(t.position()));
        auto* compound = new btCompoundShape();
        shapes_.emplace_back(compound);
        for (const engine::Collider* c : colliders) {
            btTransform pose;
            btCollisionShape* child = Shape(*c, pose);
            compound->addChildShape(origin.inverse() * pose, child);
        }
        auto state = std::make_unique<btDefaultMotionState>(origin);
        auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, state.get(), compound));
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setActivationState(DISABLE_DEACTIVATION);
        Material(*body, *colliders.front());
        world_.addRigidBody(body.get());
        kinematic_.push_back(body.get());
        kinematicObjects_.push_back(&rb.gameObject());
        kinematicStates_.push_back(state.get());
        states_.push_back(std::move(state));
        bodies_.push_back(std::move(body));
    }

    void AddDynamic(const engine::Rigidbody& rb, const engine::Collider& c) {
        btTransform pose;
        btCollisionShape* shape = Shape(c, pose);
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(rb.mass(), inertia);
        auto state = std::make_unique<btDefaultMotionState>(pose);
        btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), state.get(), shape, inertia);
        info.m_linearDamping = 1 - std::exp(-rb.drag());
        info.m_angularDamping = 1 - std::exp(-rb.angularDrag());
        info.m_linearSleepingThreshold = rb.sleepLinearVelocity();
        info.m_angularSleepingThreshold = rb.sleepAngularVelocity();
        auto body = std::make_unique<btRigidBody>(info);
        Material(*body, c);
        world_.addRigidBody(body.get());
        dynamic_.push_back(body.get());
        states_.push_back(std::move(state));
        bodies_.push_back(std::move(body));
    }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btMotionState>> states_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<btRigidBody*> dynamic_;
    std::vector<btRigidBody*> kinematic_;
    std::vector<btDefaultMotionState*> kinematicStates_;
    std::vector<const engine::GameObject*> kinematicObjects_;
};

}  // namespace reference
