#include "scenes/Scenes.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "shell/GameMain.h"

void RegisterGameScenes(engine::Runtime& runtime) {
    // The bootstrap lives on an object of the first scene; the board content
    // arrives with the board.
    runtime.RegisterScene("Main", [] { engine::GameObject::Create("GameMain")->AddComponent<GameMain>(); });
}
