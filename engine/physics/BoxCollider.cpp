/*
 * Describes a box by local centre and full size, and reports changes to the base class so that a
 * registered collider is entered into the world again.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/GameObject.h"

namespace engine {

void BoxCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 size) {
    size_ = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
    ShapeChanged();
}

Bounds BoxCollider::bounds() const {
    const Matrix4x4 m = transform().localToWorldMatrix();
    const Vector3 h = size_ * 0.5f;
    Vector3 lo, hi;
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the signs: i = 5 gives +x, -y, +z. All eight corners are needed
        // because rotation can make any of them extreme.
        Vector3 corner{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z};
        Vector3 p = m.MultiplyPoint(center_ + corner);
        lo = i == 0 ? p : Vector3::Min(lo, p);
        hi = i == 0 ? p : Vector3::Max(hi, p);
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

detail::ColliderShape BoxCollider::shape() const {
    return {.kind = detail::ColliderShape::Kind::Box, .center = center_, .size = size_};
}

}  // namespace engine
