#include "board/Pusher.h"

#include <cmath>

#include "economy/CoinCtrl.h"
#include "engine/GameObject.h"
#include "engine/ProcessReset.h"
#include "engine/physics/Rigidbody.h"

bool Pusher::isClearAll = false;
bool Pusher::readyToPause = false;

namespace {
engine::ProcessReset resetPusher([] {
    Pusher::isClearAll = false;
    Pusher::readyToPause = false;
});

constexpr float kLevelUpDelay = 2.0f;  // seconds the bar stands before the level rises

// 0 → 1 → 0 as p goes 0 → 1 → 2.
float PingPong(float p) {
    const float m = p - 2 * std::floor(p / 2);
    return m <= 1 ? m : 2 - m;
}
}  // namespace

void Pusher::Awake() {
    body_ = GetComponent<engine::Rigidbody>();
    if (startTrans) originalPosition = startTrans->transform().position();
    if (destination) targetPosition = destination->transform().position();
}

void Pusher::Update() {
    if (paused) return;
    const float p = timeTracker * moveSpeed;
    const bool odd = static_cast<long long>(std::floor(p)) % 2 != 0;
    if (!forwardDirect && !odd) {  // a forward half begins: the bar is back at the start
        if (!isClearAll && destination) targetPosition = destination->transform().position();
        if (readyToPause) DoClearAll();
        readyToPause = false;
    }
    if (odd && forwardDirect && isClearAll) {  // a backward half begins: the bar is at the far end
        isClearAll = false;
        readyToPause = true;
    }
    const engine::Vector3 target{targetPosition.x, originalPosition.y, originalPosition.z};
    const engine::Vector3 at = originalPosition + (target - originalPosition) * PingPong(p);
    if (body_)
        body_->MovePosition(at);
    else
        transform().SetPosition(at);
    forwardDirect = !odd;
    timeTracker += kClockStep;
    // Past the limit the clock goes back by whole strokes (two phase units),
    // which leaves the phase and so the motion as it was; unwrapped, the
    // float clock would grow until its steps turned uneven.
    const float stroke = moveSpeed != 0 ? std::fabs(2 / moveSpeed) : 0;
    if (timeTracker > timeLimit && stroke > 0) timeTracker = std::fmod(timeTracker, stroke);
}

void Pusher::ClearAll() {
    isClearAll = true;
    if (clearTargetTrans) targetPosition = clearTargetTrans->transform().position();
    const float span = targetPosition.x - originalPosition.x;
    const float x = body_ ? body_->position().x : transform().position().x;
    const float f = span != 0 ? (x - originalPosition.x) / span : 0;
    const bool movingBack = static_cast<long long>(std::floor(timeTracker * moveSpeed)) % 2 != 0;
    timeTracker = (movingBack ? 2 - f : f) / moveSpeed;
}

void Pusher::DoClearAll() {
    paused = true;
    Invoke(kLevelUpDelay, [this] { UserLevelUp(); });
}

void Pusher::UserLevelUp() {
    if (CoinCtrl* coins = CoinCtrl::sInstance) {
        coins->EndClearCourt();
        coins->LevelUp();
    }
}

void Pusher::StartMove() {
    paused = false;
    if (destination) targetPosition = destination->transform().position();
    isClearAll = false;
    readyToPause = false;
}
