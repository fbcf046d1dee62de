// The tap area over the board: a tap spends one coin and drops it, or, with
// an empty balance, routes the player to a coin source through the HUD. A
// hint blinks after 30 s without a tap.
//
// The area is a collider on its own layer. Every tap reaches it one way: a
// ray cast onto the area, whose hit point arrives at OnTap. A press that no
// widget took comes from the screen; headless players tap from above:
//
//   area->TapScreenPoint(engine::Input::mousePosition());   // from the main camera
//   area->TapWorldPoint({x, 0, z});                         // straight down at (x, z)
#pragma once

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"

namespace engine {
class GameObject;
}
class CoinSpawner;
class CoinManager;

class TouchClickArea : public engine::Component {
public:
    static constexpr float kIdleHintSeconds = 30;  // without a tap, the hint blinks
    static constexpr const char* kNoVideoMessage = "No video available.Come back tomorrow.";

    engine::Ref<CoinSpawner> coinSpawner;
    engine::Ref<CoinManager> coinManager;
    engine::Ref<engine::GameObject> tapHereObj;  // the tap hint
    float clickTime = -100;       // engine time of the last tap or hint end, seconds
    int showCount = 0;            // taps with an empty balance in this scene
    engine::SequenceHandle tapHereTimer;  // the running hint

    void Start() override;
    void OnDestroy() override;

    // A press at a screen pixel (origin lower-left), cast from the main
    // camera; false when the ray misses the area.
    bool TapScreenPoint(engine::Vector2 screenPoint);
    // A tap cast straight down onto the area at the point's x and z; false
    // when that is off the area.
    bool TapWorldPoint(engine::Vector3 worldPoint);
    // Casts the ray onto the area and taps where it hits; false when it misses.
    bool TapAlong(const engine::Ray& ray);
    // A tap that hit the area at `hitPoint` (world space).
    void OnTap(engine::Vector3 hitPoint);
    void StartTapHereTimer();
    void StopTapHereTimer();

private:
    void EmptyBalanceRouting();
    engine::Sequence IdleCheck();
    engine::Sequence BlinkTapHint();
};
