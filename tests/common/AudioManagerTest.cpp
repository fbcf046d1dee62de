/*
 * Checks which clips are played, how loudly and on which source, by reading the play history of
 * the audio sources rather than any sound. The fixture installs an in-memory settings store and
 * builds one manager; the tests then use the static calls, which reach it through
 * AudioManager::instance. The sound and music switches live in the settings store, so tests flip
 * them there. A separate test at the end covers the camera's field of view on screens of different
 * shapes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "common/AudioManager.h"
#include "engine/Assets.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "platform/FakeClock.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Platform.h"
#include "ui/ScreenUnit.h"

namespace {

// Runs the real manager on the project's own content folder, so the clips named in the tests must
// exist there.
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Assets::SetRoot(TT_SOURCE_DIR "/content");
        // The platform gets pointers to members of this fixture, and is installed before the
        // manager exists so that its settings are there from the start.
        platform::Install({.settings = &store, .trustedClock = &clock, .deviceClock = &clock});
        GameObject* go = engine::GameObject::Create("Audio");
        effects = go->AddComponent<engine::AudioSource>();
        auto* manager = go->AddComponent<AudioManager>();
        // Only the effects source is supplied. The second channel is left to the manager, and the
        // tests fetch it from the instance.
        manager->soundAudioSources = effects;
        manager->audioSources.push_back(effects);
    }
    // Uninstalling here comes before the store and the clock are destroyed with the fixture, so
    // the platform is not left pointing at them.
    void TearDown() override { platform::Uninstall(); }

    using GameObject = engine::GameObject;
    engine::Runtime runtime;
    platform::MemorySettingsStore store;
    platform::FakeClock clock;
    engine::AudioSource* effects = nullptr;

    std::vector<std::string> Played(const engine::AudioSource* s) {
        std::vector<std::string> names;
        for (const auto& r : s->history()) names.push_back(r.clip);
        return names;
    }
};

TEST_F(AudioManagerTest, PlaysEffectsAndTheSecondChannelUnlessSoundIsOff) {
    AudioManager::PlaySoundStatic("click");
    AudioManager::PlayOtherSoundStatic("reward_3");
    AudioManager::PlayOtherSoundStatic("reward_10");
    // Callers pass bare names; the history shows them with the SFX folder in front.
    EXPECT_EQ(Played(effects), (std::vector<std::string>{"SFX/click"}));
    auto* other = AudioManager::instance->otherSoundAudioSources;
    EXPECT_EQ(Played(other), (std::vector<std::string>{"SFX/reward_3", "SFX/reward_10"}));
    EXPECT_EQ(other->clip->name, "SFX/reward_10") << "the second clip replaces the first";

    // Written straight to the store with no call to the manager, so the switch has to be looked up
    // at the next play.
    store.SetInt("Sound_State", 0);
    AudioManager::NormalButtonClick();
    AudioManager::PlayOtherSoundStatic("reward_3");
    // Still the counts from before the switch, one and two: the refused plays leave no entry.
    EXPECT_EQ(Played(effects).size(), 1u);
    EXPECT_EQ(Played(other).size(), 2u);
}

TEST_F(AudioManagerTest, AMissingClipIsLoggedEachTimeAndPlaysNothing) {
    engine::LogCapture capture;
    AudioManager::PlaySoundStatic("no_such_clip");
    AudioManager::PlaySoundStatic("no_such_clip");
    // Two equal lines, so a repeated miss is not suppressed after the first.
    EXPECT_EQ(capture.Texts(engine::LogLevel::Error),
              (std::vector<std::string>(2, "Resouces目录下不存在音频文件:SFX/no_such_clip")));
    EXPECT_TRUE(effects->history().empty());
}

TEST_F(AudioManagerTest, ANameThatLeavesSfxIsAMissingClip) {
    engine::LogCapture capture;
    for (const char* name : {"../SFX/click", "sub/click", "..", "a\\click"}) {
        AudioManager::PlaySoundStatic(name);
        AudioManager::PlayOtherSoundStatic(name);
    }
    const auto errors = capture.Texts(engine::LogLevel::Error);
    // Four names on two channels make eight errors, one for each call.
    ASSERT_EQ(errors.size(), 8u);
    // Followed as a path, this name would lead back to the existing click clip, so the error shows
    // that the name itself is refused.
    EXPECT_EQ(errors[0], "Resouces目录下不存在音频文件:SFX/../SFX/click");
    EXPECT_TRUE(effects->history().empty());
    EXPECT_TRUE(AudioManager::instance->otherSoundAudioSources->history().empty());
}

TEST_F(AudioManagerTest, SetAudioMutesEverySourceAndCallsWithoutAnInstanceAreIgnored) {
    AudioManager::SetAudio(false);
    EXPECT_TRUE(effects->mute);
    EXPECT_TRUE(AudioManager::instance->otherSoundAudioSources->mute);
    engine::Destroy(&effects->gameObject());
    // The destruction is complete only after a tick, which is when the instance pointer is
    // cleared.
    runtime.Tick(1 / 60.f);
    EXPECT_EQ(AudioManager::instance, nullptr);
    AudioManager::PlaySoundStatic("click");  // nothing to play on, nothing breaks
}

// Clips play at their role's volume: a click well below the jackpot, coin
// landings below every prize and each at a slightly different pitch.
TEST_F(AudioManagerTest, ClipsAreMixedByRoleAndCoinLandingsVaryInPitch) {
    AudioManager::NormalButtonClick();
    AudioManager::PlaySoundStatic("reward_2");
    AudioManager::PlaySoundStatic("reward_3");
    // Goes through landing clips 1 to 4 three times, giving twelve plays.
    for (int i = 0; i < 12; ++i) AudioManager::PlaySoundStatic("coins_drop_" + std::to_string(i % 4 + 1));
    const auto& played = effects->history();
    ASSERT_EQ(played.size(), 15u);
    // Relies on the order of the calls above: click, jackpot and prize come first, and the
    // landings start at index 3.
    const float click = played[0].volume, jackpot = played[1].volume, prize = played[2].volume;
    EXPECT_LE(click, jackpot / 3) << "a click well below the jackpot";
    EXPECT_LT(prize, jackpot);
    std::vector<float> pitches;
    for (size_t i = 3; i < played.size(); ++i) {
        EXPECT_LT(played[i].volume, prize / 2) << played[i].clip;
        EXPECT_NEAR(played[i].pitch, 1.0f, 0.08f);
        pitches.push_back(played[i].pitch);
    }
    std::sort(pitches.begin(), pitches.end());
    // std::unique drops only neighbouring duplicates, hence the sort. At least 9 of the 12 pitches
    // must differ.
    EXPECT_GT(std::unique(pitches.begin(), pitches.end()) - pitches.begin(), 8) << "a heap does not buzz on one note";
    EXPECT_EQ(played[0].pitch, 1.0f) << "buttons keep their pitch";
    // The folder prefix and the number make no difference within the family, although reward_2 has
    // a louder mix of its own.
    EXPECT_EQ(AudioManager::MixOf("SFX/reward_7").volume, AudioManager::MixOf("reward_3").volume) << "a family of clips";
}

TEST_F(AudioManagerTest, TheScenesMusicLoopsFromTheStartUnlessItIsSwitchedOff) {
    // The setting is stored before the manager is made, since the manager acts on it when it
    // starts in the first tick.
    for (int musicState : {1, 0}) {
        store.SetInt("Music_State", musicState);
        GameObject* go = engine::GameObject::Create("SceneAudio");
        auto* manager = go->AddComponent<AudioManager>();
        manager->music = "music_board";
        runtime.Tick(1 / 60.f);
        // A reference to the live history, so the entry that SetMusic adds further down shows up
        // without fetching it again.
        const auto& played = manager->musicAudioSource->history();
        if (musicState == 1) {
            ASSERT_EQ(played.size(), 1u);
            EXPECT_EQ(played[0].clip, "SFX/music_board");
            EXPECT_TRUE(manager->musicAudioSource->loop);
            EXPECT_LT(played[0].volume, AudioManager::MixOf("reward_3").volume) << "under the prizes";
        } else {
            EXPECT_TRUE(played.empty());
            AudioManager::SetMusic(true);
            EXPECT_EQ(played.size(), 1u) << "the switch starts it";
        }
        // Removes this pass's manager completely before the next pass makes its own.
        engine::Destroy(go);
        runtime.Tick(1 / 60.f);
    }
}

TEST(ScreenUnitTest, FieldOfViewFollowsTheScreenAspect) {
    struct Case {
        int w, h;
        float expected;
    };
    // The angle scales with the width the screen would have at a height of 1920. For 1080 x 2160
    // that is 960, giving 40 * 960 / 1080, about 35.6 degrees; for 1536 x 2048 it is 1440, giving
    // about 53.3.
    const Case cases[] = {
        {1080, 1920, 40.0f},                   // the reference screen keeps it
        {1080, 2160, 40.0f * 960 / 1080},      // taller: narrower...
        {1536, 2048, 40.0f * 1440 / 1080},     // 3:4: wider
        {540, 960, 40.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(ScreenUnit::AdaptedFieldOfView(40, c.w, c.h), c.expected, 1e-4) << c.w;
    // The scaling alone would give 26 * 960 / 1080, about 23.1 degrees, so the lower limit
    // applies.
    EXPECT_FLOAT_EQ(ScreenUnit::AdaptedFieldOfView(26, 1080, 2160), 24.5f) << "...but never below 24.5 degrees";
}

}  // namespace
