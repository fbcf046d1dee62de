// The one-line message panel, usable in any scene that holds one. The
// component sits on an active object and shows or hides `mainObj`, so it is
// reachable while the message is hidden.
//
//   MessageBox::ShowMessage("No video available.Come back tomorrow.");
//
// In a scene without one the message is skipped with a warning.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class MessageBox : public engine::Component {
public:
    static MessageBox* sInstance;

    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::GameObject> mainObj;  // the panel shown and hidden
    engine::Ref<engine::Text> contentText;

    // Puts `content` into the text and shows the panel.
    static void ShowMessage(const std::string& content);

    // Registers the instance as soon as it wakes, so a message raised in the
    // scene's first frame is shown; wires the close button.
    void Awake() override;
    void OnDestroy() override;
    void OnClose();
};
