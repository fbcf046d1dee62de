// The network-error panel, usable in any scene that holds one: it shows when
// the player asked for something that needs the network and it failed (no
// ad ready: AdCtrl::NetErrorPanelWanted, which it listens to while it lives).
// The component sits on an active object and shows or hides `mainObj`.
//
//   NetErrorPanel::ShowPanel();
//
// In a scene without one the call is skipped with a warning.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class NetErrorPanel : public engine::Component {
public:
    static NetErrorPanel* sInstance;

    engine::Ref<engine::GameObject> mainObj;  // the panel shown and hidden
    engine::Ref<engine::Button> closeBtn;

    static void ShowPanel();

    // Registers the instance and listens for the ad rules as soon as it wakes.
    void Awake() override;
    void OnDestroy() override;
    void OnClose();

private:
    engine::Subscription netErrorWanted_;
};
