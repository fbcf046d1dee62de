/*
 * Holds a body's settings, velocities, pending force and target pose, and passes them on to the
 * physics world. Numeric setters log a bad value and keep the old one; after a change the world is
 * told only while the component is registered with it. Velocity and sleep calls act on the world's
 * body once body_ is set and on the held fields before that, so a component can be set up before
 * its body is built. Forces and target poses wait in fields for the next step.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Logs and returns false for a value that is negative or not a number.
bool CheckNonNegative(const char* what, float value) {
    if (std::isfinite(value) && value >= 0) return true;
    Debug::LogError(std::string("Rigidbody.") + what + ": must be a number of 0 or more, got " + std::to_string(value));
    return false;
}
}  // namespace

// Find rather than Get, so that destroying a component cannot create a world during shutdown.
Rigidbody::~Rigidbody() {
    if (registered_)
        if (PhysicsWorld* world = PhysicsWorld::Find()) world->Disable(*this);
}

void Rigidbody::SetMass(float mass) {
    // Zero is refused too, because AddForce divides an impulse by the mass.
    if (!(std::isfinite(mass) && mass > 0)) {
        Debug::LogError("Rigidbody.SetMass: mass must be above 0, got " + std::to_string(mass));
        return;
    }
    mass_ = mass;
    PropertiesChanged();
}

void Rigidbody::SetDrag(float drag) {
    if (!CheckNonNegative("SetDrag", drag)) return;
    drag_ = drag;
    PropertiesChanged();
}

void Rigidbody::SetAngularDrag(float drag) {
    if (!CheckNonNegative("SetAngularDrag", drag)) return;
    angularDrag_ = drag;
    PropertiesChanged();
}

void Rigidbody::SetUseGravity(bool use) {
    if (useGravity_ == use) return;
    useGravity_ = use;
    PropertiesChanged();
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    PropertiesChanged();
}

void Rigidbody::SetContinuousCollision(bool on) {
    if (continuous_ == on) return;
    continuous_ = on;
    PropertiesChanged();
}

void Rigidbody::SetSleepThresholds(float linear, float angular) {
    if (!CheckNonNegative("SetSleepThresholds", linear) || !CheckNonNegative("SetSleepThresholds", angular)) return;
    sleepLinear_ = linear;
    sleepAngular_ = angular;
    PropertiesChanged();
}

// Before registration the new value just stays in its field.
void Rigidbody::PropertiesChanged() {
    if (registered_) PhysicsWorld::Get().PropertiesChanged(*this);
}

// Once there is a body its velocity is the one that counts; velocity_ holds only what code last
// set.
Vector3 Rigidbody::velocity() const { return body_ ? PhysicsWorld::Get().Velocity(*this) : velocity_; }

void Rigidbody::SetVelocity(Vector3 v) {
    if (!Finite(v)) {
        Debug::LogError("Rigidbody.SetVelocity: not a finite vector");
        return;
    }
    velocity_ = v;
    if (body_) PhysicsWorld::Get().SetVelocity(*this, v);
}

Vector3 Rigidbody::angularVelocity() const {
    return body_ ? PhysicsWorld::Get().AngularVelocity(*this) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    if (!Finite(w)) {
        Debug::LogError("Rigidbody.SetAngularVelocity: not a finite vector");
        return;
    }
    angularVelocity_ = w;
    if (body_) PhysicsWorld::Get().SetAngularVelocity(*this, w);
}

// Force and Acceleration add up in force_ until the next step, while the other two change the
// velocity at once. With mass 2, an Acceleration of 3 adds 6 to force_, and an Impulse of 10 adds
// 5 units/s.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (!Finite(force)) {
        Debug::LogError("Rigidbody.AddForce: not a finite vector");
        return;
    }
    if (kinematic_) return;  // code moves a kinematic body, forces do not
    switch (mode) {
        case ForceMode::Force: force_ += force; break;
        case ForceMode::Acceleration: force_ += force * mass_; break;
        case ForceMode::Impulse: SetVelocity(velocity() + force / mass_); break;
        case ForceMode::VelocityChange: SetVelocity(velocity() + force); break;
    }
    // A push cancels an earlier Sleep, even when the body is not built yet.
    sleepRequested_ = false;
    if (body_) WakeUp();
}

// A target set by MovePosition wins over the current pose, so code reads back what it just asked
// for.
Vector3 Rigidbody::position() const {
    if (hasTargetPosition_) return targetPosition_;
    return body_ ? PhysicsWorld::Get().Position(*this) : transform().position();
}

Quaternion Rigidbody::rotation() const {
    if (hasTargetRotation_) return targetRotation_;
    return body_ ? PhysicsWorld::Get().Rotation(*this) : transform().rotation();
}

// Calls do not add up: the last target before the step replaces earlier ones. Rotation has its own
// flag, so either can be set alone.
void Rigidbody::MovePosition(Vector3 position) {
    if (!Finite(position)) {
        Debug::LogError("Rigidbody.MovePosition: not a finite vector");
        return;
    }
    hasTargetPosition_ = true;
    targetPosition_ = position;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    hasTargetRotation_ = true;
    targetRotation_ = rotation.normalized();
}

bool Rigidbody::IsSleeping() const { return body_ ? PhysicsWorld::Get().IsSleeping(*this) : sleepRequested_; }

void Rigidbody::WakeUp() {
    sleepRequested_ = false;
    if (body_) PhysicsWorld::Get().WakeUp(*this);
}

// Without a body, the request is remembered until WakeUp or AddForce clears it.
void Rigidbody::Sleep() {
    velocity_ = angularVelocity_ = force_ = {};
    if (body_)
        PhysicsWorld::Get().Sleep(*this);
    else
        sleepRequested_ = true;
}

void Rigidbody::Awake() {
    const PhysicsSettings& settings = PhysicsWorld::Get().settings();
    // Below 0 means never set: SetSleepThresholds refuses negatives, so speeds chosen before Awake
    // are kept, 0 included.
    if (sleepLinear_ < 0) sleepLinear_ = settings.sleepLinearVelocity;
    if (sleepAngular_ < 0) sleepAngular_ = settings.sleepAngularVelocity;
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().Enable(*this); }

void Rigidbody::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->Disable(*this);
}

}  // namespace engine
