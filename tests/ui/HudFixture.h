// The board HUD over the shipped tables: the economy started, a board
// manager holding the menu built by BuildMainHud with the board's panels and
// the message panels, an audio manager that records what it plays, and
// frames that move the fake clock along.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/CoinManager.h"
#include "board/NewColumn.h"
#include "board/NewSlotMachine.h"
#include "common/AudioManager.h"
#include "economy/CoinCtrl.h"
#include "engine/Assets.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "scenes/BoardPanels.h"
#include "scenes/MainHud.h"
#include "scenes/MessagePanels.h"
#include "shell/GameMain.h"
#include "tests/support/GameTestEnvironment.h"
#include "ui/MainMenu.h"

namespace testsupport {

class HudFixture : public ::testing::Test {
protected:
    HudFixture() = default;
    // Over another store (a settings file, for a relaunch).
    explicit HudFixture(GameTestEnvironment::Options options) : env(options) {}

    void SetUp() override {
        engine::Assets::SetRoot(TT_SOURCE_DIR "/content");
        ASSERT_EQ(env.StartEconomy(), "");
        // No court clear is forced unless a test asks for it.
        coins().reward2RatioList = {{.level = 1, .minCount = 1000, .maxCount = 2000}};
        engine::GameObject* audio = engine::GameObject::Create("Audio");
        effects = audio->AddComponent<engine::AudioSource>();
        auto* manager = audio->AddComponent<AudioManager>();
        manager->soundAudioSources = effects;
    }

    // The HUD and the board manager; `wire` sets scene values before their
    // Start, which runs in the first frame.
    void Build(const std::function<void(MainMenu&)>& wire = {}) {
        board = engine::GameObject::Create("CoinManager")->AddComponent<CoinManager>();
        menu = BuildMainHud();
        BuildBoardPanels(*menu);
        BuildMessagePanels();
        machine = menu->slotMachine.get();
        if (wire) wire(*menu);
        Run(1.0 / 60);
    }

    // Frames of dt for `seconds` of game time, the clock moving with them.
    void Run(double seconds, float dt = 1.0f / 60) {
        for (double t = 0; t < seconds - 1e-9; t += dt) {
            env.clock().AdvanceSeconds(dt);
            env.runtime().Tick(dt);
        }
    }

    // Every spin draws this prize (no forced court clear).
    void OnlyPrize(int prizeID) {
        for (CLHJWeight& row : coins().lhjWeightList) row.weight = row.id == prizeID ? 1 : 0;
    }

    CoinCtrl& coins() { return *CoinCtrl::sInstance; }
    NewColumn& column(int i) { return *machine->columns.at(static_cast<size_t>(i)); }

    // The symbol sprite a settled reel shows.
    std::string Shown(int reel) {
        engine::GameObject* current = column(reel).currentItem.get();
        auto* image = current ? current->GetComponent<engine::Image>() : nullptr;
        return image ? image->sprite : "";
    }

    // Sounds played on the effects channel and on the second channel.
    std::vector<std::string> Effects() const { return Names(effects); }
    std::vector<std::string> OtherSounds() const {
        return AudioManager::instance ? Names(AudioManager::instance->otherSoundAudioSources) : std::vector<std::string>{};
    }

    std::vector<std::string> Events103(const std::string& operation) const {
        std::vector<std::string> objects;
        for (const auto& e : env.Statistics103())
            if (e.operationCode == operation) objects.push_back(e.statisticsObject);
        return objects;
    }

    GameTestEnvironment env;
    engine::AudioSource* effects = nullptr;
    CoinManager* board = nullptr;
    MainMenu* menu = nullptr;
    NewSlotMachine* machine = nullptr;

private:
    static std::vector<std::string> Names(const engine::AudioSource* source) {
        std::vector<std::string> names;
        if (!source) return names;
        for (const auto& r : source->history()) names.push_back(r.clip);
        return names;
    }
};

}  // namespace testsupport
