#include "luckydraw/LDSoundCtrl.h"

#include "engine/ProcessReset.h"
#include "engine/Time.h"
#include "platform/Platform.h"

LDSoundCtrl* LDSoundCtrl::sInstance = nullptr;

namespace {
engine::ProcessReset resetLDSoundCtrl([] { LDSoundCtrl::sInstance = nullptr; });
}

void LDSoundCtrl::Start() {
    sInstance = this;
    SetSoundState(platform::Settings().GetInt("Sound_State", 1) == 1);
}

void LDSoundCtrl::OnDestroy() {
    if (sInstance == this) sInstance = nullptr;
}

void LDSoundCtrl::SetSoundState(bool bOpen) {
    if (audioSource) audioSource->volume = bOpen ? 1.0f : 0.0f;
}

void LDSoundCtrl::OneShot(const std::shared_ptr<const engine::AudioClip>& clip) {
    if (audioSource && clip) audioSource->PlayOneShot(clip);
}

void LDSoundCtrl::TakeOver(const std::shared_ptr<const engine::AudioClip>& clip) {
    if (!audioSource || !clip) return;
    audioSource->clip = clip;
    audioSource->Play();
}

void LDSoundCtrl::Scratch() {
    const double now = engine::Time::time();
    if (now - lastScratch_ < kScratchGap) return;
    lastScratch_ = now;
    OneShot(scratch);
}
