// The pusher bar: a kinematic body that sweeps along x between startTrans
// and destination and shoves the heap towards the ledge. The stroke clock
// advances 0.01 per frame; moveSpeed turns it into phase (one half-stroke per
// phase unit). A clean court (ClearAll) makes one stroke to clearTargetTrans,
// and at the start of the next forward stroke the bar stops and, 2 s later,
// the level rises (CoinCtrl::LevelUp), which restarts it through StartMove.
//
//   pusher->ClearAll();    // the jackpot's long sweep
//   pusher->paused = true; // the stop-pusher effect
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

class Pusher : public engine::Component {
public:
    static constexpr float kClockStep = 0.01f;  // stroke clock per frame

    engine::Ref<engine::GameObject> startTrans;        // start of the stroke
    engine::Ref<engine::GameObject> destination;       // far end of a normal stroke
    engine::Ref<engine::GameObject> clearTargetTrans;  // far end of the clean-court stroke (x other than startTrans)
    float moveSpeed = 0.25f;                  // phase units per clock unit
    engine::Vector3 originalPosition;         // stroke start, world
    engine::Vector3 targetPosition;           // current far end; only its x is used
    bool paused = false;
    float timeTracker = 0;                    // stroke clock
    float timeLimit = 10;                     // past this the clock goes back by whole strokes
    bool forwardDirect = true;                // the previous frame was in a forward half-stroke
    static bool isClearAll;                   // a clean-court stroke is pending or running
    static bool readyToPause;                 // the clean-court stroke has reached its far end

    void Awake() override;
    void Update() override;

    void ClearAll();
    void DoClearAll();
    void UserLevelUp();
    void Stop() { paused = true; }
    void StartMove();

private:
    engine::Rigidbody* body_ = nullptr;  // this object's kinematic body
};
