// Turns its object about the centre of its box collider, around
// spinDirection, at rotationSpeed degrees per second.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

class Spinner : public engine::Component {
public:
    float rotationSpeed = 1;  // degrees/s
    engine::Vector3 spinDirection;

    void Update() override;
};
