// A light for the 3D view: directional (along its object's forward axis) or
// point (at its object's position, fading out by `range`).
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Light : public Component {
public:
    enum class Type { Directional, Point };
    Type type = Type::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;  // point lights, world units
};

}  // namespace engine
