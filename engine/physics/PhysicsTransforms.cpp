#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>

namespace engine {

using namespace detail;

// A body whose object is now at a different world scale is made again.
bool PhysicsWorld::Impl::ScaleChanged(PhysicsBody& body) {
    Vector3 s = body.object->transform().lossyScale();
    if ((s - body.scale).sqrMagnitude() < 1e-10f) return false;
    if (body.rigidbody && body.kind != Kind::Trigger)
        MarkPending(*body.rigidbody);
    else if (body.collider)
        MarkPending(*body.collider);
    return true;
}

btTransform PhysicsWorld::Impl::ColliderPose(const PhysicsBody& body) const {
    const Transform& t = body.object->transform();
    Vector3 center = body.collider ? body.collider->shape().center : Vector3{};
    return btTransform(ToBt(t.rotation().normalized()), ToBt(t.TransformPoint(center)));
}

// Before a step: teleports, kinematic moves, forces.
void PhysicsWorld::Impl::SyncBeforeStep() {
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

void PhysicsWorld::Impl::SyncDynamic(PhysicsBody& body, bool codeMoved) {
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

void PhysicsWorld::Impl::SyncKinematic(PhysicsBody& body, bool codeMoved) {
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
void PhysicsWorld::Impl::SleepWhenStill(PhysicsBody& body, bool moving) {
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
void PhysicsWorld::Impl::MoveStatic(PhysicsBody& body) {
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

void PhysicsWorld::Impl::SyncTrigger(PhysicsBody& body, bool codeMoved) {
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

void PhysicsWorld::Impl::WriteTransform(PhysicsBody& body) {
    Transform& t = body.object->transform();
    poseWriter.Write(t, FromBt(body.pose.getOrigin()), FromBt(body.pose.getRotation()));
    body.syncedVersion = t.worldVersion();
}

// After a step: dynamic bodies Bullet moved and kinematic bodies write
// their poses to their transforms.
void PhysicsWorld::Impl::SyncAfterStep() {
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
void PhysicsWorld::Impl::PlaceMovedForQuery() {
    for (PhysicsBody* body : bodies) {
        if (!body->inWorld || body->object->transform().worldVersion() == body->syncedVersion) continue;
        btTransform pose = body->kind == Kind::Dynamic || body->kind == Kind::Kinematic
                               ? PoseOf(body->object->transform())
                               : ColliderPose(*body);
        body->co->setWorldTransform(pose);
        world.updateSingleAabb(body->co.get());
    }
}

}  // namespace engine
