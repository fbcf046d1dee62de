/*
 * Keeps a sphere's local centre and radius, reports changes through ShapeChanged, and derives its
 * world box from the transform.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine {

void SphereCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = std::fabs(radius);
    ShapeChanged();
}

Bounds SphereCollider::bounds() const {
    const Vector3 s = transform().lossyScale();
    // Absolute values make mirrored axes count by size: radius 0.5 under scale (1, -3, 2) gives
    // 1.5.
    const float r = radius_ * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return {transform().TransformPoint(center_), {r, r, r}};
}

detail::ColliderShape SphereCollider::shape() const {
    return {.kind = detail::ColliderShape::Kind::Sphere, .center = center_, .radius = radius_};
}

}  // namespace engine
