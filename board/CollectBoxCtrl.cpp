/*
 * Runs the box back and forth between two end objects and tips it at each end. Update moves it by
 * elapsed time until its position matches the target, then pauses itself and starts a tip
 * sequence; that sequence flips direction and clears paused, which lets Update begin the run back.
 * Trigger entries are handled apart from this cycle, so pieces are credited during a run and a tip
 * alike.
 */
#include "board/CollectBoxCtrl.h"

#include "board/CoinManager.h"
#include "board/CollectBoxCheck.h"
#include "common/AudioManager.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace {
constexpr float kTipStep = 10;       // degrees per step
constexpr double kTipWait = 0.05;    // seconds between steps
constexpr double kTipPause = 0.2;    // seconds at the top of the tip
constexpr float kTipTop = 90;        // degrees

// The limit is on the squared distance: 1e-10 means the points lie within 0.00001 units.
bool SamePosition(engine::Vector3 a, engine::Vector3 b) { return (a - b).sqrMagnitude() < 1e-10f; }
}  // namespace

void CollectBoxCtrl::Awake() {
    body_ = GetComponent<engine::Rigidbody>();
    startPosition = transform().position();
}

void CollectBoxCtrl::Update() {
    if (paused || !leftTrans || !rightTrans) return;
    const engine::Vector3 target = (direction < 1 ? leftTrans : rightTrans)->transform().position();
    const engine::Vector3 start = (direction < 1 ? rightTrans : leftTrans)->transform().position();
    const engine::Vector3 at = engine::Vector3::Lerp(start, target, timeTracker / timeLimit);
    if (body_)
        body_->MovePosition(at);
    else
        transform().SetPosition(at);
    timeTracker += engine::Time::deltaTime();
    // The body's own position decides the end of the run, not the one just asked for.
    const engine::Vector3 now = body_ ? body_->position() : transform().position();
    if (!SamePosition(now, target)) return;
    paused = true;
    // The run is over: its clock starts again, also when float steps left it a
    // hair below the limit (else the next run would begin at its far end).
    timeTracker = 0;
    if (direction <= 0)
        LeftFall();
    else
        RightFall();
}

void CollectBoxCtrl::SetTilt(engine::Vector3 euler) {
    const engine::Quaternion local = engine::Quaternion::Euler(euler);
    engine::Transform* parent = transform().parent();
    // MoveRotation takes a world rotation, so the parent's is multiplied in; the path without a
    // body sets the local one directly.
    const engine::Quaternion world = parent ? parent->rotation() * local : local;
    if (body_)
        body_->MoveRotation(world);
    else
        transform().SetLocalRotation(local);
}

void CollectBoxCtrl::RightFall() {
    paused = true;
    StartSequence(Tip(1, -1));
}

void CollectBoxCtrl::LeftFall() { StartSequence(Tip(-1, 1)); }

engine::Sequence CollectBoxCtrl::Tip(float sign, int nextDirection) {
    const engine::Vector3 held = transform().localEulerAngles();
    float z = 0;
    for (; z <= kTipTop; z += kTipStep) {
        SetTilt({held.x, held.y, sign * z});
        co_await engine::Wait(kTipWait);
    }
    co_await engine::Wait(kTipPause);
    // The first loop leaves z at 100, so the way back has 11 steps against 10 up: with the pause,
    // 0.5 + 0.2 + 0.55 = 1.25 seconds of waits.
    for (; z >= 0; z -= kTipStep) {
        SetTilt({held.x, held.y, sign * z});
        co_await engine::Wait(kTipWait);
    }
    direction = nextDirection;
    paused = false;
}

// timeTracker and direction keep their values, so a run that was cut short goes on from the same
// point.
void CollectBoxCtrl::StartMove() {
    engine::Vector3 e = transform().localEulerAngles();
    e.z = 0;
    transform().SetLocalEulerAngles(e);
    paused = false;
}

void CollectBoxCtrl::PlayEffectAni() {
    if (!effectAni) return;
    effectAni->SetActive(true);
    if (auto* animator = effectAni->GetComponent<engine::Animator>()) {
        animator->Rebind();
        animator->Play("slot_grow");
    }
}

void CollectBoxCtrl::OnTriggerEnter(engine::Collider& other) {
    if (!CollectBoxCheck::CreditPiece(other)) return;
    AudioManager::PlaySoundStatic("slot");
    PlayEffectAni();
}
