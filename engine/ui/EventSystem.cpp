/*
 * Builds the draw order of the UI and uses it backwards to find what a pointer hits, so drawing
 * and hit testing agree on what is on top. A press remembers the widget it began on in shared
 * state; the release casts again and clicks only if it finds that same widget. Cancelling clears
 * the remembered widget, which leaves the later release nothing to act on.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ProcessReset.h"
#include "engine/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {
Ref<Selectable> pressed;  // the widget the current press began on
ProcessReset resetPressed([] { pressed.reset(); });

// A parent goes in before its children, so children draw above it. A disabled graphic is left out
// alone, while an inactive object takes its whole subtree with it.
void CollectGraphics(GameObject& go, std::vector<Graphic*>& out) {
    if (!go.activeSelf()) return;
    for (Graphic* g : go.GetComponents<Graphic>())
        if (g->enabled()) out.push_back(g);
    for (Transform* child : go.transform().children()) CollectGraphics(child->gameObject(), out);
}

std::vector<Canvas*> RootCanvases() {
    std::vector<Canvas*> canvases;
    for (GameObject* go : Runtime::Current().AllObjects()) {
        if (!go->activeInHierarchy()) continue;
        Canvas* c = go->GetComponent<Canvas>();
        if (!c || !c->enabled()) continue;
        // A canvas below another is no root: the outer canvas's walk already collects its
        // graphics, and listing it again would draw them twice.
        if (go->transform().parent() && go->transform().parent()->gameObject().GetComponentInParent<Canvas>()) continue;
        canvases.push_back(c);
    }
    // The stable sort keeps canvases of equal sortingOrder in the order the runtime lists them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

// The walk starts at the parent, so a mask does not restrict hits on a graphic of its own object.
// The point must lie inside every masking rectangle above.
bool InsideMasks(GameObject& go, Vector2 canvasPoint) {
    for (Transform* t = go.transform().parent(); t; t = t->parent()) {
        GameObject& o = t->gameObject();
        if (!o.GetComponent<RectMask>()) continue;
        auto* rt = o.GetComponent<RectTransform>();
        if (rt && !rt->ContainsCanvasPoint(canvasPoint)) return false;
    }
    return true;
}
}  // namespace

namespace EventSystem {

std::vector<Graphic*> DrawOrder() {
    std::vector<Graphic*> out;
    for (Canvas* c : RootCanvases()) {
        // Laying out first lets a raycast made before this frame's LateUpdate test current
        // rectangles.
        c->Layout();
        CollectGraphics(c->gameObject(), out);
    }
    return out;
}

UIHit Raycast(Vector2 screenPoint) {
    std::vector<Graphic*> order = DrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Graphic* g = *it;
        if (!g->raycastTarget) continue;
        Canvas* canvas = g->gameObject().GetComponentInParent<Canvas>();
        Vector2 p = canvas ? canvas->ScreenToCanvas(screenPoint) : screenPoint;
        if (!g->rectTransform().ContainsCanvasPoint(p) || !InsideMasks(g->gameObject(), p)) continue;
        // The search ends at the first graphic hit, so one with no Selectable above it still
        // blocks the widgets behind it.
        return {g, g->gameObject().GetComponentInParent<Selectable>()};
    }
    return {};
}

bool PointerDown(Vector2 screenPoint) {
    UIHit hit = Raycast(screenPoint);
    // This also stores null, so a press on bare graphics forgets any earlier widget.
    pressed = hit.selectable;
    if (hit.selectable) hit.selectable->PointerDown();
    return static_cast<bool>(hit);
}

void PointerUp(Vector2 screenPoint) {
    Selectable* was = pressed.get();
    // Cleared before the widget is told, so that a press begun by a click listener is not wiped
    // afterwards.
    pressed.reset();
    if (!was) return;
    // The new raycast means that a widget covered or moved since the press gets PointerExit and no
    // click.
    if (Raycast(screenPoint).selectable == was)
        was->PointerUp();
    else
        was->PointerExit();
}

void CancelPress() {
    Selectable* was = pressed.get();
    pressed.reset();
    if (was) was->PointerExit();
}

bool Tap(Vector2 screenPoint) {
    bool taken = PointerDown(screenPoint);
    PointerUp(screenPoint);
    return taken;
}

}  // namespace EventSystem
}  // namespace engine
