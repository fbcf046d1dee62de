// Flies a reward icon from where a reward shows to its counter on the HUD.
// The three lists are indexed by fly type - 1 (1 coins, 2 shake item, 3 wall
// item): the icon's template, where it starts and where it lands.
//
//   if (FlyEffectCtrl::sInstance) FlyEffectCtrl::sInstance->FlyEffect(1, 0.3f);
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"
#include "engine/Template.h"

namespace engine {
class GameObject;
}

class FlyEffectCtrl : public engine::Component {
public:
    static FlyEffectCtrl* sInstance;  // set when it starts

    std::vector<engine::Ref<engine::GameObject>> startTransList, targetTransList;
    std::vector<engine::Template> effectObjList;

    void Start() override;
    void OnDestroy() override;

    void FlyEffect(int type, float delay);

private:
    engine::Sequence Fly(engine::Ref<engine::GameObject> icon, engine::Vector3 target, float delay);
};
