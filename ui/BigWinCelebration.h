// The big-win moments over the board. A jackpot on the board slot machine
// shows `jackpotBanner` ("JACKPOT!" on the HUD) and `jackpotEffect` (a burst
// of coins and a flash of light, scene content) for kJackpotSeconds; the
// court clear it starts, or any other, shows `courtClearEffect` (coin
// showers and a pulsing light) while the pusher sweeps, until the level-up's
// court reset. When an effect shows, each of its particle systems plays and
// each of its animators starts its default state again. It only shows: it
// takes no taps and the economy never waits for it.
//
//   auto* big = board->AddComponent<BigWinCelebration>();
//   big->jackpotEffect = burst;  big->jackpotBanner = ribbon;  big->courtClearEffect = showers;
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

class BigWinCelebration : public engine::Component {
public:
    static constexpr float kJackpotSeconds = 2.0f;

    engine::Ref<engine::GameObject> jackpotEffect;        // shown for kJackpotSeconds from the jackpot
    engine::Ref<engine::GameObject> jackpotBanner;        // the same
    engine::Ref<engine::GameObject> courtClearEffect;     // shown from the clear's start to the court reset

    void Awake() override;
    void OnDestroy() override;

    void BeginJackpot();
    void EndJackpot();
    void BeginCourtClear();
    void EndCourtClear();

private:
    engine::Subscription jackpot_, began_, reset_;
};
