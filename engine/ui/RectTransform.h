// The UI layout of an object: anchors in the parent's rectangle, a pivot, a
// size and a position relative to the anchors. It keeps the object's
// Transform in step: setting anchoredPosition moves transform().localPosition
// and a change of localPosition shows up in anchoredPosition, so code may use
// either.
//
//   auto* rt = go->AddComponent<RectTransform>();
//   rt->anchorMin = rt->anchorMax = {1, 1};      // top-right corner
//   rt->pivot = {1, 1};
//   rt->sizeDelta = {200, 120};
//   rt->SetAnchoredPosition({-40, -60});
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};  // size beyond what the anchors span, canvas units

    // Both anchors at one point and the size given outright.
    void SetAnchorsAt(Vector2 anchor, Vector2 size);
    // Anchors at the parent's corners: the rectangle follows the parent.
    void Stretch(float inset = 0);

    Vector2 anchoredPosition();
    void SetAnchoredPosition(Vector2 p);
    // The lower-left corner's offset from the lower-left anchor, and the
    // upper-right corner's from the upper-right anchor; setting one keeps the
    // other corner where it is.
    Vector2 offsetMin();
    Vector2 offsetMax();
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // Width and height in the object's own units.
    Vector2 size();
    // The rectangle around the pivot in local units (x, y = lower-left).
    Rect rect();
    // The four corners in canvas units (lower-left, upper-left, upper-right,
    // lower-right), through every parent's scale and rotation.
    void GetWorldCorners(Vector3 corners[4]);
    // A canvas point inside the rectangle.
    bool ContainsCanvasPoint(Vector2 p);
    // The nearest Canvas up the hierarchy, if any.
    Canvas* canvas() const;

    // Brings localPosition and anchoredPosition into agreement with the
    // parent's current size. Canvas::Layout calls it top-down every frame.
    void Sync();

    void Awake() override;

private:
    Vector2 AnchorReference();  // where anchoredPosition (0, 0) puts the pivot, parent-local
    Vector2 ParentSize() const;

    Vector2 anchored_;
    Vector3 syncedLocal_;  // the local position as last synced: another one means the Transform was moved
    bool synced_ = false;
};

}  // namespace engine
