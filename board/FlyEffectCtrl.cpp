/*
 * Spawns an icon at a start object, glides it to a target point and destroys it there. FlyEffect
 * checks the type and creates the icon; the Fly sequence waits, plays the sound and moves it. The
 * target is copied at the call, so an icon doesn't follow a counter that moves during the flight.
 */
#include "board/FlyEffectCtrl.h"

#include "common/AudioManager.h"
#include "engine/GameObject.h"
#include "engine/ProcessReset.h"

FlyEffectCtrl* FlyEffectCtrl::sInstance = nullptr;

namespace {
engine::ProcessReset resetFly([] { FlyEffectCtrl::sInstance = nullptr; });
constexpr float kArrival = 0.02f;  // units from the target at which the icon lands
constexpr float kFollow = 0.05f;   // fraction of the way covered per frame
}  // namespace

void FlyEffectCtrl::Start() { sInstance = this; }

void FlyEffectCtrl::OnDestroy() {
    // A newer instance may have taken the pointer already and must keep it.
    if (sInstance == this) sInstance = nullptr;
}

void FlyEffectCtrl::FlyEffect(int type, float delay) {
    const size_t i = static_cast<size_t>(type - 1);
    if (type < 1 || i >= effectObjList.size() || i >= startTransList.size() || i >= targetTransList.size()) return;
    if (!startTransList[i] || !targetTransList[i]) return;
    engine::GameObject* icon = engine::Instantiate(effectObjList[i], &transform());
    if (!icon) return;
    icon->transform().SetLocalScale(engine::Vector3::one());
    icon->transform().SetLocalRotation(engine::Quaternion::identity());
    icon->SetActive(true);
    icon->transform().SetPosition(startTransList[i]->transform().position());
    StartSequence(Fly(icon, targetTransList[i]->transform().position(), delay));
}

engine::Sequence FlyEffectCtrl::Fly(engine::Ref<engine::GameObject> icon, engine::Vector3 target, float delay) {
    if (delay > 0) co_await engine::Wait(delay);
    AudioManager::PlaySoundStatic("add");
    // Each frame covers 5% of what is left, so the icon slows down and needs the arrival limit to
    // finish: from 1 unit away it takes 77 moves.
    while (icon && engine::Vector3::Distance(icon->transform().position(), target) > kArrival) {
        icon->transform().SetPosition(engine::Vector3::Lerp(icon->transform().position(), target, kFollow));
        co_await engine::NextFrame();
    }
    if (!icon) co_return;
    icon->transform().SetPosition(target);
    engine::Destroy(icon.get());
}
