/*
 * Finds the main camera and converts between world space and screen pixels. Both conversions
 * combine a view matrix from the object's transform with a projection from the lens fields and
 * screen shape, rebuilt on each call, so a moved camera counts at once.
 */
#include "engine/Camera.h"

#include "engine/Application.h"
#include "engine/GameObject.h"

namespace engine {

Camera* Camera::main() {
    for (GameObject* go : Runtime::Current().AllObjects()) {
        if (go->tag != "MainCamera" || !go->activeInHierarchy()) continue;
        if (Camera* c = go->GetComponent<Camera>(); c && c->enabled()) return c;
    }
    return nullptr;
}

float Camera::aspect() const {
    return Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()) : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    Matrix4x4 flipZ;
    // Mirrors z because the object faces +z while view space looks down -z: a point 5 units ahead
    // gets view z -5.
    flipZ.at(2, 2) = -1;
    Matrix4x4 cameraToWorld = Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one());
    return flipZ * cameraToWorld.inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Ray Camera::ScreenPointToRay(Vector2 p) const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    Vector2 ndc{2 * p.x / w - 1, 2 * p.y / h - 1};
    Matrix4x4 inv = (projectionMatrix() * worldToCameraMatrix()).inverse();
    // Unprojecting at depths -1 and 1 puts the ray's origin on the near plane, not at the camera.
    Vector3 nearPoint = inv.MultiplyPoint({ndc.x, ndc.y, -1});
    Vector3 farPoint = inv.MultiplyPoint({ndc.x, ndc.y, 1});
    return {nearPoint, (farPoint - nearPoint).normalized()};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 view = worldToCameraMatrix().MultiplyPoint(world);
    Vector3 ndc = projectionMatrix().MultiplyPoint(view);
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Negating view z makes points behind the camera negative.
    return {(ndc.x + 1) * 0.5f * w, (ndc.y + 1) * 0.5f * h, -view.z};
}

}  // namespace engine
