// A cylinder along its local y bounded by its exact box. Bullet bounds a
// cylinder by the box around its oriented box, which for a coin turned 45°
// about its axis reaches √2 of its radius; this one takes the extent of the
// disc itself along each world axis, so that the broadphase pairs fewer
// coins that cannot touch.
//
//   auto* shape = new detail::DiscShape(btVector3(radius, halfHeight, radius));
#pragma once

#include <btBulletCollisionCommon.h>

namespace engine::detail {

class DiscShape : public btCylinderShape {
public:
    explicit DiscShape(const btVector3& halfExtents) : btCylinderShape(halfExtents) {}

    void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override {
        const btScalar m = getMarginNV();
        const btScalar r = getHalfExtentsWithoutMargin().x() + m;
        const btScalar h = getHalfExtentsWithoutMargin().y() + m;
        const btVector3 a = t.getBasis().getColumn(1);
        // Along world axis i: the half height projected, plus the rim's reach.
        btVector3 extent;
        for (int i = 0; i < 3; ++i) extent[i] = h * btFabs(a[i]) + r * btSqrt(btMax(btScalar(0), 1 - a[i] * a[i]));
        aabbMin = t.getOrigin() - extent;
        aabbMax = t.getOrigin() + extent;
    }
};

}  // namespace engine::detail
