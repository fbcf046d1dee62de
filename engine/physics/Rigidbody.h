// A body the physics world moves: with its colliders (on its object and on
// descendants without a Rigidbody of their own) it falls, slides, stacks and
// is pushed. A kinematic body is moved by code instead, through MovePosition
// and MoveRotation, and pushes what it touches as it goes.
//
//   auto* rb = coin->AddComponent<engine::Rigidbody>();
//   rb->SetMass(1.0f);
//   rb->AddForce({0, 0, 40});                      // for the next physics step
//   rb->AddForce({0, 2, 0}, engine::ForceMode::Impulse);
//
//   auto* bar = pusher->AddComponent<engine::Rigidbody>();
//   bar->SetKinematic(true);
//   bar->MovePosition(target);                    // every frame, from Update
//
// After each physics step the world writes a dynamic body's pose to its
// transform; setting the transform from code teleports the body. A body at
// rest falls asleep and costs nothing until something wakes it.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class PhysicsWorld;
namespace detail {
struct PhysicsBody;
}

enum class ForceMode {
    Force,           // mass·units/s², over the next physics step
    Acceleration,    // units/s², over the next physics step, whatever the mass
    Impulse,         // mass·units/s, at once
    VelocityChange,  // units/s, at once, whatever the mass
};

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass() const { return mass_; }  // kg, above 0
    void SetMass(float mass);
    float drag() const { return drag_; }  // 1/s: velocity decays as e^(-drag·t)
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }  // 1/s, for angular velocity
    void SetAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);
    // Sweeps fast motion so that the body cannot pass through thin colliders.
    bool continuousCollision() const { return continuous_; }
    void SetContinuousCollision(bool on);

    Vector3 velocity() const;  // units/s
    void SetVelocity(Vector3 v);
    Vector3 angularVelocity() const;  // rad/s, world axes
    void SetAngularVelocity(Vector3 w);
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    // Where the body is: its pose in the physics world (for a kinematic
    // body, where the next step takes it).
    Vector3 position() const;
    Quaternion rotation() const;
    // Kinematic: the pose to reach in the next step, moving (and pushing)
    // through everything in between. Dynamic: a teleport at the next step.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();
    // Below both speeds for the world's sleep time, a body falls asleep.
    float sleepLinearVelocity() const { return sleepLinear_; }    // units/s
    float sleepAngularVelocity() const { return sleepAngular_; }  // rad/s
    void SetSleepThresholds(float linear, float angular);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void PropertiesChanged();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    bool continuous_ = true;
    float sleepLinear_ = -1;   // below 0 until Awake takes the world's defaults
    float sleepAngular_ = -1;
    Vector3 velocity_;         // held while there is no body
    Vector3 angularVelocity_;
    Vector3 force_;            // applied in the next step, then cleared (N)
    Vector3 torque_;           // N·units
    bool hasTargetPosition_ = false;
    bool hasTargetRotation_ = false;
    Vector3 targetPosition_;
    Quaternion targetRotation_;
    bool sleepRequested_ = false;  // start asleep when the body is built
    bool registered_ = false;       // enabled in the world (built or waiting)
    bool pending_ = false;          // waiting to be built at the next step
    detail::PhysicsBody* body_ = nullptr;  // once built
};

}  // namespace engine
