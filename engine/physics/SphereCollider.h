// A sphere collider. Under a non-uniform scale it takes the largest axis.
//
//   auto* ball = go->AddComponent<engine::SphereCollider>();
//   ball->SetRadius(0.25f);
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    float radius() const { return radius_; }  // local units
    void SetRadius(float radius);

    Bounds bounds() const override;

protected:
    detail::ColliderShape shape() const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace engine
