// Board effects: the earth shake (camera jitter for shakeLength seconds and
// one kick to every piece), the fruit and super shakes (a short camera jiggle
// and a kick), the pusher stop and the reward sound. The pieces kicked are
// the direct children of playFieldArea that have a rigid body; each gets the
// force for one physics step and a random turn of up to 10° about each axis.
//
//   effects->triggerEarthShakeEffect();          // the shake item: 0.7 s later
//   effects->runEffect(5, 1);                    // a QuakeShakeCoin's effect
#pragma once

#include <memory>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"

namespace engine {
class GameObject;
}
class CoinSpawner;
class Pusher;

class EffectsManager : public engine::Component {
public:
    static constexpr float kShakeDelay = 0.7f;  // seconds from the trigger to a shake

    engine::Ref<engine::GameObject> playFieldArea;  // its direct children are the pieces kicked
    engine::Ref<CoinSpawner> coinSpawner;
    std::shared_ptr<const engine::AudioClip> rewardSound;  // may be absent
    float timeToPausePusher = 3;                     // seconds the pusher stops
    engine::Ref<Pusher> pushBar;                     // found by the tag "PushBar"
    bool shakeEverything = false;                    // an earth shake is running
    float shakeLength = 1;                           // seconds of an earth shake
    float internalShakeLength = 1;                   // seconds left of the running earth shake
    float shakeAmount = 2;                           // camera jitter radius of the earth shake (units)
    engine::Vector3 shakeForce, shakeFruitForce, superShakeForce;  // per piece, for one step (mass·units/s²)
    engine::Vector3 cameraOriginalPosition;          // rest position of the main camera

    void Awake() override;
    void Update() override;

    void runEffect(int typeOfCoin, int coinValue);
    void playRewardSFX();
    void triggerEarthShakeEffect();
    void ShakeEffect();
    void ShakeOnPlayFieldByFruit();
    void ShakeByFruit();
    void ShakeOnPlayFieldBySuperShake();
    void ShakeBySuperShake();
    void triggerStopCoin();
    void triggerBumperEffect() {}
    void triggerCashEffect(int /*amount*/) {}
    void triggerBullsEyeEffect() {}
    void triggerGiftCoin() {}
    void triggerCollectableDonut(int /*amount*/, int /*effect*/) {}
    void triggerCollectableDice(int /*amount*/, int /*effect*/) {}
    void triggerCollectableGoldBar(int /*amount*/, int /*effect*/) {}
    void showPopupText(int /*popupToShow*/) {}

private:
    // Force and a random turn for every piece.
    void KickPieces(engine::Vector3 force);
    // The fruit and super shakes: jiggle, vibration, sound, kick.
    void ShakeBy(engine::Vector3 force);
    engine::Sequence CameraJiggle();
    engine::Sequence PusherStop();
    static engine::Vector3 InsideUnitSphere();
};
