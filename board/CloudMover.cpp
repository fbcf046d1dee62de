/*
 * Moves its object in a straight line and loops it back to the position taken in Start.
 */
#include "board/CloudMover.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

void CloudMover::Start() { startPos = transform().position(); }

void CloudMover::Update() {
    const engine::Vector3 next =
        engine::Vector3::MoveTowards(transform().position(), endPos, speed * engine::Time::deltaTime());
    transform().SetPosition(next == endPos ? startPos : next);
}
