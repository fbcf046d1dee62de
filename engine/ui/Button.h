// A pressable widget with click listeners.
//
//   button->onClick.AddListener([this] { OnSettings(); });
//   button->interactable = false;   // shown greyed, clicks ignored
//   button->Click();                // as if tapped (tests, scripted input)
#pragma once

#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    Event<> onClick;

    // Runs the listeners when the button is interactable, active and enabled.
    // Returns whether it did.
    bool Click() {
        if (!IsInteractable()) return false;
        onClick.Invoke();
        return true;
    }

protected:
    void OnClick() override { onClick.Invoke(); }
};

}  // namespace engine
