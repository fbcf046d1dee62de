// A cylinder collider with its axis along the object's y: the collider for
// coins. Thin discs (height well below the radius) collide through a narrow
// phase made for heaps of coins, against each other and against boxes. Under
// scale the radius follows the larger of x and z, the height follows y.
//
//   auto* coin = go->AddComponent<engine::CylinderCollider>();
//   coin->SetRadius(0.5f);
//   coin->SetHeight(0.15f);
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CylinderCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    float radius() const { return radius_; }  // local units
    void SetRadius(float radius);
    float height() const { return height_; }  // full height along y, local units
    void SetHeight(float height);

    Bounds bounds() const override;

protected:
    detail::ColliderShape shape() const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 1.0f;
};

}  // namespace engine
