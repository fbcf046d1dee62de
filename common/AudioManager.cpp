#include "common/AudioManager.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ProcessReset.h"
#include "platform/Platform.h"

AudioManager* AudioManager::instance = nullptr;

namespace {
engine::ProcessReset resetAudioManager([] { AudioManager::instance = nullptr; });
}

void AudioManager::Awake() {
    instance = this;
    otherSoundAudioSources = gameObject().AddComponent<engine::AudioSource>();
    audioSources.push_back(otherSoundAudioSources);
}

void AudioManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool AudioManager::SoundOn() { return platform::Settings().GetInt("Sound_State", 1) != 0; }

std::shared_ptr<const engine::AudioClip> AudioManager::Clip(const std::string& name) {
    auto it = soundAudioClipDict.find(name);
    if (it != soundAudioClipDict.end()) return it->second;
    const std::string path = "SFX/" + name;
    // Clips load from "SFX/" only: a name that could reach elsewhere is a missing clip.
    const bool confined = name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
                          name.find("..") == std::string::npos;
    auto clip = confined ? engine::AudioClip::Load(path) : nullptr;
    if (!clip) {
        // Failures are not cached: the next call looks again.
        engine::Debug::LogError("Resouces目录下不存在音频文件:" + path);
        return nullptr;
    }
    soundAudioClipDict.emplace(name, clip);
    return clip;
}

void AudioManager::PlaySound(const std::string& name) {
    if (auto clip = Clip(name)) PlaySound(clip);
}

void AudioManager::PlaySound(const std::shared_ptr<const engine::AudioClip>& clip) {
    if (SoundOn() && soundAudioSources) soundAudioSources->PlayOneShot(clip);
}

void AudioManager::PlayOtherSound(const std::string& name) {
    auto clip = Clip(name);
    if (!clip || !SoundOn() || !otherSoundAudioSources) return;
    otherSoundAudioSources->clip = clip;
    otherSoundAudioSources->Play();
}

void AudioManager::PlaySoundStatic(const std::string& soundFileName) {
    if (instance) instance->PlaySound(soundFileName);
}

void AudioManager::PlaySoundStatic(const std::shared_ptr<const engine::AudioClip>& clip) {
    if (instance) instance->PlaySound(clip);
}

void AudioManager::PlayOtherSoundStatic(const std::string& soundFileName) {
    if (instance) instance->PlayOtherSound(soundFileName);
}

void AudioManager::SetAudio(bool bOpen) {
    if (!instance) return;
    for (engine::AudioSource* source : instance->audioSources)
        if (source) source->mute = !bOpen;
}
