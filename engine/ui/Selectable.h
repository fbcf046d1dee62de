// Base of the widgets a pointer can press: Button and Toggle. It keeps the
// interactable switch and the pressed state the renderer shows.
#pragma once

#include "engine/Component.h"

namespace engine {

class Graphic;

class Selectable : public Component {
public:
    bool interactable = true;
    Graphic* targetGraphic = nullptr;  // tinted by state when drawn; may be null

    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    bool isPressed() const { return pressed_; }

    // Pointer events routed here by the EventSystem.
    void PointerDown() { pressed_ = IsInteractable(); }
    void PointerExit() { pressed_ = false; }
    // A release over the widget after a press on it: a click.
    void PointerUp() {
        bool wasPressed = pressed_;
        pressed_ = false;
        if (wasPressed && IsInteractable()) OnClick();
    }

protected:
    virtual void OnClick() = 0;

private:
    bool pressed_ = false;
};

}  // namespace engine
