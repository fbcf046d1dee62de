// The first-time hint: until the player's first tap on the board (ever, kept
// in the store under kTappedKey), a blinking hand with "Tap to drop a coin"
// beside it shows over the board; the first tap hides it for good.
//
//   auto* hint = hintRoot->AddComponent<FirstTapHint>();
//   hint->hand = handObject;   // blinks; the text beside it stays
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"

namespace engine {
class GameObject;
}

class FirstTapHint : public engine::Component {
public:
    static constexpr const char* kTappedKey = "first_tap_done";  // int: 1 once the board was tapped
    static constexpr double kHalfBlink = 0.5;                    // seconds the hand shows, then hides

    engine::Ref<engine::GameObject> hand;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Tapped();
    engine::Sequence Blink();

    engine::Subscription tapped_;
};
