// Makes AudioSources heard through SDL2_mixer: one-shots mix freely (a
// one-shot's pitch plays a resampled copy of its clip, made once per clip and
// pitch in steps of a hundredth); a
// source's Play() replaces what that source played before (looping when the
// source loops); a muted source plays at volume 0. Once a frame (Draw) the
// volume of every playing sound follows its source's mute and volume, so
// muting a source silences what it is already playing.
//
//   std::string error;
//   auto audio = engine::render::SdlAudio::Open(error);   // installs itself as the backend
//   if (audio) runtime.AddSystem(std::move(audio));       // null: the game runs silent
//
// Clips load on first use (WAV or OGG) and stay cached. SDL_AUDIODRIVER=dummy
// gives a silent device for tests.
#pragma once

#include <memory>
#include <string>

#include "engine/AudioSource.h"
#include "engine/Runtime.h"

namespace engine::render {

class SdlAudio : public AudioBackend, public RuntimeSystem {
public:
    static std::unique_ptr<SdlAudio> Open(std::string& error);
    ~SdlAudio() override;

    void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume, float pitch = 1.0f) override;
    void Play(const AudioSource& source, const AudioClip& clip, float volume, bool loop) override;
    void Stop(const AudioSource& source) override;
    bool IsPlaying(const AudioSource& source) const override;
    void Draw() override;

    // The clip name of what the source's Play() is sounding now, empty if none.
    std::string PlayingClip(const AudioSource& source) const;
    // Sounds playing now, one-shots included.
    int PlayingCount() const;
    // The mixer volume (0..1) of what the source's Play() is sounding, -1 if none.
    float PlayingVolume(const AudioSource& source) const;

private:
    struct State;
    explicit SdlAudio(std::unique_ptr<State> state);
    int Start(const AudioSource& source, const AudioClip& clip, float volume, bool loop, bool oneShot, float pitch = 1.0f);

    std::unique_ptr<State> state_;
};

}  // namespace engine::render
