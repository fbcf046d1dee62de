/*
 * Checks that audio sources drive the SDL mixer as expected: starting, replacing, muting and
 * stopping clips, and reporting a file that cannot be read. The fixture hands the mixer to the
 * runtime as a system, and the tests act on a source and then ask the mixer what is playing.
 * Playback runs in real time, so sounds that must last through a test are looped, and changes to a
 * playing source are checked after a frame has run.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Assets.h"
#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/render/SdlAudio.h"

using namespace engine;

namespace {

// The mixer on SDL's dummy driver, which plays in real time without a sound card.
class AudioTest : public ::testing::Test {
protected:
    Runtime runtime;
    render::SdlAudio* audio = nullptr;
    AudioSource* source = nullptr;

    void SetUp() override {
        // Must come before the mixer is opened, as SDL picks its driver when audio starts.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Assets::SetRoot(TT_CONTENT_DIR);
        std::string error;
        auto a = render::SdlAudio::Open(error);
        ASSERT_TRUE(a) << error;
        // The runtime takes ownership; the fixture keeps a plain pointer that is valid while the
        // runtime holds the system.
        audio = runtime.AddSystem(std::move(a));
        source = GameObject::Create("Audio")->AddComponent<AudioSource>();
    }
    static std::shared_ptr<const AudioClip> Clip(const char* name) {
        auto clip = AudioClip::Load(std::string("SFX/") + name);
        // The fatal ASSERT form works only in functions that return void, so a missing clip is
        // recorded as a failure and the null pointer is still returned.
        EXPECT_TRUE(clip) << name;
        return clip;
    }
};

TEST_F(AudioTest, PlayReplacesTheSourcesClipAndOneShotsMixBeside) {
    ASSERT_EQ(Audio::backend(), audio);
    source->loop = true;
    source->clip = Clip("slotMachine");
    source->Play();
    EXPECT_EQ(audio->PlayingClip(*source), "SFX/slotMachine");
    source->PlayOneShot(Clip("click"));
    source->clip = Clip("cheering");
    source->Play();  // cuts the first clip
    EXPECT_EQ(audio->PlayingClip(*source), "SFX/cheering");
    EXPECT_TRUE(source->isPlaying());
    EXPECT_LE(audio->PlayingCount(), 2) << "the replaced clip stopped; the one-shot may still sound";
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // Stop on the source ends its one-shots too, so nothing may be left even if the click was
    // still sounding.
    EXPECT_EQ(audio->PlayingCount(), 0);
}

TEST_F(AudioTest, MuteIsVolumeZeroAndFollowsTheSourceWhilePlaying) {
    source->loop = true;
    source->volume = 0.5f;
    source->clip = Clip("shake");
    source->Play();
    EXPECT_NEAR(audio->PlayingVolume(*source), 0.5f, 0.01f);
    source->mute = true;
    // The new mute flag reaches the mixer when a frame runs, not at the moment it is set.
    runtime.RunFrames(1);
    EXPECT_EQ(audio->PlayingVolume(*source), 0.0f);
    EXPECT_TRUE(source->isPlaying()) << "muted, not stopped";
    source->mute = false;
    runtime.RunFrames(1);
    EXPECT_NEAR(audio->PlayingVolume(*source), 0.5f, 0.01f);
}

TEST_F(AudioTest, DestroyingTheSourceStopsItsSound) {
    source->loop = true;
    source->clip = Clip("slotMachine");
    source->Play();
    Destroy(&source->gameObject());
    runtime.RunFrames(1);
    EXPECT_EQ(audio->PlayingCount(), 0);
}

TEST_F(AudioTest, UnreadableFileIsReportedAndPlaysNothing) {
    LogCapture log;
    // Built directly with a path that does not exist, so the failure comes up when the clip is
    // played and not while loading it.
    AudioClip broken{"SFX/broken", "/nonexistent/broken.wav"};
    audio->PlayOneShot(*source, broken, 1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot load"));
    EXPECT_EQ(audio->PlayingCount(), 0);
}

}  // namespace
