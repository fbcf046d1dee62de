// A two-state button: a click flips it, shows selObj while selected and
// unSelObj while not (exactly one of them), then calls the callback.
//
//   soundToggle->SetSelected(settings.GetInt("Sound_State", 1) == 1);   // no callback
//   soundToggle->SetCallBack([this] { OnSoundToggle(); });
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class ToggleButton : public engine::Component {
public:
    engine::Ref<engine::Button> clickBtn;
    engine::Ref<engine::GameObject> selObj;    // shown while selected
    engine::Ref<engine::GameObject> unSelObj;  // shown while not
    bool isSelected = false;
    std::function<void()> ClickCallBack;       // may be empty

    void Awake() override;

    void SetCallBack(std::function<void()> cb) { ClickCallBack = std::move(cb); }
    // Sets the state and shows it, without calling the callback.
    void SetSelected(bool b);
    bool IsSelected() const { return isSelected; }
    void OnClick();

private:
    void Refresh();
};
