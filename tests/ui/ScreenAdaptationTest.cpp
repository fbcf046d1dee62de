// The safe-area helpers on a screen with a notch and a bar, and the
// tap-to-continue component's scene by build index.
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/GameTestEnvironment.h"
#include "ui/MainMenuManager.h"
#include "ui/SafeAreaHelper2.h"
#include "ui/SafeBGAreaHelper.h"

namespace {

TEST(ScreenAdaptationTest, TheSafeAreaHelpersFitTheirRectanglesToTheSafeArea) {
    testsupport::GameTestEnvironment env;
    // 1080 x 2340 with 90 px at the bottom and 150 at the top outside the safe area.
    engine::Screen::Set(1080, 2340, {0, 90, 1080, 2100});
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* panel = engine::GameObject::Create("Panel", &canvas->transform());
    auto* rect = panel->AddComponent<engine::RectTransform>();
    auto* safe = panel->AddComponent<SafeAreaHelper2>();
    auto* background = panel->AddComponent<SafeBGAreaHelper>();
    EXPECT_TRUE(env.logs().Contains(engine::LogLevel::Info, "safe positon = 0 , 90"));
    EXPECT_TRUE(env.logs().Contains(engine::LogLevel::Info, "safe size =  1080 , 2100"));

    safe->ApplySafeArea();
    EXPECT_EQ(rect->anchorMin, (engine::Vector2{0, 0}));
    EXPECT_EQ(rect->anchorMax, (engine::Vector2{1, 2190.0f / 2340}));
    background->ApplySafeArea();
    EXPECT_EQ(rect->sizeDelta, (engine::Vector2{0, 2.22f * 150}));
}

TEST(ScreenAdaptationTest, ATapLoadsTheSceneAtBuildIndexOne) {
    testsupport::GameTestEnvironment env;
    engine::Runtime& runtime = env.runtime();
    runtime.RegisterScene("Start", [] { engine::GameObject::Create("Title")->AddComponent<MainMenuManager>(); });
    runtime.RegisterScene("Main", [] { engine::GameObject::Create("Board"); });
    runtime.RegisterScene("Start", [] { engine::GameObject::Create("Title")->AddComponent<MainMenuManager>(); });
    EXPECT_EQ(runtime.sceneOrder(), (std::vector<std::string>{"Start", "Main"})) << "registered again, kept in place";
    runtime.LoadSceneNow("Start");
    runtime.RunFrames(3);
    EXPECT_EQ(runtime.activeScene(), "Start");
    engine::Input::BeginFrame();
    engine::Input::PointerPressed({10, 10});
    runtime.RunFrames(1);
    EXPECT_EQ(runtime.activeScene(), "Main");
}

}  // namespace
