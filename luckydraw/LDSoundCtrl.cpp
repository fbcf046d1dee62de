/*
 * Plays clips on one shared source, either over the current sound (OneShot) or in place of it
 * (TakeOver). Both take the clip's volume from AudioManager by its name, while the source's own
 * volume serves as the mute switch.
 */
#include "luckydraw/LDSoundCtrl.h"

#include "common/AudioManager.h"
#include "engine/ProcessReset.h"
#include "engine/Time.h"
#include "platform/Platform.h"

LDSoundCtrl* LDSoundCtrl::sInstance = nullptr;

namespace {
engine::ProcessReset resetLDSoundCtrl([] { LDSoundCtrl::sInstance = nullptr; });
}

void LDSoundCtrl::Start() {
    sInstance = this;
    // A setting never stored reads as 1, so sound starts on.
    SetSoundState(platform::Settings().GetInt("Sound_State", 1) == 1);
}

void LDSoundCtrl::OnDestroy() {
    if (sInstance == this) sInstance = nullptr;
}

void LDSoundCtrl::SetSoundState(bool bOpen) {
    if (audioSource) audioSource->volume = bOpen ? 1.0f : 0.0f;
}

// Each clip at its role's volume in the game's mix.
void LDSoundCtrl::OneShot(const std::shared_ptr<const engine::AudioClip>& clip) {
    if (audioSource && clip) audioSource->PlayOneShot(clip, AudioManager::MixOf(clip->name).volume);
}

void LDSoundCtrl::TakeOver(const std::shared_ptr<const engine::AudioClip>& clip) {
    if (!audioSource || !clip) return;
    audioSource->clip = clip;
    audioSource->Play(AudioManager::MixOf(clip->name).volume);
}

void LDSoundCtrl::Scratch() {
    const double now = engine::Time::time();
    // A refused call leaves lastScratch_ alone, so scratches at 0, 0.1 and 0.2 seconds sound at 0
    // and 0.2.
    if (now - lastScratch_ < kScratchGap) return;
    lastScratch_ = now;
    OneShot(scratch);
}
