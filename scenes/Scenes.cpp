#include "scenes/Scenes.h"

#include "engine/Runtime.h"

void RegisterGameScenes(engine::Runtime& runtime) {
    // The board scene is still empty: its content arrives with the board.
    runtime.RegisterScene("Main", [] {});
}
