// The collect box below the front ledge: a kinematic body that runs from one
// end (leftTrans, rightTrans) to the other in timeLimit seconds, tips over
// at each end and runs back. A piece that falls into its volume (any trigger
// riding on its body) is credited with a slot chance, a "slot" sound and the
// box's glow.
//
//   box->gameObject().SetActive(false);   // the clean court: it vanishes
//   box->gameObject().SetActive(true);
//   box->StartMove();                     // straightened and running again
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

class CollectBoxCtrl : public engine::Component {
public:
    engine::Ref<engine::GameObject> leftTrans, rightTrans;  // the two ends of the run
    engine::Ref<engine::GameObject> effectAni;  // the glow; its Animator plays "slot_grow"
    bool paused = false;
    float timeTracker = 0;  // seconds into the current run
    float timeLimit = 7;    // seconds of one run
    int direction = 1;      // above 0: towards rightTrans; 0 or below: towards leftTrans
    float moveSpeed = 0.25f;            // kept for the scene; the run is timed by timeLimit
    engine::Vector3 startPosition;      // where the box stood when it woke

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void StartMove();
    void RightFall();
    void LeftFall();
    void PlayEffectAni();

private:
    // The tip: 0, ±10, ... ±90 degrees about local z, a pause, back through ±100 ... 0.
    engine::Sequence Tip(float sign, int nextDirection);
    void SetTilt(engine::Vector3 euler);

    engine::Rigidbody* body_ = nullptr;
};
