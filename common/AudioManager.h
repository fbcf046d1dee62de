// The sound player of a scene: one-shot effects on `soundAudioSources`, and a
// second channel of its own that plays one clip at a time (a new clip cuts
// the previous one). Clips load lazily from "SFX/" + name and are kept; a
// name with a path separator or ".." is a missing clip.
// Nothing plays while "Sound_State" is 0; calls without a live instance are
// ignored.
//
// Every clip plays at the volume of its role (Mix): a button click well below
// a prize, coin landings quieter still and each a little off in pitch, so a
// heap falling does not buzz. The scene's music (`music`, a clip played in a
// loop on a source of its own) plays while "Music_State" is 1; SetMusic
// switches it; the sound switch leaves it alone.
//
//   AudioManager::PlaySoundStatic("click");
//   AudioManager::PlayOtherSoundStatic("reward_" + std::to_string(id));
//   AudioManager::SetMusic(false);
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Component.h"

class AudioManager : public engine::Component {
public:
    static AudioManager* instance;

    // How a clip plays in the mix.
    struct Mix {
        float volume = 1;      // 0..1, times the source's volume
        float pitchSpread = 0; // each play's pitch lies within 1 ± this
    };
    // The mix of a clip by its name ("click") or resource path ("SFX/click").
    static Mix MixOf(const std::string& clipName);

    std::vector<engine::AudioSource*> audioSources;       // muted and unmuted together by SetAudio
    engine::AudioSource* soundAudioSources = nullptr;     // one-shot effects
    engine::AudioSource* otherSoundAudioSources = nullptr;  // made at start: the second channel
    std::string music;                                    // the scene's music clip, empty for none
    engine::AudioSource* musicAudioSource = nullptr;      // made at start: loops `music`

    static void PlaySoundStatic(const std::string& soundFileName);
    static void PlaySoundStatic(const std::shared_ptr<const engine::AudioClip>& clip);
    static void PlayOtherSoundStatic(const std::string& soundFileName);
    static void SetAudio(bool bOpen);
    // Starts (true) or stops the live scene's music.
    static void SetMusic(bool on);
    static void NormalButtonClick() { PlaySoundStatic("click"); }
    static void CloseButtonClick() { PlaySoundStatic("shutdown"); }

    void PlaySound(const std::string& name);
    void PlaySound(const std::shared_ptr<const engine::AudioClip>& clip);
    void PlayOtherSound(const std::string& name);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static bool SoundOn();
    static bool MusicOn();
    // The clip of a name, loaded on first use; null when there is no file.
    std::shared_ptr<const engine::AudioClip> Clip(const std::string& name);
    void StartMusic();
    // A pitch within 1 ± spread, from a generator of the sound's own (the
    // game's random draws stay as they are).
    float Pitch(float spread);

    std::map<std::string, std::shared_ptr<const engine::AudioClip>> soundAudioClipDict;
    // The pitch variation's own generator: sounds never draw from the game's
    // seeded one, so whether a clip plays cannot change how the game plays.
    uint32_t pitchState_ = 0x2545F491u;
};
