#include "app/SimulatedPlayer.h"

#include "board/TouchClickArea.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider.h"

void SimulatedPlayer::PollInput() {
    due_ += tapRate_ * engine::Time::deltaTime();
    for (; due_ >= 1; due_ -= 1) {
        TouchClickArea* area = engine::FindObjectOfType<TouchClickArea>();
        auto* box = area ? area->GetComponent<engine::BoxCollider>() : nullptr;
        if (!box) continue;
        const engine::Bounds b = box->bounds();
        const float x = engine::Random::Range(b.min().x, b.max().x);
        const float z = engine::Random::Range(b.min().z, b.max().z);
        area->TapWorldPoint({x, 0, z});
    }
}
