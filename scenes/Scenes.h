// The game's scenes by name, registered with a runtime before the first load.
//
//   RegisterGameScenes(runtime);
//   runtime.LoadSceneNow("Main");
#pragma once

namespace engine {
class Runtime;
}

void RegisterGameScenes(engine::Runtime& runtime);
