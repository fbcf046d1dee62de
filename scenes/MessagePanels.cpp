/*
 * Builds two one-button notices that share a canvas. In both, a stretched holder carries the
 * controller component and the popup hangs below it; the controller receives the popup's root as
 * mainObj and the OK pill as closeBtn, so hiding mainObj leaves the controller itself active.
 */
#include "scenes/MessagePanels.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "scenes/UiKit.h"
#include "ui/MessageBox.h"
#include "ui/NetErrorPanel.h"

using engine::GameObject;
using namespace uikit;

namespace {

void MessageBoxPanel(GameObject* canvas) {
    // The component stays awake on this object while the panel itself is hidden.
    GameObject* holder = Stretched("MessageBox", canvas);
    auto* box = holder->AddComponent<MessageBox>();
    Popup popup = MakePopup("MessagePanel", holder, {820, 640}, "NOTICE", "");
    box->mainObj = popup.root;
    AddImage(Centered("Icon", popup.card, {150, 150}, {0, 140}), "icon_notice");
    // Starts empty and is handed to the component, since the wording differs from message to
    // message; the 720 x 180 box at size 44 limits how long one can be.
    box->contentText = AddInkText(Centered("ContentText", popup.card, {720, 180}, {0, -40}), "", 44);
    box->closeBtn = PillButton("MessageOkBtn", popup.card, {0.5f, 0}, {0, 56}, {360, 124}, "btn_green", "OK");
}

void NetErrorPanelView(GameObject* canvas) {
    GameObject* holder = Stretched("NetErrorPanel", canvas);
    auto* panel = holder->AddComponent<NetErrorPanel>();
    Popup popup = MakePopup("NetErrorPanelView", holder, {820, 680}, "NO CONNECTION", "");
    panel->mainObj = popup.root;
    AddImage(Centered("Icon", popup.card, {180, 180}, {0, 150}), "icon_no_network");
    // The wording is fixed here, so no pointer to this text is kept.
    AddInkText(Centered("Text", popup.card, {720, 180}, {0, -40}),
               "Network error.\nPlease check your connection and try again.", 42);
    panel->closeBtn = PillButton("NetErrorOkBtn", popup.card, {0.5f, 0}, {0, 56}, {360, 124}, "btn_green", "OK");
}

}  // namespace

void BuildMessagePanels() {
    engine::Runtime::BuildScope scope;  // the components wake once the panels are wired
    GameObject* canvas = GameObject::Create("MessageCanvas");
    canvas->AddComponent<engine::Canvas>()->sortingOrder = kMessageSortingOrder;
    MessageBoxPanel(canvas);
    NetErrorPanelView(canvas);
}
