// A decoration drifting from where it starts towards endPos at `speed`
// units per second; on reaching endPos it jumps back to its start.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

class CloudMover : public engine::Component {
public:
    float speed = 1;  // units/s
    engine::Vector3 startPos, endPos;

    void Start() override;
    void Update() override;
};
