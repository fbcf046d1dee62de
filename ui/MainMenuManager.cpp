/*
 * On a press of mouse button 0, loads the scene at kNextSceneIndex in the runtime's scene order,
 * or logs a warning when the order is too short.
 */
#include "ui/MainMenuManager.h"

#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Runtime.h"

void MainMenuManager::Update() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    engine::Runtime& runtime = engine::Runtime::Current();
    const auto& order = runtime.sceneOrder();
    if (order.size() <= static_cast<size_t>(kNextSceneIndex)) {
        engine::Debug::LogWarning("MainMenuManager: no scene at build index 1");
        return;
    }
    runtime.LoadScene(order[kNextSceneIndex]);
}
