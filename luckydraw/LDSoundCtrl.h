// The lucky-draw scene's sounds on one audio source: one-shots for the
// prizes, the slot's start, a scratch card opening and scratching (at most
// one scratch every kScratchGap seconds, so a long stroke rasps rather than
// buzzes); the wheel's start,
// turn and stop take the source over (each cuts what it was playing). The
// source is silent while the game's sound setting "Sound_State" is off.
//
//   if (LDSoundCtrl* sound = LDSoundCtrl::sInstance) sound->SpinStart();
#pragma once

#include <memory>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Ref.h"

class LDSoundCtrl : public engine::Component {
public:
    static LDSoundCtrl* sInstance;
    static constexpr double kScratchGap = 0.15;  // seconds of game time between two scratch sounds

    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<const engine::AudioClip> jacketPot, unJacketPot, spin, spinStart, spinStop, popGGKPanel, slot, scratch;

    void Start() override;
    void OnDestroy() override;

    // Volume 1 when open, else 0.
    void SetSoundState(bool bOpen);
    void JacketPot() { OneShot(jacketPot); }
    void UnJacketPot() { OneShot(unJacketPot); }
    void PopGGKPanel() { OneShot(popGGKPanel); }
    void StartSlot() { OneShot(slot); }
    // A scratch card's cover was scratched; quiet until kScratchGap has passed since the last one heard.
    void Scratch();
    void Spin() { TakeOver(spin); }
    void SpinStart() { TakeOver(spinStart); }
    void SpinStop() { TakeOver(spinStop); }

private:
    double lastScratch_ = -1e9;  // game time of the last scratch sound
    void OneShot(const std::shared_ptr<const engine::AudioClip>& clip);
    void TakeOver(const std::shared_ptr<const engine::AudioClip>& clip);
};
