/*
 * Shakes the camera, kicks the pieces, stops the pusher and plays the reward sound. The earth
 * shake is driven by Update: after its delay a flag is raised, and Update jitters the camera while
 * internalShakeLength counts down. The fruit and super shakes share ShakeBy, which runs the camera
 * jiggle as a sequence and kicks at once. Both ways place the camera relative to
 * cameraOriginalPosition, read once in Awake, so a camera that is moved later is put back at the
 * old spot.
 */
#include "board/EffectsManager.h"

#include "board/Pusher.h"
#include "common/AudioManager.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/Rigidbody.h"

namespace {
constexpr float kJiggleRadius = 0.05f;  // units
constexpr float kJiggleStep = 0.01f;    // per frame, up to kJiggleEnd
constexpr float kJiggleEnd = 0.1f;
constexpr float kKickTurn = 10;         // degrees, at most, about each axis

engine::Transform* MainCamera() {
    engine::Camera* camera = engine::Camera::main();
    return camera ? &camera->transform() : nullptr;
}

Pusher* FindPushBar() {
    engine::GameObject* bar = engine::GameObject::FindWithTag("PushBar");
    return bar ? bar->GetComponent<Pusher>() : nullptr;
}
}  // namespace

engine::Vector3 EffectsManager::InsideUnitSphere() {
    // Draws points in a cube and rejects those outside the sphere, which keeps the spread even;
    // about 52% pass, so about two draws are needed on average.
    for (;;) {
        engine::Vector3 p{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                          engine::Random::Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1) return p;
    }
}

void EffectsManager::Awake() {
    pushBar = FindPushBar();
    internalShakeLength = shakeLength;
    if (engine::Transform* camera = MainCamera()) cameraOriginalPosition = camera->position();
}

// Types 0 to 4 just play the sound, 5 adds the earth shake and 6 the pusher stop; other values do
// nothing.
void EffectsManager::runEffect(int typeOfCoin, int /*coinValue*/) {
    switch (typeOfCoin) {
        case 0: case 1: case 2: case 3: case 4: playRewardSFX(); break;
        case 5:
            triggerEarthShakeEffect();
            playRewardSFX();
            break;
        case 6:
            triggerStopCoin();
            playRewardSFX();
            break;
        default: break;
    }
}

void EffectsManager::playRewardSFX() {
    engine::Camera* camera = engine::Camera::main();
    if (!rewardSound || !camera) return;
    if (auto* source = camera->GetComponent<engine::AudioSource>()) source->PlayOneShot(rewardSound);
}

void EffectsManager::triggerEarthShakeEffect() { Invoke(kShakeDelay, [this] { ShakeEffect(); }); }

// Raises the flag and leaves internalShakeLength alone, so a call during a running shake neither
// lengthens it nor kicks again.
void EffectsManager::ShakeEffect() {
    shakeEverything = true;
    engine::Handheld::Vibrate();
    AudioManager::PlaySoundStatic("shake");
}

void EffectsManager::ShakeOnPlayFieldByFruit() { Invoke(kShakeDelay, [this] { ShakeByFruit(); }); }
void EffectsManager::ShakeByFruit() { ShakeBy(shakeFruitForce); }
void EffectsManager::ShakeOnPlayFieldBySuperShake() { Invoke(kShakeDelay, [this] { ShakeBySuperShake(); }); }
void EffectsManager::ShakeBySuperShake() { ShakeBy(superShakeForce); }

void EffectsManager::ShakeBy(engine::Vector3 force) {
    StartSequence(CameraJiggle());
    engine::Handheld::Vibrate();
    AudioManager::PlaySoundStatic("shake");
    KickPieces(force);
}

void EffectsManager::KickPieces(engine::Vector3 force) {
    if (!playFieldArea) return;
    for (engine::Transform* child : playFieldArea->transform().children()) {
        auto* body = child->gameObject().GetComponent<engine::Rigidbody>();
        if (!body) continue;
        body->AddForce(force);
        const float x = engine::Random::Range(-kKickTurn, kKickTurn);
        const float y = engine::Random::Range(-kKickTurn, kKickTurn);
        const float z = engine::Random::Range(-kKickTurn, kKickTurn);
        child->Rotate({x, y, z});
    }
}

engine::Sequence EffectsManager::CameraJiggle() {
    // About ten frames, counted in fixed steps, so the duration follows the frame rate.
    for (float t = 0; t < kJiggleEnd; t += kJiggleStep) {
        if (engine::Transform* camera = MainCamera()) camera->SetPosition(cameraOriginalPosition + InsideUnitSphere() * kJiggleRadius);
        co_await engine::NextFrame();
    }
    if (engine::Transform* camera = MainCamera()) camera->SetPosition(cameraOriginalPosition);
}

void EffectsManager::Update() {
    if (!shakeEverything) return;
    engine::Transform* camera = MainCamera();
    if (internalShakeLength > 0) {
        if (camera) camera->SetPosition(cameraOriginalPosition + InsideUnitSphere() * shakeAmount);
        // Equal on the first frame of a shake, before time is subtracted, which gives one kick per
        // shake.
        if (internalShakeLength == shakeLength) KickPieces(shakeForce);
        internalShakeLength -= engine::Time::deltaTime();
    } else {
        shakeEverything = false;
        if (camera) camera->SetPosition(cameraOriginalPosition);
        // Refilled for the next shake; the test for the kick relies on this exact copy.
        internalShakeLength = shakeLength;
    }
}

void EffectsManager::triggerStopCoin() { StartSequence(PusherStop()); }

engine::Sequence EffectsManager::PusherStop() {
    pushBar = FindPushBar();
    if (!pushBar) co_return;
    pushBar->paused = true;
    co_await engine::Wait(timeToPausePusher);
    // Tested again because the pusher may have been destroyed during the wait.
    if (pushBar) pushBar->paused = false;
}
