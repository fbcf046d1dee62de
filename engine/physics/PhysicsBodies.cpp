/*
 * Builds Bullet bodies from colliders and rigidbodies and takes them apart again. Components
 * enabled or changed wait in two pending lists until Flush, which builds rigidbodies first, each
 * gathering its solid colliders, and then triggers and static colliders, each with a body of its
 * own. A component's body_ and its body's pointers back must agree: Detach and DestroyBody undo
 * these links, and a build clears the old ones before making new ones. The inWorld flag lets
 * AddToWorld and RemoveFromWorld ignore repeated calls.
 */
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <string>

namespace engine {

using namespace detail;

PhysicsBody* PhysicsWorld::Impl::NewBody(Kind kind, GameObject& object) {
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

void PhysicsWorld::Impl::AddToWorld(PhysicsBody& body) {
    if (body.inWorld) return;
    const Kind kind = body.movedByCode ? Kind::Kinematic : body.kind;
    if (btRigidBody* rb = body.rigid())
        world.addRigidBody(rb, GroupOf(kind), MaskOf(kind));
    else
        world.addCollisionObject(body.co.get(), GroupOf(kind), MaskOf(kind));
    body.inWorld = true;
}

void PhysicsWorld::Impl::RemoveFromWorld(PhysicsBody& body) {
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

void PhysicsWorld::Impl::DestroyBody(PhysicsBody* body) {
    RemoveFromWorld(*body);
    for (Collider* c : body->colliders)
        if (c->body_ == body) c->body_ = nullptr;
    if (body->collider && body->collider->body_ == body) body->collider->body_ = nullptr;
    // A trigger's rigidbody is the one it rides on, whose body_ is a different body; the
    // comparison keeps that link intact.
    if (body->rigidbody && body->rigidbody->body_ == body) body->rigidbody->body_ = nullptr;
    std::erase_if(overlaps, [&](const auto& e) { return e.first.first == body || e.first.second == body; });
    std::erase(moved, body);
    std::erase(kinematicMoved, body);
    if (body->isTrigger()) std::erase(triggers, body);
    // The last body fills the gap, so nothing shifts: destroying index 2 of 5 moves the body at 4
    // to 2. When the body is itself the last, both lines assign it to itself.
    bodies.back()->index = body->index;
    bodies[body->index] = bodies.back();
    bodies.pop_back();
    delete body;
}

void PhysicsWorld::Impl::ApplyMaterial(PhysicsBody& body) {
    // Bullet keeps one set of these surface values per object, so the first collider's material
    // stands for a whole compound. A rigidbody without colliders keeps Bullet's defaults.
    const Collider* c = body.colliders.empty() ? body.collider : body.colliders.front();
    if (!c) return;
    const PhysicMaterial& m = c->material();
    body.co->setFriction(m.friction);
    body.co->setRollingFriction(m.rollingFriction);
    body.co->setSpinningFriction(m.rollingFriction);
    body.co->setRestitution(m.restitution);
}

// Mass, damping, gravity, sleep speeds and sweeping of a rigid body.
void PhysicsWorld::Impl::ApplyProperties(PhysicsBody& body) {
    Rigidbody& r = *body.rigidbody;
    btRigidBody* rb = body.rigid();
    if (body.kind == Kind::Dynamic) {
        btVector3 inertia(0, 0, 0);
        // An empty shape has no extent to take inertia from, so each axis gets the mass itself:
        // mass 2 gives (2, 2, 2).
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
            // Zero gravity alone would not last: Bullet's dynamics world gives its own gravity to
            // a dynamic body being added unless this flag is set, and BuildRigidbody adds the body
            // after this.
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
        // Half extents of (1, 0.1, 1) give a threshold of 0.05 and a swept sphere of radius 0.08.
        // A threshold of 0 turns sweeping off, as for a body without colliders, whose `smallest`
        // stays at BT_LARGE_FLOAT.
        rb->setCcdMotionThreshold(sweep ? smallest * btScalar(0.5) : 0);
        rb->setCcdSweptSphereRadius(sweep ? smallest * btScalar(0.8) : 0);
    }
}

void PhysicsWorld::Impl::BuildRigidbody(Rigidbody& r) {
    // DestroyBody also clears body_ in the old body's colliders, so the Detach below acts only on
    // colliders held by some other body.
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
        // An empty shape in its place keeps shapes and body->colliders parallel, which the test
        // for `direct` relies on.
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
            // A compound stores bare pointers to its children; body->parts keeps them alive.
            compound->addChildShape(local, shape.get());
            body->parts.push_back(shape);
        }
        body->shape.reset(compound);
    }
    const bool kinematic = body->kind == Kind::Kinematic;
    // The body is passed as its own motion state, which Bullet asks for the starting transform.
    // Inertia is left at zero here and set for dynamic bodies by ApplyProperties.
    btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0 : r.mass(), body, body->shape.get());
    auto rb = std::make_unique<btRigidBody>(info);
    rb->setUserPointer(body);
    if (kinematic) {
        // A mass of 0 makes Bullet flag the body static, so that flag is cleared as the kinematic
        // one is set.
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

void PhysicsWorld::Impl::BuildCollider(Collider& c) {
    Rigidbody* r = c.attachedRigidbody();
    const bool rides = r && r->registered_;
    if (!c.isTrigger() && rides) {
        // The rigidbody may have taken this collider in already, earlier in the same Flush; it is
        // built again only if not.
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
        // The carrier's pose times this offset gives the trigger's pose. If the carrier has no
        // body yet, BuildRigidbody queues the trigger again once it has one.
        if (rides && r->body_) body->offset = r->body_->pose.inverse() * body->pose;
        auto co = std::make_unique<btCollisionObject>();
        co->setCollisionShape(body->shape.get());
        co->setWorldTransform(body->pose);
        co->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        co->setUserPointer(body);
        body->co = std::move(co);
        AddToWorld(*body);
        // The dispatcher tests a pair when either object is awake, so a sleeping trigger does not
        // by itself keep pairs with resting bodies in the tests.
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
void PhysicsWorld::Impl::Detach(Collider& c) {
    PhysicsBody* body = c.body_;
    if (!body) return;
    c.body_ = nullptr;
    if (body->collider == &c) {
        DestroyBody(body);
        return;
    }
    std::erase(body->colliders, &c);
    // The body's shape still contains the collider, so it must not go on colliding until it is
    // rebuilt.
    RemoveFromWorld(*body);
    if (body->rigidbody && body->rigidbody->registered_) MarkPending(*body->rigidbody);
}

void PhysicsWorld::Impl::MarkPending(Rigidbody& r) {
    // The flag keeps a component in its list once, however often it changes before Flush.
    if (r.pending_) return;
    r.pending_ = true;
    pendingRigidbodies.push_back(&r);
}

void PhysicsWorld::Impl::MarkPending(Collider& c) {
    if (c.pending_) return;
    c.pending_ = true;
    pendingColliders.push_back(&c);
}

// Builds what was enabled or changed since the last step.
void PhysicsWorld::Impl::Flush() {
    // Bullet takes group and mask when an object is added, so new filters need each body taken out
    // and put back.
    if (refilter) {
        refilter = false;
        for (PhysicsBody* b : bodies)
            if (b->inWorld) {
                RemoveFromWorld(*b);
                AddToWorld(*b);
            }
    }
    // Building can queue more work: Detach queues the rigidbody that lost a collider,
    // BuildRigidbody the triggers riding on it. Hence the loop until both lists are empty, and the
    // swaps, which let new entries go into fresh lists while the old ones are walked.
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

}  // namespace engine
