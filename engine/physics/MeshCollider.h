// A collider made from a registered mesh (engine::Meshes). By default a static
// triangle mesh: only for colliders without a Rigidbody, or with a kinematic
// one. Convex, it is the mesh's convex hull and may be dynamic.
//
//   auto* ramp = go->AddComponent<engine::MeshCollider>();
//   ramp->SetMesh("board");
//   fruit->AddComponent<engine::MeshCollider>()->SetConvex(true);
#pragma once

#include <string>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
public:
    const std::string& mesh() const { return mesh_; }
    void SetMesh(std::string meshName);  // a name in engine::Meshes
    bool convex() const { return convex_; }
    void SetConvex(bool convex);

    // The mesh's local box, transformed; empty at the object's position
    // while the mesh is not registered.
    Bounds bounds() const override;

protected:
    detail::ColliderShape shape() const override;

private:
    std::string mesh_;
    bool convex_ = false;
};

}  // namespace engine
