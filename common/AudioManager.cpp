/*
 * Finds a clip by name, takes its volume and pitch spread from the mix table and plays it on one
 * of three sources: effects, second channel or music. The static calls forward to `instance`,
 * which Awake sets. Awake also adds the second channel and the music source, so it has to run
 * before Start, which begins the music. The effects source is not made here; PlaySound is silent
 * while that pointer is null. The sound switch is read at the moment of playing, so a change
 * affects the next clip, not one already sounding.
 */
#include "common/AudioManager.h"

#include <string_view>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ProcessReset.h"
#include "platform/Platform.h"

AudioManager* AudioManager::instance = nullptr;

namespace {
engine::ProcessReset resetAudioManager([] { AudioManager::instance = nullptr; });

// The mix, by role: a name, or a prefix ending in "_" for a family of clips.
// Clips not listed play at full volume.
struct MixRow {
    const char* name;
    AudioManager::Mix mix;
};
// An exact name wins over a family wherever it stands: "reward_2" plays at 1.0, while "reward_3"
// and "reward_20" take 0.75 from "reward_". If two families matched, the earlier row would win. A
// key must not be empty, as its last character is read.
constexpr MixRow kMix[] = {
    // Buttons: heard, never loud.
    {"click", {0.3f}},
    {"shutdown", {0.3f}},
    // Coins landing on the heap: quiet and each a little off in pitch.
    {"coins_drop_", {0.28f, 0.07f}},
    {"hit", {0.45f, 0.05f}},
    // The board at work.
    {"slot", {0.5f}},
    {"slotMachine", {0.4f}},
    {"up", {0.45f}},
    {"down", {0.45f}},
    {"shake", {0.55f}},
    {"fruit_drop", {0.55f}},
    {"add", {0.45f}},
    {"BombWhistle", {0.7f}},
    // Prizes, the jackpot and the crowd above everything.
    {"reward_", {0.75f}},
    {"reward_2", {1.0f}},
    {"cheering", {0.9f}},
    // The lucky draw.
    {"ld_spin", {0.4f}},
    {"ld_spin_start", {0.45f}},
    {"ld_spin_stop", {0.55f}},
    {"ld_slot_start", {0.5f}},
    {"ld_card_pop", {0.5f}},
    {"ld_scratch", {0.35f}},
    {"ld_win", {0.75f}},
    {"ld_jackpot", {1.0f}},
    // Music, under everything.
    {"music_", {0.32f}},
};
}  // namespace

AudioManager::Mix AudioManager::MixOf(const std::string& clipName) {
    std::string_view name = clipName;
    // Both forms of a name have to reach the same row: PlaySound asks with the clip's own name,
    // PlayOtherSound with the caller's.
    if (name.starts_with("SFX/")) name.remove_prefix(4);
    auto isFamily = [](std::string_view key) { return key.back() == '_'; };
    const MixRow* best = nullptr;
    for (const MixRow& row : kMix) {
        const std::string_view key = row.name;
        const bool family = isFamily(key);
        if (family ? name.starts_with(key) : name == key)
            if (!best || (!family && isFamily(best->name))) best = &row;  // a name beats its family
    }
    return best ? best->mix : Mix{};
}

void AudioManager::Awake() {
    instance = this;
    otherSoundAudioSources = gameObject().AddComponent<engine::AudioSource>();
    audioSources.push_back(otherSoundAudioSources);
    musicAudioSource = gameObject().AddComponent<engine::AudioSource>();
    musicAudioSource->loop = true;
}

void AudioManager::Start() {
    if (MusicOn()) StartMusic();
}

// Another AudioManager may have taken over `instance` before this one is destroyed; without the
// comparison its pointer would be lost.
void AudioManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// The two switches read differently: a stored 2 counts as sound on but as music off. Both count as
// on when nothing is stored.
bool AudioManager::SoundOn() { return platform::Settings().GetInt("Sound_State", 1) != 0; }
bool AudioManager::MusicOn() { return platform::Settings().GetInt("Music_State", 1) == 1; }

float AudioManager::Pitch(float spread) {
    // A clip without spread leaves the generator where it was.
    if (spread <= 0) return 1;
    pitchState_ = pitchState_ * 1664525u + 1013904223u;
    // Dropping the low 8 bits leaves 24, which a float holds exactly, so `unit` cannot round up to
    // 1. With spread 0.07, a unit of 0 gives 0.93 and 0.5 gives 1.
    const float unit = static_cast<float>(pitchState_ >> 8) / static_cast<float>(1u << 24);  // [0, 1)
    return 1 + spread * (2 * unit - 1);
}

// Does not consult "Music_State"; Start checks it first, and SetMusic goes by its argument.
void AudioManager::StartMusic() {
    if (music.empty() || !musicAudioSource) return;
    auto clip = Clip(music);
    if (!clip) return;
    musicAudioSource->clip = clip;
    musicAudioSource->Play(MixOf(music).volume);
}

// Changes playback without storing the setting, so the caller has to keep "Music_State" in step.
void AudioManager::SetMusic(bool on) {
    if (!instance || !instance->musicAudioSource) return;
    if (on)
        instance->StartMusic();
    else
        instance->musicAudioSource->Stop();
}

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
    if (!clip || !SoundOn() || !soundAudioSources) return;
    const Mix mix = MixOf(clip->name);
    soundAudioSources->PlayOneShot(clip, mix.volume, Pitch(mix.pitchSpread));
}

// The clip is looked up before the switch is read, so a missing one is logged even with sound off.
// The clip's volume applies here, but not its pitch spread.
void AudioManager::PlayOtherSound(const std::string& name) {
    auto clip = Clip(name);
    if (!clip || !SoundOn() || !otherSoundAudioSources) return;
    otherSoundAudioSources->clip = clip;
    otherSoundAudioSources->Play(MixOf(name).volume);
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

// Reaches the sources listed in `audioSources`. Awake lists the second channel but not the music
// source, which therefore keeps sounding.
void AudioManager::SetAudio(bool bOpen) {
    if (!instance) return;
    for (engine::AudioSource* source : instance->audioSources)
        if (source) source->mute = !bOpen;
}
