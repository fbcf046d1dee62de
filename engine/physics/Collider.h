// Base of the colliders (BoxCollider, SphereCollider, CylinderCollider,
// MeshCollider). A collider belongs to the nearest Rigidbody on its object or
// an ancestor and moves with it; without one it is static, and moving its
// transform from code moves it like a kinematic body. A trigger collider
// detects the bodies that enter it, once per body however many of its
// colliders touch (OnTriggerEnter / OnTriggerExit on both objects), without
// pushing anything; it sees dynamic and kinematic bodies and static colliders
// that code moves, not other static colliders or triggers. Colliders follow
// their object's world scale.
//
//   auto* box = go->AddComponent<engine::BoxCollider>();
//   box->SetSize({8, 0.4f, 10});
//   box->SetTrigger(true);
//   engine::Bounds b = box->bounds();   // world-space box around it
//
// The physics world picks up new and changed colliders at its next step. A
// body made of several colliders takes its material from the first. Objects
// deactivated or destroyed inside a trigger leave without an exit callback;
// a trigger should be deeper than what crosses it moves in a step (1/60 s).
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/physics/PhysicMaterial.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

namespace detail {
struct PhysicsBody;

// A collider's shape in its object's local space, before scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, Cylinder, Mesh, ConvexMesh };
    Kind kind = Kind::Box;
    Vector3 center;
    Vector3 size = Vector3::one();  // box, full size
    float radius = 0.5f;            // sphere, cylinder
    float height = 1.0f;            // cylinder, along y
    std::string mesh;               // mesh kinds: a name in engine::Meshes
};
}  // namespace detail

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);
    const PhysicMaterial& material() const { return material_; }
    void SetMaterial(const PhysicMaterial& material);

    // The Rigidbody this collider moves with, or null when it is static.
    Rigidbody* attachedRigidbody() const;
    // The collider's world-space axis-aligned box, from its transform now.
    virtual Bounds bounds() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Subclasses call this when a shape parameter changes.
    void ShapeChanged();
    virtual detail::ColliderShape shape() const = 0;

private:
    friend class PhysicsWorld;

    bool trigger_ = false;
    PhysicMaterial material_;
    bool registered_ = false;              // enabled in the world (built or waiting)
    bool pending_ = false;                 // waiting to be built at the next step
    detail::PhysicsBody* body_ = nullptr;  // the body carrying this collider, once built
};

}  // namespace engine
