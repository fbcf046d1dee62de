// A box collider, centred on `center` in its object's local space.
//
//   auto* floor = board->AddComponent<engine::BoxCollider>();
//   floor->SetSize({8, 0.4f, 10});
//   floor->SetCenter({0, -0.2f, 0});
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    Vector3 size() const { return size_; }  // full size, local units
    void SetSize(Vector3 size);

    Bounds bounds() const override;

protected:
    detail::ColliderShape shape() const override;

private:
    Vector3 center_;
    Vector3 size_ = Vector3::one();
};

}  // namespace engine
