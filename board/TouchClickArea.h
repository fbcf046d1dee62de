// The tap area over the board: a tap spends one coin and drops it, or, with
// an empty balance, routes the player to a coin source through the HUD. A
// hint blinks after 30 s without a tap.
//
// The area is a collider on its own layer; a press that no widget took is
// cast from the main camera onto it and the world point it hits arrives at
// OnTap. Headless players cast onto it themselves:
//
//   if (auto hit = physics.Raycast(above, down, 20, BoardLayers::Mask(area->gameObject().layer)))
//       area->OnTap(hit->point);
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"

namespace engine {
class GameObject;
}
class SaveManager;
class CoinSpawner;
class CoinManager;

class TouchClickArea : public engine::Component {
public:
    static constexpr float kIdleHintSeconds = 30;  // without a tap, the hint blinks

    engine::Ref<SaveManager> saveManager;
    engine::Ref<CoinSpawner> coinSpawner;
    engine::Ref<CoinManager> coinManager;
    engine::Ref<engine::GameObject> tapHereObj;  // the tap hint
    float clickTime = -100;       // engine time of the last tap or hint end, seconds
    int showCount = 0;            // taps with an empty balance in this scene
    engine::SequenceHandle tapHereTimer;  // the running hint

    void Start() override;
    void OnDestroy() override;

    // A tap that hit the area at `hitPoint` (world space).
    void OnTap(engine::Vector3 hitPoint);
    void StartTapHereTimer();
    void StopTapHereTimer();

private:
    void OnScreenPress(engine::Vector2 screenPoint);
    void EmptyBalanceRouting();
    engine::Sequence IdleCheck();
    engine::Sequence BlinkTapHint();
};
