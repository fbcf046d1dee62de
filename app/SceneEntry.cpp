/*
 * Loads the start scene before any other and stops if the game did not come up. Other scenes are
 * then loaded directly, except the one reached through a HUD button, which needs a tick before the
 * press and another after it. Only that route adds to the caller's frame count, by two when it
 * succeeds.
 */
#include "app/SceneEntry.h"

#include "app/ButtonPress.h"
#include "engine/Runtime.h"
#include "shell/GameMain.h"

namespace {
constexpr const char* kStartScene = "Main";
constexpr const char* kLuckyDrawScene = "LuckyDrawScene";
constexpr const char* kLuckyDrawButton = "LDBtn";
}  // namespace

std::string EnterScene(engine::Runtime& runtime, const std::string& scene, float dt, int64_t& frames) {
    if (!runtime.HasScene(scene)) return "no scene named " + scene;
    runtime.LoadSceneNow(kStartScene);
    if (!GameMain::StartupError().empty()) return "cannot start: " + GameMain::StartupError();
    if (scene == kStartScene) return "";
    if (scene != kLuckyDrawScene) {
        runtime.LoadSceneNow(scene);
        return "";
    }
    // The HUD starts and shows its buttons by the user type.
    runtime.Tick(dt);
    ++frames;
    if (!PressButton(kLuckyDrawButton).empty())
        return std::string("cannot enter ") + kLuckyDrawScene +
               ": the HUD's lucky-draw button is not shown (the player is no money user; see --sandbox userType)";
    runtime.Tick(dt);  // the scene loads at the end of the frame
    ++frames;
    // A press that went through does not prove the scene changed, so the active scene is compared.
    if (runtime.activeScene() != scene) return std::string("cannot enter ") + kLuckyDrawScene;
    return "";
}
