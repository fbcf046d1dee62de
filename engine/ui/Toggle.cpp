/*
 * Sets or flips an on/off state; clicks and code both go through SetIsOn, which ignores an
 * unchanged value.
 */
#include "engine/ui/Toggle.h"

#include "engine/GameObject.h"

namespace engine {

void Toggle::Awake() {
    if (graphic) graphic->SetActive(isOn_);
}

void Toggle::SetIsOn(bool value, bool notify) {
    if (isOn_ == value) return;
    isOn_ = value;
    if (graphic) graphic->SetActive(isOn_);
    // Comes last, so listeners already see the new state.
    if (notify) onValueChanged.Invoke(isOn_);
}

bool Toggle::Click() {
    if (!IsInteractable()) return false;
    SetIsOn(!isOn_);
    return true;
}

}  // namespace engine
