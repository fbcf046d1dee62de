/*
 * Keeps a cylinder's local dimensions, signals each change through ShapeChanged(), and derives the
 * world bounds and the shape description from them.
 */
#include "engine/physics/CylinderCollider.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine {

void CylinderCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void CylinderCollider::SetRadius(float radius) {
    // The sign is dropped, so bounds() never gets a negative reach.
    radius_ = std::fabs(radius);
    ShapeChanged();
}

void CylinderCollider::SetHeight(float height) {
    height_ = std::fabs(height);
    ShapeChanged();
}

Bounds CylinderCollider::bounds() const {
    const Vector3 s = transform().lossyScale();
    const float r = radius_ * std::max(std::fabs(s.x), std::fabs(s.z));
    const float h = height_ * 0.5f * std::fabs(s.y);
    // Unit world axis: tipped onto x it is (1, 0, 0), giving half extents (h, r, r).
    const Vector3 a = transform().rotation() * Vector3::up();
    // Along each world axis: the half height projected plus the rim's reach.
    auto extent = [&](float ai) { return h * std::fabs(ai) + r * std::sqrt(std::max(0.0f, 1 - ai * ai)); };
    return {transform().TransformPoint(center_), {extent(a.x), extent(a.y), extent(a.z)}};
}

detail::ColliderShape CylinderCollider::shape() const {
    // Values go out unscaled, unlike in bounds(); height stays the full height.
    return {.kind = detail::ColliderShape::Kind::Cylinder, .center = center_, .radius = radius_, .height = height_};
}

}  // namespace engine
