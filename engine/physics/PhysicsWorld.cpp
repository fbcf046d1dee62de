/*
 * The public face of the physics system, which owns the Bullet world through its Impl and drives
 * it once per fixed step. Components register by Enable and Disable, which mostly mark them as
 * pending; bodies are built when the pending lists are flushed, at the next step or raycast. A
 * step flushes, takes over transforms changed by code, runs Bullet, collects events and writes
 * poses back. Event handlers run afterwards, from AfterPhysics. Bullet keeps its contact callbacks
 * and sleep time in globals, so one world at a time is the active one.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <string>

#include "engine/Debug.h"
#include "engine/Jobs.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace detail;

namespace {

// Pools for the contact manifolds and pair algorithms of a heap of a
// thousand coins, so that they lie together in memory.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    // These are numbers of entries, not bytes, and are reserved when the configuration is built.
    info.m_defaultMaxPersistentManifoldPoolSize = 8192;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 16384;
    return info;
}

}  // namespace

PhysicsWorld::Impl::Impl(PhysicsWorld& owner)
    : self(owner),
      config(PoolSizes()),
      dispatcher(&config),
      world(&dispatcher, &broadphase, &solver, &config),
      filter(owner.ignoreLayers_) {
    // The steps from here on only work on a finished world: the dispatcher is given the world's
    // object array and the pair cache a pointer to the filter, so both must live as long as the
    // world does.
    dispatcher.SetObjects(&world.getCollisionObjectArray());
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Bullet then skips the bounding boxes of inactive objects, so code that moves a sleeping body
    // must call updateSingleAabb itself.
    world.setForceUpdateAllAabbs(false);
    world.getDispatchInfo().m_useContinuous = true;
    btContactSolverInfo& info = world.getSolverInfo();
    // Two friction directions and friction anchors keep a resting heap
    // from creeping down a slope.
    info.m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
    // All awake islands to the solver at once: they share no body, so one
    // solve gives each what its own would, with its setup made once a step.
    info.m_minimumSolverBatchSize = std::numeric_limits<int>::max();
}

// ---- PhysicsWorld ------------------------------------------------------------

PhysicsWorld::PhysicsWorld(PhysicsSettings settings) : impl_(std::make_unique<Impl>(*this)) {
    // This world is not yet registered while it is being constructed, so whatever Find returns is
    // an earlier one. That is logged, and construction goes on.
    if (Find())
        Debug::LogError("PhysicsWorld: the runtime has one already; add yours before the first Rigidbody or Collider");
    // Refused settings fall back to the defaults, so the solver is always set up.
    if (!SetSettings(settings)) SetSettings({});
    Impl::active = impl_.get();
    gContactStartedCallback = &Impl::OnContactStarted;
    gContactEndedCallback = &Impl::OnContactEnded;
    // These replace Bullet's own rules, which multiply the two bodies' friction and restitution.
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    gCalculateCombinedRollingFrictionCallback = &AverageRolling;
    gCalculateCombinedSpinningFrictionCallback = &AverageSpinning;
}

PhysicsWorld::~PhysicsWorld() {
    // If another world has become active since, the callbacks are its own and must stay.
    if (Impl::active == impl_.get()) {
        Impl::active = nullptr;
        gContactStartedCallback = nullptr;
        gContactEndedCallback = nullptr;
    }
    // Components that outlive the world (they should not) find no body.
    while (!impl_->bodies.empty()) impl_->DestroyBody(impl_->bodies.back());
    // The pending lists can hold null, left by Disable. Clearing the flags keeps components from
    // pointing at a registration that is gone.
    for (Rigidbody* r : impl_->pendingRigidbodies)
        if (r) r->pending_ = r->registered_ = false;
    for (Collider* c : impl_->pendingColliders)
        if (c) c->pending_ = c->registered_ = false;
}

PhysicsWorld& PhysicsWorld::Get() {
    Runtime& runtime = Runtime::Current();
    // The first use creates the world with default settings; Find is the way to ask without
    // creating one.
    if (PhysicsWorld* world = runtime.GetSystem<PhysicsWorld>()) return *world;
    return *runtime.AddSystem(std::make_unique<PhysicsWorld>());
}

PhysicsWorld* PhysicsWorld::Find() { return Runtime::HasCurrent() ? Runtime::Current().GetSystem<PhysicsWorld>() : nullptr; }

bool PhysicsWorld::SetSettings(const PhysicsSettings& s) {
    const bool finiteGravity = std::isfinite(s.gravity.x) && std::isfinite(s.gravity.y) && std::isfinite(s.gravity.z);
    // The sleep values are tested as !(x >= 0) because NaN fails every comparison and would slip
    // through x < 0. All checks come before the first assignment, so a refused call changes
    // nothing.
    if (s.solverIterations < 1 || !finiteGravity || !(s.sleepTime >= 0) || !(s.sleepLinearVelocity >= 0) ||
        !(s.sleepAngularVelocity >= 0)) {
        Debug::LogError("PhysicsWorld.SetSettings: solver iterations must be 1 or more, gravity finite and sleep values 0 or more");
        return false;
    }
    settings_ = s;
    btContactSolverInfo& info = impl_->world.getSolverInfo();
    info.m_numIterations = s.solverIterations;
    info.m_splitImpulse = s.splitImpulse;
    // A Bullet global: it holds for every world in the process.
    gDeactivationTime = s.sleepTime;
    SetGravity(s.gravity);
    return true;
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
    settings_.gravity = gravity;
    impl_->world.setGravity(ToBt(gravity));
    // Bullet passes new gravity only to bodies that are awake. This loop also reaches the sleeping
    // ones and wakes them, or a resting heap would hang on under the old gravity.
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
    // Both rows are written so that the table stays symmetric: for layers 2 and 5, row 2 gets bit
    // 5 and row 5 gets bit 2.
    const uint32_t a = 1u << layerA, b = 1u << layerB;
    if (ignore) {
        ignoreLayers_[layerA] |= b;
        ignoreLayers_[layerB] |= a;
    } else {
        ignoreLayers_[layerA] &= ~b;
        ignoreLayers_[layerB] &= ~a;
    }
    // Pairs that already overlap were filtered by the old table and would not be asked again by
    // themselves.
    impl_->refilter = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    // The range check also guards the array index and the shift; a bad layer is simply not
    // ignored.
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return false;
    return (ignoreLayers_[layerA] >> layerB) & 1u;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                                                bool hitTriggers) {
    const Vector3 dir = direction.normalized();
    // Written as a negation so that a NaN distance is refused too.
    if (dir.sqrMagnitude() == 0 || !(maxDistance > 0)) return std::nullopt;
    constexpr float kFar = 1e5f;  // beyond any board
    // An infinite distance is allowed and capped here, which keeps the end point finite.
    const float reach = std::min(maxDistance, kFar);
    // Pending bodies must exist before moved ones can be placed, so the order of these two calls
    // matters.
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
        // Bullet reports a hit only when it is nearer than the last, so the child stored last
        // belongs to the hit that is returned. It is copied out because the shape info does not
        // outlive this call.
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
    // A body with a single collider needs no child number, so 0 is used.
    Collider* collider = body ? body->ColliderAt(body->colliders.size() > 1 ? cb.child : 0) : nullptr;
    if (!collider) return std::nullopt;
    // The direction has unit length, so the fraction turns straight into a distance: 0.25 of a
    // reach of 20 is 5.
    return RaycastHit{FromBt(cb.m_hitPointWorld), FromBt(cb.m_hitNormalWorld.normalized()), cb.m_closestHitFraction * reach,
                      collider};
}

// Counts what is in the Bullet world now, whatever its kind; a component still pending for its
// first body is not included.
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
    // Pairs are overlapping bounding boxes, while manifolds below count only with at least one
    // point, so two near bodies that do not touch add to the first number alone.
    c.pairs = impl_->broadphase.getOverlappingPairCache()->getNumOverlappingPairs();
    for (int i = 0; i < impl_->dispatcher.getNumManifolds(); ++i)
        if (const int n = impl_->dispatcher.getManifoldByIndexInternal(i)->getNumContacts(); n > 0) {
            ++c.manifolds;
            c.contactPoints += n;
        }
    return c;
}

void PhysicsWorld::FixedStep(float dt) {
    const auto start = std::chrono::steady_clock::now();
    Impl& im = *impl_;
    // The static contact callbacks must reach the world that is stepping.
    Impl::active = &im;
    // A step with enough pairs to share out: the threads wake while the
    // step's first, serial, stages run.
    if (im.broadphase.getOverlappingPairCache()->getNumOverlappingPairs() >= 2 * detail::Dispatcher::kPairsPerPart)
        Jobs::Wake();
    // New bodies are built first so that the sync sees them, and the sync comes before Bullet so
    // that teleports, targets and forces count in this step.
    im.Flush();
    im.SyncBeforeStep();
    // With 0 substeps Bullet takes one step of exactly dt, without saving up time or
    // interpolating.
    im.world.stepSimulation(dt, 0, dt);
    ++im.steps;
    // The collision notes point to manifolds, so they are read before anything can remove a body.
    im.CollectEvents();
    im.SyncAfterStep();
    stepMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Handlers run outside the step and may destroy objects or move bodies.
void PhysicsWorld::AfterPhysics() { impl_->DeliverEvents(); }

// ---- for the components ----------------------------------------------------------

void PhysicsWorld::Enable(Rigidbody& rb) {
    // Only noted here; the body is built at the next flush.
    rb.registered_ = true;
    impl_->MarkPending(rb);
}

void PhysicsWorld::Disable(Rigidbody& rb) {
    rb.registered_ = false;
    if (rb.pending_) {
        rb.pending_ = false;
        // The entry is set to null, not erased, so the other entries keep their places; whoever
        // walks the list must skip null.
        std::replace(impl_->pendingRigidbodies.begin(), impl_->pendingRigidbodies.end(), &rb, static_cast<Rigidbody*>(nullptr));
    }
    PhysicsBody* body = rb.body_;
    if (!body) return;
    // The speeds are saved in the component because the Bullet body that holds them is about to
    // go.
    if (btRigidBody* b = body->rigid(); b && body->kind == Kind::Dynamic) {
        rb.velocity_ = FromBt(b->getLinearVelocity());
        rb.angularVelocity_ = FromBt(b->getAngularVelocity());
    }
    // Its colliders stay: as static colliders, or on a Rigidbody further up;
    // so do the triggers riding on it.
    std::vector<Collider*> colliders = body->colliders;
    // The collider list was copied above because this call destroys the body that owns it.
    impl_->DestroyBody(body);
    for (Collider* c : colliders)
        if (c->registered_) impl_->MarkPending(*c);
    for (PhysicsBody* trigger : impl_->triggers)
        if (trigger->rigidbody == &rb) {
            // The trigger must let go of the Rigidbody before it is marked, since syncing a
            // trigger follows this pointer to find its carrier.
            trigger->rigidbody = nullptr;
            if (trigger->collider->registered_) impl_->MarkPending(*trigger->collider);
        }
}

void PhysicsWorld::PropertiesChanged(Rigidbody& rb) {
    PhysicsBody* body = rb.body_;
    if (!body) return;
    const Kind wanted = rb.isKinematic() ? Kind::Kinematic : Kind::Dynamic;
    // A change between dynamic and kinematic needs a new body. Leaving dynamic saves the speeds
    // first, as in Disable; other changes are applied in place below.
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
    // A sleeping body would not act on its new properties until something touched it.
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
    // Unlike Enable, this takes effect at once, so that no body is left pointing to a disabled
    // collider.
    impl_->Detach(c);
}

// The getters and setters from here on read body_ without a test, so callers must make sure that
// the body exists.
Vector3 PhysicsWorld::Velocity(const Rigidbody& rb) const { return FromBt(rb.body_->rigid()->getLinearVelocity()); }

Vector3 PhysicsWorld::AngularVelocity(const Rigidbody& rb) const {
    return FromBt(rb.body_->rigid()->getAngularVelocity());
}

void PhysicsWorld::SetVelocity(Rigidbody& rb, Vector3 v) {
    PhysicsBody* body = rb.body_;
    // Velocities set on a kinematic body are ignored; it moves by its targets or its transform.
    if (body->kind != Kind::Dynamic) return;
    body->rigid()->setLinearVelocity(ToBt(v));
    // A sleeping body is not moved by Bullet, so without this the new velocity would have no
    // effect.
    body->rigid()->activate(true);
}

void PhysicsWorld::SetAngularVelocity(Rigidbody& rb, Vector3 w) {
    PhysicsBody* body = rb.body_;
    if (body->kind != Kind::Dynamic) return;
    body->rigid()->setAngularVelocity(ToBt(w));
    body->rigid()->activate(true);
}

// This is the pose stored with the body, so a transform changed by code shows up here only after
// the next sync.
Vector3 PhysicsWorld::Position(const Rigidbody& rb) const { return FromBt(rb.body_->pose.getOrigin()); }

Quaternion PhysicsWorld::Rotation(const Rigidbody& rb) const { return FromBt(rb.body_->pose.getRotation()); }

bool PhysicsWorld::IsSleeping(const Rigidbody& rb) const {
    const PhysicsBody* body = rb.body_;
    // Kinematic bodies are also put to sleep inside Bullet when they stand still, but they do not
    // count as sleeping here.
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
    // Speeds are cleared first so that the body starts from rest when it is woken.
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    // The forced form is needed because the plain setter leaves a body alone whose deactivation is
    // disabled.
    b->forceActivationState(ISLAND_SLEEPING);
}

}  // namespace engine

