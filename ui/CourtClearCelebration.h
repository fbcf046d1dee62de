// The big-win moment: while the pusher sweeps a cleared court (a jackpot, or
// the developer's clean court), `effect` shows (coin showers and a pulsing
// light over the board, scene content) and each of its particle systems
// plays; the level-up's court reset hides it again. It only shows: it takes
// no taps and the economy never waits for it.
//
//   board->AddComponent<CourtClearCelebration>()->effect = showers;
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

class CourtClearCelebration : public engine::Component {
public:
    engine::Ref<engine::GameObject> effect;  // shown from the clear's start to the court reset

    void Awake() override;
    void OnDestroy() override;

    void Begin();
    void End();

private:
    engine::Subscription began_, reset_;
};
