// An on/off switch. `graphic` (for example a check mark) is shown while on.
//
//   toggle->onValueChanged.AddListener([](bool on) { SetSound(on); });
//   toggle->SetIsOn(false, /*notify=*/false);   // set without calling listeners
#pragma once

#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class GameObject;

class Toggle : public Selectable {
public:
    Event<bool> onValueChanged;
    GameObject* graphic = nullptr;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value, bool notify = true);
    bool Click();  // flips it when interactable; returns whether it did

    void Awake() override;

protected:
    void OnClick() override { SetIsOn(!isOn_); }

private:
    bool isOn_ = true;
};

}  // namespace engine
