#include "engine/Input.h"

#include "engine/GameObject.h"
#include "engine/ProcessReset.h"
#include "engine/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

namespace {
struct PointerState {
    bool down = false, held = false, up = false;
    Vector2 position;
    Vector2 pressedAt;        // where the press landed
    Ref<ScrollRect> dragged;  // the scroll view a UI press began on
    std::function<void(Vector2)> boardHandler;
};
PointerState state;
// The board handler belongs to the scene that set it; a new runtime starts clean.
ProcessReset resetInput([] { state = PointerState{}; });
}  // namespace

namespace Input {
bool GetMouseButtonDown(int button) { return button == 0 && state.down; }
bool GetMouseButton(int button) { return button == 0 && state.held; }
bool GetMouseButtonUp(int button) { return button == 0 && state.up; }
Vector2 mousePosition() { return state.position; }
int touchCount() { return state.held ? 1 : 0; }

void SetBoardHandler(std::function<void(Vector2)> handler) { state.boardHandler = std::move(handler); }

void BeginFrame() {
    state.down = false;
    state.up = false;
}

void PointerPressed(Vector2 p) {
    if (state.held) PointerReleased(state.position);  // a missed release: end that press first
    state.position = p;
    state.pressedAt = p;
    state.down = true;
    state.held = true;
    state.dragged.reset();
    UIHit hit = EventSystem::Raycast(p);
    if (EventSystem::PointerDown(p)) {
        if (hit.graphic) state.dragged = hit.graphic->gameObject().GetComponentInParent<ScrollRect>();
        return;
    }
    if (state.boardHandler) {
        auto handler = state.boardHandler;  // the handler may replace itself
        handler(p);
    }
}

void PointerMoved(Vector2 p) {
    Vector2 delta = p - state.position;
    state.position = p;
    if (!state.held || !state.dragged) return;
    Canvas* canvas = state.dragged->gameObject().GetComponentInParent<Canvas>();
    float scale = canvas ? canvas->scaleFactor() : 1.0f;
    state.dragged->Drag(delta / scale);
    if (Vector2::Distance(p, state.pressedAt) > kDragSlop) EventSystem::CancelPress();
}

void PointerReleased(Vector2 p) {
    state.position = p;
    if (!state.held) return;
    state.held = false;
    state.up = true;
    state.dragged.reset();
    EventSystem::PointerUp(p);
}
}  // namespace Input

}  // namespace engine
