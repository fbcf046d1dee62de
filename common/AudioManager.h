// The sound player of a scene: one-shot effects on `soundAudioSources`, and a
// second channel of its own that plays one clip at a time (a new clip cuts
// the previous one). Clips load lazily from "SFX/" + name and are kept; a
// name with a path separator or ".." is a missing clip.
// Nothing plays while "Sound_State" is 0; calls without a live instance are
// ignored.
//
//   AudioManager::PlaySoundStatic("click");
//   AudioManager::PlayOtherSoundStatic("reward_" + std::to_string(id));
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Component.h"

class AudioManager : public engine::Component {
public:
    static AudioManager* instance;

    std::vector<engine::AudioSource*> audioSources;       // muted and unmuted together by SetAudio
    engine::AudioSource* soundAudioSources = nullptr;     // one-shot effects
    engine::AudioSource* otherSoundAudioSources = nullptr;  // made at start: the second channel

    static void PlaySoundStatic(const std::string& soundFileName);
    static void PlaySoundStatic(const std::shared_ptr<const engine::AudioClip>& clip);
    static void PlayOtherSoundStatic(const std::string& soundFileName);
    static void SetAudio(bool bOpen);
    static void NormalButtonClick() { PlaySoundStatic("click"); }
    static void CloseButtonClick() { PlaySoundStatic("shutdown"); }

    void PlaySound(const std::string& name);
    void PlaySound(const std::shared_ptr<const engine::AudioClip>& clip);
    void PlayOtherSound(const std::string& name);

    void Awake() override;
    void OnDestroy() override;

private:
    static bool SoundOn();
    // The clip of a name, loaded on first use; null when there is no file.
    std::shared_ptr<const engine::AudioClip> Clip(const std::string& name);

    std::map<std::string, std::shared_ptr<const engine::AudioClip>> soundAudioClipDict;
};
