/*
 * Trigger and collision handling runs in three stages. Bullet's contact callbacks only take raw
 * notes during the step, CollectEvents turns those notes into events on colliders once the step is
 * done, and DeliverEvents calls the components later. Handlers therefore never run inside Bullet's
 * own loops. The notes hold bare manifold pointers, so they must be collected before a body is
 * removed, while the events hold references that can be checked again. Trigger contacts are
 * counted for each pair of bodies, so that several manifolds between two bodies still give one
 * enter and one exit.
 */
#include "engine/physics/PhysicsWorldImpl.h"

#include "engine/physics/Collision.h"

namespace engine {

using namespace detail;

// The compound child a contact point is on (a compound marks its child
// as part -1), or -1.
int PhysicsWorld::Impl::ChildIndex(const btManifoldPoint& p, bool body0) {
    // With part -1 and index 2 the result is 2; a hit on a triangle mesh has part 0 and gives -1.
    return body0 ? (p.m_partId0 == -1 ? p.m_index0 : -1) : (p.m_partId1 == -1 ? p.m_index1 : -1);
}

int PhysicsWorld::Impl::ChildIndex(const btPersistentManifold* m, bool body0) {
    return m->getNumContacts() == 0 ? -1 : ChildIndex(m->getContactPoint(0), body0);
}

void PhysicsWorld::Impl::ContactStarted(const btPersistentManifold* m) {
    PhysicsBody* a = BodyOf(m->getBody0());
    PhysicsBody* b = BodyOf(m->getBody1());
    if (!a || !b) return;
    if (a->isTrigger() || b->isTrigger()) {
        const bool aIsTrigger = a->isTrigger();
        PhysicsBody* trigger = aIsTrigger ? a : b;
        PhysicsBody* other = aIsTrigger ? b : a;
        // The count goes up with each manifold of the pair, and only the step from 0 to 1 notes an
        // enter. The child is wanted for the side that is not the trigger, hence the negation.
        if (++overlaps[{trigger, other}] == 1) rawTriggers.push_back({trigger, other, ChildIndex(m, !aIsTrigger), true});
        return;
    }
    const btRigidBody* ra = btRigidBody::upcast(m->getBody0());
    const btRigidBody* rb = btRigidBody::upcast(m->getBody1());
    // Read here because the solver has not yet changed the velocities; after the step they would
    // show the bounce, not the impact. An object that is no rigid body counts as still.
    btVector3 va = ra ? ra->getLinearVelocity() : btVector3(0, 0, 0);
    btVector3 vb = rb ? rb->getLinearVelocity() : btVector3(0, 0, 0);
    rawCollisions.push_back({m, FromBt(va - vb)});
}

void PhysicsWorld::Impl::ContactEnded(const btPersistentManifold* m) {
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
    // Going from 2 to 1 leaves the pair overlapping; only 1 to 0 erases it and notes an exit.
    if (--it->second > 0) return;
    overlaps.erase(it);
    // While a body is being removed the count is dropped without an exit event.
    if (!removing) rawTriggers.push_back({trigger, other, -1, false});
}

// Turns this step's contact notes into events with weak references, while
// the manifolds they point to still exist.
void PhysicsWorld::Impl::CollectEvents() {
    for (const RawTrigger& t : rawTriggers) {
        Collider* other = t.other->ColliderAt(t.otherChild);
        if (t.trigger->collider && other) triggerEvents.push_back({t.trigger->collider, other, t.enter});
    }
    rawTriggers.clear();
    for (const RawCollision& c : rawCollisions) {
        const btPersistentManifold* m = c.manifold;
        // Without a contact point there is no position or normal to report.
        if (m->getNumContacts() == 0) continue;
        PhysicsBody* a = BodyOf(m->getBody0());
        PhysicsBody* b = BodyOf(m->getBody1());
        const btManifoldPoint& p = m->getContactPoint(0);
        Collider* ca = a->ColliderAt(ChildIndex(p, true));
        Collider* cb = b->ColliderAt(ChildIndex(p, false));
        if (!ca || !cb) continue;
        // Midway between the two surfaces: heights 0 and -0.02 give -0.01.
        Vector3 point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * btScalar(0.5));
        collisionEvents.push_back({ca, cb, point, FromBt(p.m_normalWorldOnB), c.relativeVelocity});
    }
    rawCollisions.clear();
}

// Every live component of the collider's object and, when another, of its
// rigid body's object.
void PhysicsWorld::Impl::GatherReceivers(Collider& c) {
    receivers.clear();
    auto add = [&](GameObject& go) {
        if (!go.activeInHierarchy()) return;
        for (const auto& comp : go.components()) receivers.emplace_back(comp.get());
    };
    add(c.gameObject());
    // The same object is not added twice, or its components would get each event twice.
    if (Rigidbody* r = c.attachedRigidbody(); r && &r->gameObject() != &c.gameObject()) add(r->gameObject());
}

template <class Fn>
void PhysicsWorld::Impl::DeliverTo(Collider& c, Fn&& fn) {
    // A handler may destroy components further down the list, so each reference is resolved and
    // tested just before its call.
    GatherReceivers(c);
    for (const Ref<Component>& ref : receivers)
        if (Component* comp = ref.get(); comp && comp->isActiveAndEnabled()) fn(*comp);
    receivers.clear();
}

bool PhysicsWorld::Impl::Live(const Ref<Collider>& c) { return c && c->gameObject().activeInHierarchy(); }

void PhysicsWorld::Impl::DeliverEvents() {
    std::vector<TriggerEvent> triggers;
    // Swapped out first, so that events added while handlers run wait for the next delivery and do
    // not grow the vector being walked.
    triggers.swap(triggerEvents);
    for (TriggerEvent& e : triggers) {
        if (!Live(e.trigger) || !Live(e.other)) continue;
        DeliverTo(*e.trigger, [&](Component& comp) {
            if (!e.other) return;
            e.enter ? comp.OnTriggerEnter(*e.other) : comp.OnTriggerExit(*e.other);
        });
        // The first round of handlers may have destroyed or deactivated either object.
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
            // The normal points from b to a, and the stored velocity is a's minus b's. Each side
            // is told the other's velocity relative to itself: if a falls at -3 onto a still b, a
            // gets +3 and b gets -3.
            comp.OnCollisionEnter({&e.b->gameObject(), e.b.get(), e.point, e.normal, -e.relativeVelocity});
        });
        if (!Live(e.a) || !Live(e.b)) continue;
        DeliverTo(*e.b, [&](Component& comp) {
            if (!e.a) return;
            comp.OnCollisionEnter({&e.a->gameObject(), e.a.get(), e.point, -e.normal, e.relativeVelocity});
        });
    }
}

void PhysicsWorld::Impl::OnContactStarted(btPersistentManifold* const& m) {
    // Bullet's callbacks are plain global functions, so the world is found through this pointer,
    // which is null once the active world is gone.
    if (active) active->ContactStarted(m);
}

void PhysicsWorld::Impl::OnContactEnded(btPersistentManifold* const& m) {
    if (active) active->ContactEnded(m);
}

}  // namespace engine
