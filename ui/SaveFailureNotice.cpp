/*
 * Mirrors the settings store's commit error onto a full-screen panel. Create builds the canvas,
 * shade and label in code, and Update then compares the store's error with the last one shown and
 * acts only when it differs.
 */
#include "ui/SaveFailureNotice.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/Platform.h"

SaveFailureNotice* SaveFailureNotice::Create() {
    engine::Runtime::BuildScope scope;
    engine::GameObject* root = engine::GameObject::Create("SaveFailureNotice");
    root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    auto* self = root->AddComponent<SaveFailureNotice>();

    // The panel takes every press: nothing under it can be tapped.
    engine::GameObject* panel = engine::GameObject::Create("Panel", &root->transform());
    panel->AddComponent<engine::RectTransform>()->Stretch();
    auto* shade = panel->AddComponent<engine::Image>();
    shade->color = engine::Color(0.05f, 0.02f, 0.02f, 0.85f);
    shade->raycastTarget = true;
    engine::GameObject* label = engine::GameObject::Create("Text", &panel->transform());
    label->AddComponent<engine::RectTransform>()->Stretch(80);
    auto* text = label->AddComponent<engine::Text>();
    text->fontSize = 48;
    text->color = engine::Color::white();
    text->bold = true;
    // Only this child is switched on and off. The component sits on the root, which stays active,
    // so Update keeps running while the panel is hidden.
    panel->SetActive(false);
    self->panel = panel;
    self->text = text;
    return self;
}

void SaveFailureNotice::Update() {
    const std::string& error = platform::Settings().commitError();
    // Without this return the log would gain a line every frame. A change from one reason to
    // another replaces the text but is not logged; only the first failure and the recovery are.
    if (error == shownError_) return;
    // The player reads it on the screen; the log keeps it.
    if (error.empty())
        engine::Debug::Log("settings store " + platform::Settings().location() + ": progress saved again");
    else if (shownError_.empty())
        engine::Debug::Log(std::string(kMessage) + error + " (" + platform::Settings().location() + ")");
    shownError_ = error;
    if (text) text->text = kMessage + error;
    if (panel) panel->SetActive(!error.empty());
}
