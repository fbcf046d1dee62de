/*
 * Fits a UI tree to the screen through one scale factor. The canvas size and both point
 * conversions derive from that factor, so they agree with each other. Layout writes the size into
 * the root rectangle first and then syncs the tree, because the rectangles below are placed from
 * their parents' sizes.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// An inactive object is skipped with everything below it; an object without a RectTransform still
// has its children visited.
void SyncTree(Transform& t) {
    if (!t.gameObject().activeSelf()) return;
    if (auto* rt = t.gameObject().GetComponent<RectTransform>()) rt->Sync();
    for (Transform* child : t.children()) SyncTree(*child);
}
}  // namespace

float Canvas::scaleFactor() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // A screen without area would put zero or less into the logarithms and make size() divide by a
    // useless factor.
    if (w <= 0 || h <= 0) return 1.0f;
    // Blending logarithms averages the ratios geometrically: with a width ratio of 2, a height
    // ratio of 1 and a match of 0.5, the factor is 2^0.5, about 1.41, not 1.5.
    float logW = std::log2(w / referenceResolution.x), logH = std::log2(h / referenceResolution.y);
    return std::exp2(Mathf::LerpUnclamped(logW, logH, matchWidthOrHeight));
}

Vector2 Canvas::size() const {
    float s = scaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

Vector2 Canvas::ScreenToCanvas(Vector2 p) const { return p / scaleFactor(); }

Vector2 Canvas::CanvasToScreen(Vector2 p) const { return p * scaleFactor(); }

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
    Layout();
}

void Canvas::Layout() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Vector2 s = size();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->sizeDelta = s;
    // With the anchors at 0, this offset puts the lower-left corner on the origin: 1080 x 1920
    // with a centred pivot gives (540, 960).
    if (!transform().parent()) rt->SetAnchoredPosition({s.x * rt->pivot.x, s.y * rt->pivot.y});
    SyncTree(transform());
}

}  // namespace engine
