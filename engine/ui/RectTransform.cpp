/*
 * Computes UI rectangles from anchors, pivot and size, and reconciles the anchored position with
 * the Transform's local position. Sizes are worked out afresh up the parent chain on each call, so
 * a parent's change shows at once. Sync compares the local position with the one it last recorded
 * to decide which side has changed. Code that writes the position must therefore record it too, or
 * the next Sync takes the write for an outside move.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
// Only the direct parent counts. Without a RectTransform there, the parent size is zero and
// anchored positions are measured from the parent's origin.
RectTransform* ParentRect(const Transform& t) {
    return t.parent() ? t.parent()->gameObject().GetComponent<RectTransform>() : nullptr;
}
}  // namespace

void RectTransform::Awake() { Sync(); }

void RectTransform::SetAnchorsAt(Vector2 anchor, Vector2 s) {
    anchorMin = anchorMax = anchor;
    sizeDelta = s;
}

void RectTransform::Stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // Since the anchors span the whole parent, the inset comes off both sides: 10 in a parent 300
    // wide leaves 280.
    sizeDelta = {-2 * inset, -2 * inset};
    SetAnchoredPosition({0, 0});
}

Vector2 RectTransform::ParentSize() const {
    RectTransform* parent = ParentRect(transform());
    return parent ? parent->size() : Vector2{};
}

Vector2 RectTransform::size() {
    Vector2 ps = ParentSize();
    return {ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x, ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect RectTransform::rect() {
    Vector2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

// The first term is the parent's lower-left corner as seen from its pivot, the second the anchor
// point inside it. For a parent 400 wide with a centred pivot and both anchors at x 1, this is
// -200 + 400 = 200, the right edge.
Vector2 RectTransform::AnchorReference() {
    RectTransform* parent = ParentRect(transform());
    if (!parent) return {};
    Vector2 ps = parent->size();
    Vector2 pp = parent->pivot;
    return {-pp.x * ps.x + ps.x * Mathf::LerpUnclamped(anchorMin.x, anchorMax.x, pivot.x),
            -pp.y * ps.y + ps.y * Mathf::LerpUnclamped(anchorMin.y, anchorMax.y, pivot.y)};
}

void RectTransform::Sync() {
    Vector2 ref = AnchorReference();
    Vector3 lp = transform().localPosition();
    // Exact comparison works because the recorded value was read back from the Transform itself.
    if (!synced_ || lp.x != syncedLocal_.x || lp.y != syncedLocal_.y) {
        // The Transform was moved (or first seen): its position is the truth.
        // A change of its scale or rotation alone moves nothing.
        anchored_ = {lp.x - ref.x, lp.y - ref.y};
    } else {
        // The Transform was left alone, but the reference may have shifted through a parent's
        // resize or new anchors, so the anchored position is kept and the object moved.
        Vector2 want = ref + anchored_;
        if (want.x != lp.x || want.y != lp.y) transform().SetLocalPosition({want.x, want.y, lp.z});
    }
    syncedLocal_ = transform().localPosition();
    synced_ = true;
}

Vector2 RectTransform::offsetMin() {
    const Vector2 p = anchoredPosition();
    return {p.x - sizeDelta.x * pivot.x, p.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::offsetMax() {
    const Vector2 p = anchoredPosition();
    return {p.x + sizeDelta.x * (1 - pivot.x), p.y + sizeDelta.y * (1 - pivot.y)};
}

// Size and pivot change together to hold the upper-right corner. With width 100, pivot 0.5 and
// position 0, raising the left offset by 20 gives width 80 and position 10, and the right edge
// stays at 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 current = offsetMin();
    const Vector2 shift{value.x - current.x, value.y - current.y};
    sizeDelta = {sizeDelta.x - shift.x, sizeDelta.y - shift.y};
    const Vector2 p = anchoredPosition();
    SetAnchoredPosition({p.x + shift.x * (1 - pivot.x), p.y + shift.y * (1 - pivot.y)});
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 current = offsetMax();
    const Vector2 shift{value.x - current.x, value.y - current.y};
    sizeDelta = {sizeDelta.x + shift.x, sizeDelta.y + shift.y};
    const Vector2 p = anchoredPosition();
    // The pivot moves by its own share of the growth, which keeps the lower-left corner in place.
    SetAnchoredPosition({p.x + shift.x * pivot.x, p.y + shift.y * pivot.y});
}

Vector2 RectTransform::anchoredPosition() {
    Sync();
    return anchored_;
}

// Does not sync first, so a Transform move in x or y not yet picked up is overwritten; z is kept.
void RectTransform::SetAnchoredPosition(Vector2 p) {
    anchored_ = p;
    Vector2 ref = AnchorReference();
    Vector3 lp = transform().localPosition();
    transform().SetLocalPosition({ref.x + p.x, ref.y + p.y, lp.z});
    syncedLocal_ = transform().localPosition();
    synced_ = true;
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) {
    Rect r = rect();
    const Vector3 local[4] = {{r.xMin(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0}, {r.xMax(), r.yMax(), 0},
                              {r.xMax(), r.yMin(), 0}};
    Matrix4x4 m = transform().localToWorldMatrix();
    for (int i = 0; i < 4; ++i) corners[i] = m.MultiplyPoint(local[i]);
}

bool RectTransform::ContainsCanvasPoint(Vector2 p) {
    Vector3 s = transform().lossyScale();
    // A scale of nearly zero has no usable inverse, so a rectangle collapsed that way contains no
    // point.
    if (std::fabs(s.x) < 1e-6f || std::fabs(s.y) < 1e-6f) return false;
    Vector3 local = transform().InverseTransformPoint({p.x, p.y, 0});
    // The test runs in local space, where the rectangle is upright even if a parent is rotated.
    return rect().Contains({local.x, local.y});
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

}  // namespace engine
