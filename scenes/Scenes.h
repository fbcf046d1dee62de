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

namespace engine {
class Runtime;
}

void RegisterGameScenes(engine::Runtime& runtime);
