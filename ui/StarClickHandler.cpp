/*
 * Polls the pointer each frame and turns an entry or a press into a ChangeStar call; the optional
 * Button is a second route there.
 */
#include "ui/StarClickHandler.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "ui/StarChanging.h"

void StarClickHandler::Awake() {
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.AddListener([this] {
            if (starRow) starRow->ChangeStar(Grade);
        });
}

// A star that appears under a resting pointer stays silent until the pointer moves or presses.
void StarClickHandler::OnEnable() {
    inside_ = false;
    lastPointer_ = engine::Input::mousePosition();
}

bool StarClickHandler::PointerOver() const {
    const engine::UIHit hit = engine::EventSystem::Raycast(engine::Input::mousePosition());
    // The hit graphic may be a child of the star, so the walk climbs towards the root looking for
    // this object.
    for (engine::Transform* t = hit.graphic ? &hit.graphic->gameObject().transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &gameObject()) return true;
    return false;
}

void StarClickHandler::Update() {
    const engine::Vector2 pointer = engine::Input::mousePosition();
    const bool moved = !(pointer == lastPointer_);
    lastPointer_ = pointer;
    if (!moved && !engine::Input::GetMouseButtonDown(0)) return;
    const bool over = PointerOver();
    if (over && (!inside_ || engine::Input::GetMouseButtonDown(0)) && starRow) starRow->ChangeStar(Grade);
    inside_ = over;
}
