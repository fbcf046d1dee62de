// The game's scenes by name, registered with a runtime before the first load.
//
//   RegisterGameScenes(runtime);
//   runtime.LoadSceneNow("Main");
//
// The order of registration is the scenes' build order (engine::Runtime::
// sceneOrder): index 0 "Main", the board, which the game starts with; the
// lucky-draw scene "LuckyDrawScene" is registered after it. A start-up
// scene would stand before "Main".
#pragma once

#include "engine/Math.h"

namespace engine {
class Runtime;
}

void RegisterGameScenes(engine::Runtime& runtime);

// How the game sits in a window: a portrait picture at most this wide (width
// over height, 3:4), centred in a wider window between side bands in the
// cabinet's purple with a brass stripe along the picture.
struct GameWindowLook {
    float widestAspect;
    engine::Color band, trim;
};
GameWindowLook WindowLook();
