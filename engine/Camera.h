// A perspective camera looking along its object's forward (+z) axis.
// Camera::main() is the first enabled camera on an active object tagged
// "MainCamera". Screen points are pixels with the origin at the lower-left.
//
//   Ray r = Camera::main()->ScreenPointToRay({x, y});
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor = Color::Hex(0x1E2A44);

    static Camera* main();

    float aspect() const;  // screen width over height
    // OpenGL conventions: the camera looks down -z in view space.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;
    Ray ScreenPointToRay(Vector2 screenPixel) const;
    // x, y in pixels; z the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
};

}  // namespace engine
