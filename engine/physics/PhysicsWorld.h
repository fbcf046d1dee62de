// The physics of a run: rigid bodies and colliders simulated in fixed steps
// of 1/60 s, trigger and collision callbacks delivered after the step, and
// ray casts. The first Rigidbody or Collider makes the world; a test or the
// game may add it first to choose its settings.
//
//   runtime.AddSystem(std::make_unique<engine::PhysicsWorld>(settings));
//   auto& physics = engine::PhysicsWorld::Get();
//   if (auto hit = physics.Raycast(origin, direction, 100, 1u << kTapLayer))
//       Tap(hit->point);
//   physics.IgnoreLayerCollision(kCoinLayer, kDecorLayer);
//
// Each step: bodies whose transforms game code moved are teleported (dynamic)
// or moved (static and kinematic colliders), pending forces are applied, the
// world steps, and dynamic bodies write their poses back to their transforms.
// Layers are GameObject::layer, 0 to 31; all pairs collide unless ignored.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "engine/Math.h"
#include "engine/Runtime.h"

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
    Vector3 point;       // world space
    Vector3 normal;      // of the surface hit, unit
    float distance;      // from the ray's origin, units
    Collider* collider;  // what was hit
};

// The defaults are tuned for heaps of coins about 1 unit across (see
// bench/physics_bench.cpp): below 6 iterations a two-layer heap creeps down a
// tilted board, below 8 a deep one flows; below 1 rad/s a heap jostled by a
// pusher takes ten seconds and more to fall asleep.
// What the world holds after its last step, for benchmarks and tests.
struct PhysicsCounts {
    int awakeBodies = 0;    // dynamic bodies not asleep
    int pairs = 0;          // pairs whose bounding boxes overlap
    int manifolds = 0;      // pairs touching: those with contact points, what the solver works on
    int contactPoints = 0;  // over all manifolds
};

struct PhysicsSettings {
    Vector3 gravity{0, -9.81f, 0};      // units/s²
    int solverIterations = 8;           // per step
    bool splitImpulse = true;           // push overlaps apart without adding speed
    float sleepTime = 1.0f;             // s below the sleep speeds before a body sleeps
    float sleepLinearVelocity = 0.3f;   // units/s, default for new bodies
    float sleepAngularVelocity = 1.0f;  // rad/s, default for new bodies
};

class PhysicsWorld : public RuntimeSystem {
public:
    static constexpr int kLayerCount = 32;
    static constexpr uint32_t kAllLayers = ~uint32_t{0};

    explicit PhysicsWorld(PhysicsSettings settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The running runtime's world, made on first use.
    static PhysicsWorld& Get();
    // The running runtime's world, or null when it has none yet.
    static PhysicsWorld* Find();

    const PhysicsSettings& settings() const { return settings_; }
    // Rejects (with an error, keeping the old settings) iterations below 1
    // and negative sleep values. New sleep speeds apply to new bodies.
    bool SetSettings(const PhysicsSettings& settings);
    Vector3 gravity() const { return settings_.gravity; }
    void SetGravity(Vector3 gravity);

    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // The nearest collider along the ray within maxDistance whose object's
    // layer is in layerMask. Sees the bodies as the last step left them, and
    // colliders added or moved since.
    std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      uint32_t layerMask = kAllLayers, bool hitTriggers = true);

    int bodyCount() const;        // collision objects in the world
    int awakeBodyCount() const;   // dynamic bodies not asleep
    int64_t stepCount() const;    // physics steps taken
    PhysicsCounts counts() const;  // counted now: a few microseconds for a thousand bodies
    double stepMilliseconds() const { return stepMs_; }  // wall time of the last step, ms

    void FixedStep(float dt) override;
    void AfterPhysics() override;

private:
    friend class Collider;
    friend class Rigidbody;
    struct Impl;

    // For the components.
    void Enable(Rigidbody& rb);
    void Disable(Rigidbody& rb);
    void PropertiesChanged(Rigidbody& rb);
    void Enable(Collider& c);
    void Disable(Collider& c);
    Vector3 Velocity(const Rigidbody& rb) const;
    Vector3 AngularVelocity(const Rigidbody& rb) const;
    void SetVelocity(Rigidbody& rb, Vector3 v);
    void SetAngularVelocity(Rigidbody& rb, Vector3 w);
    Vector3 Position(const Rigidbody& rb) const;
    Quaternion Rotation(const Rigidbody& rb) const;
    bool IsSleeping(const Rigidbody& rb) const;
    void WakeUp(Rigidbody& rb);
    void Sleep(Rigidbody& rb);

    PhysicsSettings settings_;
    uint32_t ignoreLayers_[kLayerCount] = {};  // bit b of entry a: layers a and b do not collide
    double stepMs_ = 0;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
