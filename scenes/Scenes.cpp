#include "scenes/Scenes.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "scenes/BoardScene.h"
#include "scenes/LoadingCover.h"
#include "scenes/LuckyDrawScene.h"
#include "shell/GameMain.h"

void RegisterGameScenes(engine::Runtime& runtime) {
    // The bootstrap lives on the first object of the first scene, so it wakes
    // (and loads the tables and the economy) before the board does.
    runtime.RegisterScene("Main", [] {
        engine::GameObject::Create("GameMain")->AddComponent<GameMain>();
        BuildBoard();
        BuildLoadingCover();
    });
    runtime.RegisterScene("LuckyDrawScene", [] { BuildLuckyDrawScene(); });
}

GameWindowLook WindowLook() { return {3.0f / 4, BoardLook::kCabinet, BoardLook::kBrass}; }
