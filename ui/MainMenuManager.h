// Tap to continue: on the scene that carries it, the first frame in which
// the pointer goes down loads the scene at build index 1, the second in the
// order the scenes were registered (engine::Runtime::sceneOrder; the game's
// order is written down in scenes/Scenes.h).
#pragma once

#include "engine/Component.h"

class MainMenuManager : public engine::Component {
public:
    static constexpr int kNextSceneIndex = 1;

    void Update() override;
};
