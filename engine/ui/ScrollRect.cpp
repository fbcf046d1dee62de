/*
 * Scrolls by moving the content's anchored position within the range by which it exceeds the
 * viewport. The range is recomputed on each call, so resizing either rectangle takes effect
 * without further notice. Normalised getters and setters are inverses over that range, with the
 * vertical one flipped.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Content is laid out from the viewport's top-left corner: anchored x runs
// from 0 to -range.x and anchored y from 0 to +range.y as it scrolls.

RectTransform* ScrollRect::Viewport() { return viewport ? viewport : GetComponent<RectTransform>(); }

Vector2 ScrollRect::ScrollRange() {
    RectTransform* vp = Viewport();
    if (!content || !vp) return {};
    Vector2 c = content->size(), v = vp->size();
    // Content smaller than the viewport gives a range of 0 and cannot move on that axis.
    return {std::max(0.0f, c.x - v.x), std::max(0.0f, c.y - v.y)};
}

float ScrollRect::verticalNormalizedPosition() {
    Vector2 range = ScrollRange();
    // With nothing to scroll the content counts as being at the top, which also avoids dividing by
    // zero.
    if (!content || range.y <= 0) return 1.0f;
    // Content 1000 high in a viewport of 600 has a range of 400, so an anchored y of 100 reads
    // 0.75.
    return 1.0f - Mathf::Clamp01(content->anchoredPosition().y / range.y);
}

float ScrollRect::horizontalNormalizedPosition() {
    Vector2 range = ScrollRange();
    if (!content || range.x <= 0) return 0.0f;
    return Mathf::Clamp01(-content->anchoredPosition().x / range.x);
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
    if (!content) return;
    Vector2 p = content->anchoredPosition();
    p.y = (1.0f - Mathf::Clamp01(v)) * ScrollRange().y;
    content->SetAnchoredPosition(p);
}

void ScrollRect::SetHorizontalNormalizedPosition(float h) {
    if (!content) return;
    Vector2 p = content->anchoredPosition();
    // Negative because the content moves left to show its right side: 0.5 of a range of 200 gives
    // -100.
    p.x = -Mathf::Clamp01(h) * ScrollRange().x;
    content->SetAnchoredPosition(p);
}

void ScrollRect::Drag(Vector2 delta) {
    if (!content) return;
    Vector2 range = ScrollRange();
    Vector2 p = content->anchoredPosition();
    // The sum is clamped, not the delta, so a long drag stops exactly at the edge. A switched-off
    // axis keeps its position.
    if (horizontal) p.x = Mathf::Clamp(p.x + delta.x, -range.x, 0.0f);
    if (vertical) p.y = Mathf::Clamp(p.y + delta.y, 0.0f, range.y);
    content->SetAnchoredPosition(p);
}

}  // namespace engine
