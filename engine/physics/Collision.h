// What Component::OnCollisionEnter receives: the other object of a contact
// that has just begun.
//
//   void OnCollisionEnter(const engine::Collision& c) override {
//       if (c.gameObject->CompareTag("Floor")) PlayLandingSound();
//   }
#pragma once

#include "engine/Math.h"

namespace engine {

class Collider;
class GameObject;

struct Collision {
    GameObject* gameObject;    // the other collider's object
    Collider* collider;        // the other collider
    Vector3 point;             // where they touch, world space
    Vector3 normal;            // unit, from the other collider towards this one
    Vector3 relativeVelocity;  // the other's velocity minus this one's at the moment of impact (units/s)
};

}  // namespace engine
