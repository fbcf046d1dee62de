// Sound: clips loaded by resource path and sources that play them. Without an
// audio backend (headless runs, tests) sources only record what they were
// asked to play; the SDL audio module installs a backend that makes it heard.
//
//   auto clip = engine::AudioClip::Load("SFX/click");   // null when absent
//   source->PlayOneShot(clip);
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

struct AudioClip {
    std::string name;             // resource path, e.g. "SFX/click"
    std::filesystem::path file;

    // Finds the clip's file under the asset root (.wav or .ogg); null if none.
    static std::shared_ptr<const AudioClip> Load(const std::string& resourcePath);
};

class AudioSource;

// What actually makes sound; installed by the audio module.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // `pitch` scales the playback rate (and so the length): 1 as recorded.
    virtual void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume, float pitch = 1.0f) = 0;
    virtual void Play(const AudioSource& source, const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(const AudioSource& source) = 0;
    virtual bool IsPlaying(const AudioSource& source) const = 0;
};

namespace Audio {
void SetBackend(AudioBackend* backend);  // null for none
AudioBackend* backend();
}  // namespace Audio

class AudioSource : public Component {
public:
    struct PlayRecord {
        std::string clip;
        bool oneShot;
        bool muted;
        float volume = 1;  // the source's volume times the call's scale
        float pitch = 1;
    };

    std::shared_ptr<const AudioClip> clip;
    bool mute = false;
    bool loop = false;
    float volume = 1.0f;

    // The current clip, from its start, at `volume` times `volumeScale`.
    void Play(float volumeScale = 1.0f);
    void Stop();
    void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1.0f, float pitch = 1.0f);
    bool isPlaying() const;
    // Every play asked of this source, in order.
    const std::vector<PlayRecord>& history() const { return history_; }

    void OnDestroy() override;

private:
    std::vector<PlayRecord> history_;
};

}  // namespace engine
