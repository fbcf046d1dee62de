// A list of scene objects looked up by index (the shop and fruit panels).
//
//   engine::GameObject* icon = container->GetGameObj(3);   // null outside the list
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

class GameObjContainer : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> GameObjList;

    engine::GameObject* GetGameObj(int idx) const {
        return idx >= 0 && static_cast<size_t>(idx) < GameObjList.size() ? GameObjList[static_cast<size_t>(idx)].get()
                                                                         : nullptr;
    }
    // The key is not used.
    engine::GameObject* GetGameObj(int idx, const std::string& /*key*/) const { return GetGameObj(idx); }
};
