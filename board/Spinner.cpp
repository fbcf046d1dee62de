/*
 * Applies a small rotation each frame, scaled by frame time; without a box collider the object
 * stays still.
 */
#include "board/Spinner.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider.h"

void Spinner::Update() {
    auto* box = GetComponent<engine::BoxCollider>();
    if (!box) return;
    const engine::Vector3 pivot = box->bounds().center;
    const engine::Quaternion turn =
        engine::Quaternion::AngleAxis(rotationSpeed * engine::Time::deltaTime(), spinDirection);
    engine::Transform& t = transform();
    // Rotating the offset from the pivot keeps the box centre in place when the object's origin
    // lies elsewhere. Normalizing stops rounding errors from building up over many frames.
    t.SetPositionAndRotation(pivot + turn * (t.position() - pivot), (turn * t.rotation()).normalized());
}
