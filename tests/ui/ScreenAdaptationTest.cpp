// The safe-area helpers on a screen with a notch and a bar, the board
// camera's fit to the screen's shape, and the tap-to-continue component's
// scene by build index.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/Application.h"
#include "engine/Assets.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "scenes/BoardScene.h"
#include "scenes/MainHud.h"
#include "tests/support/GameTestEnvironment.h"
#include "ui/MainMenuManager.h"
#include "ui/ScreenUnit.h"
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

// The board camera keeps the aspect rule's field of view where it shows the
// walls, the ledge and the collect box's whole run clear of the HUD, and
// widens beyond it only where the rule would crop them.
TEST(ScreenAdaptationTest, TheBoardCameraKeepsTheRuleWhereTheBoardFitsAndWidensOnlyWhereItWouldCrop) {
    struct Case {
        int width, height;
        bool widened;
    };
    const Case cases[] = {
        {1080, 1920, false}, {540, 960, false},                      // 16:9
        {1536, 2048, true},                                          // 3:4: the HUD's bands take more of it
        {1080, 2160, true},  {1080, 2400, true}, {1080, 2640, true},  // 18:9, 20:9, 22:9
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        testsupport::GameTestEnvironment env;
        engine::Assets::SetRoot(TT_SOURCE_DIR "/content");
        ASSERT_EQ(env.StartEconomy(), "");
        engine::Screen::Set(c.width, c.height);
        env.runtime().RegisterScene("Main", [] { BuildBoard(); });
        env.runtime().LoadSceneNow("Main");
        env.runtime().Tick(1.0f / 60);
        engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        auto* unit = camera->GetComponent<ScreenUnit>();
        ASSERT_TRUE(unit && unit->hud);
        const float rule = ScreenUnit::AdaptedFieldOfView(60, c.width, c.height);
        std::printf("field of view %4dx%-4d rule %6.2f  shown %6.2f\n", c.width, c.height, rule, camera->fieldOfView);
        if (c.widened)
            EXPECT_GT(camera->fieldOfView, rule + 1);
        else
            EXPECT_EQ(camera->fieldOfView, rule);
        const float s = unit->hud->scaleFactor(), w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        for (const engine::Vector3& p : unit->keepInView) {
            const engine::Vector3 at = camera->WorldToScreenPoint(p);
            EXPECT_TRUE(at.x >= -0.5f && at.x <= w + 0.5f && at.y >= kHudBottomBand * s - 0.5f &&
                        at.y <= h - kHudTopBand * s + 0.5f)
                << "(" << p.x << ", " << p.y << ", " << p.z << ") at " << at.x << ", " << at.y;
        }
    }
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
