/*
 * Enters colliders into the physics world when enabled and takes them out when disabled or
 * destroyed. Changes to a registered collider take it out and enter it again.
 */
#include "engine/physics/Collider.h"

#include "engine/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
    // Find may return null, so a collider can outlive the world; Get is used only where one is
    // needed.
    if (registered_)
        if (PhysicsWorld* world = PhysicsWorld::Find()) world->Disable(*this);
}

void Collider::SetTrigger(bool trigger) {
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    ShapeChanged();
}

void Collider::SetMaterial(const PhysicMaterial& material) {
    material_ = material;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

void Collider::OnEnable() { PhysicsWorld::Get().Enable(*this); }

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->Disable(*this);
}

void Collider::ShapeChanged() {
    if (!registered_) return;  // read when it is enabled
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Disable(*this);
    world.Enable(*this);
}

}  // namespace engine
