// A scroll view: `content` moves inside `viewport` (give the viewport a
// RectMask). Positions are normalised: vertical 1 is the top, horizontal 0 the
// left edge. Dragging moves the content and stops at its edges.
//
//   scroll->content = &list->GetComponent<RectTransform>();
//   scroll->SetVerticalNormalizedPosition(1);   // back to the top
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component {
public:
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // the object's own rectangle when null
    bool horizontal = false;
    bool vertical = true;

    float verticalNormalizedPosition();
    float horizontalNormalizedPosition();
    void SetVerticalNormalizedPosition(float v);
    void SetHorizontalNormalizedPosition(float h);
    // A drag by delta canvas units (pointer movement).
    void Drag(Vector2 delta);

private:
    RectTransform* Viewport();
    Vector2 ScrollRange();  // how far content can move, canvas units
};

}  // namespace engine
