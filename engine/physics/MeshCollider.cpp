/*
 * Keeps only the mesh's name and the convex flag: bounds() looks the mesh up at each call, and
 * shape() passes the name on.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/GameObject.h"
#include "engine/Mesh.h"

namespace engine {

void MeshCollider::SetMesh(std::string meshName) {
    mesh_ = std::move(meshName);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    if (convex_ == convex) return;
    convex_ = convex;
    ShapeChanged();
}

Bounds MeshCollider::bounds() const {
    const MeshData* mesh = Meshes::Find(mesh_);
    if (!mesh) return {transform().position(), {}};
    const Bounds local = mesh->bounds();
    const Matrix4x4 m = transform().localToWorldMatrix();
    Vector3 lo, hi;
    // After a rotation any of the eight corners can be the outermost, so all are transformed. Bits
    // 0, 1 and 2 of i pick the signs of x, y and z: i = 5 is (+x, -y, +z).
    for (int i = 0; i < 8; ++i) {
        const Vector3 e = local.extents;
        Vector3 p = m.MultiplyPoint(local.center + Vector3{i & 1 ? e.x : -e.x, i & 2 ? e.y : -e.y, i & 4 ? e.z : -e.z});
        lo = i == 0 ? p : Vector3::Min(lo, p);
        hi = i == 0 ? p : Vector3::Max(hi, p);
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

detail::ColliderShape MeshCollider::shape() const {
    using Kind = detail::ColliderShape::Kind;
    return {.kind = convex_ ? Kind::ConvexMesh : Kind::Mesh, .mesh = mesh_};
}

}  // namespace engine
