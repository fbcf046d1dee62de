// The widgets of one row of the slot machine's help panel: the kind's
// picture (its symbols), the amount it pays and its chance.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class Description : public engine::Component {
public:
    engine::Ref<engine::GameObject> picture;
    engine::Ref<engine::Text> valueText;
    engine::Ref<engine::Text> chanceText;
};
