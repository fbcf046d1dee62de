// The lucky-draw scene as a money user reaches it: the desktop sandbox (ads
// that load in 0.1 s and can be closed after 0.5 s), the "Main" scene
// launched, the HUD's lucky-draw button pressed, the scene entered and half
// a second played (the ads are loaded).
// Frames move the fake clock along.
//
//   env.settings().SetInt(KeyDef::ZZP_LAST_REWARD_ID, 37);   // the next spin's prize
//   menu().OnSelZzp();
//   wheel().Spin();
//   RunUntil([&] { return RewardShown(); });
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/AtlasIndex.h"
#include "engine/ui/Button.h"
#include "luckydata/LuckyDrawCtrl.h"
#include "luckydraw/LDGetRewardPanel.h"
#include "luckydraw/LDSoundCtrl.h"
#include "luckydraw/LuckyDrawMenu.h"
#include "luckydraw/SlotMachine.h"
#include "luckydraw/SpinWheel.h"
#include "sandbox/SandboxOverlay.h"
#include "tests/support/ServicesTestEnvironment.h"

namespace ldscene {

inline sandbox::SandboxSettings QuickSandbox() {
    sandbox::SandboxSettings s;
    s.adLoadDelay = 0.1;
    s.adDuration = 0.5;
    s.replyDelay = 0.05;
    return s;
}

class LuckyDrawSceneTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        engine::Assets::SetRoot(TT_SOURCE_DIR "/content");
        engine::AtlasIndex::LoadAll();  // images take their sprites' sizes
        EnterFromTheHud();
    }

    // The next launch: the runtime ends after the last whole frame and the
    // player comes back to the lucky draw.
    void Relaunch() {
        env.Restart();
        EnterFromTheHud();
    }

    void EnterFromTheHud() {
        env.LoadMain();
        Run(kFrame);
        engine::GameObject* hudButton = engine::GameObject::Find("LDBtn");
        ASSERT_TRUE(hudButton && hudButton->GetComponent<engine::Button>()->Click()) << "a money user's HUD";
        Run(2 * kFrame);
        ASSERT_EQ(env.runtime().activeScene(), "LuckyDrawScene");
        ASSERT_NE(LuckyDrawMenu::sInstance, nullptr);
        Run(0.5);  // the ad network fills its units
    }

    void Run(double seconds) { env.Run(seconds); }
    // Frames until `done` (at most `limit` seconds); the game time it took.
    double RunUntil(const std::function<bool()>& done, double limit = 30) {
        const double start = engine::Time::time();
        for (double t = 0; t < limit && !done(); t += kFrame) env.Run(kFrame);
        return engine::Time::time() - start;
    }

    LuckyDrawMenu& menu() { return *LuckyDrawMenu::sInstance; }
    SpinWheel& wheel() { return *menu().spinWheel; }
    SlotMachine& slot() { return *menu().slotMachine; }
    LuckyDrawCtrl& ctrl() { return *LuckyDrawCtrl::sInstance; }
    LDGetRewardPanel& rewardPanel() { return *menu().getRewardPanel; }
    bool RewardShown() { return rewardPanel().IsShown(); }
    sandbox::SandboxOverlay* Ad() { return env.sandbox().adNetwork().overlay(); }
    // Waits for the shown ad's close button and closes it, as the player does after watching.
    void WatchAd() {
        RunUntil([&] { return Ad() && Ad()->closeButton->gameObject().activeInHierarchy(); });
        ASSERT_TRUE(Ad()) << "an ad is shown";
        Ad()->closeButton->Click();
        Run(3 * kFrame);
    }
    // The clips played by the lucky draw's sound source.
    std::vector<std::string> Sounds() {
        std::vector<std::string> names;
        for (const auto& r : LDSoundCtrl::sInstance->audioSource->history()) names.push_back(r.clip);
        return names;
    }
    static bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

    testsupport::ServicesTestEnvironment env{QuickSandbox()};
};

}  // namespace ldscene
