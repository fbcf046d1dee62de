// Surface properties of a collider. Where two colliders touch, each value is
// the average of the two.
//
//   box->SetMaterial({.friction = 0.4f, .restitution = 0.1f});
#pragma once

namespace engine {

struct PhysicMaterial {
    float friction = 0.5f;         // Coulomb coefficient, 0 = ice
    float rollingFriction = 0.0f;  // resists rolling and spinning; torque per unit of normal force (units)
    float restitution = 0.0f;      // bounciness, 0 = none .. 1 = elastic
};

}  // namespace engine
