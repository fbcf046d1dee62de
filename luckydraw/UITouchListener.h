// Turns the pointer on a scratch cover into points in the cover's own
// coordinates: one local unit is one mask pixel, the origin the cover's
// lower-left corner. Every frame it reads the primary pointer: where a press
// lands, every frame it rests, and where it lifts, one point (OnTouch);
// while it moves, a smooth curve of points about `radius` screen pixels
// apart from the last position to the new one (OnTouchList), so a quick
// stroke still scratches a continuous line:
//
//   listener->OnTouch.AddListener([mask](int x, int y, int type) { mask->Scratch(x, y, type); });
//   listener->OnTouchList.AddListener([mask](const std::vector<engine::Vector2>& points) { mask->ScratchList(points); });
//
// Screen points map into the cover through the canvas the cover is drawn on
// (the UI's camera). Only a press that lands while the listener is active
// is followed: the tap that opened the card scratches nothing. Points that
// cannot be a position (not finite, or too far out for an int) are dropped.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"

class UITouchListener : public engine::Component {
public:
    engine::Event<int, int, int> OnTouch;                         // x, y (fractions dropped), type 1
    engine::Event<const std::vector<engine::Vector2>&> OnTouchList;  // a stroke, in local units
    float radius = 2;          // spacing of a stroke's points, screen pixels; GGKPanel::scratchR / 6 from the first frame
    bool twoPoints = false;    // the drag has a previous point to draw from
    engine::Vector2 lastPos;   // the latest pointer position, screen pixels
    engine::Vector2 penultPos; // the point before it on the drawn curve

    void Update() override { GetInput(); }
    void OnDisable() override;

    // Reads the pointer of this frame.
    void GetInput();
    void DrawPoint(engine::Vector2 mousePosition);
    void DrawPointList(const std::vector<engine::Vector2>& points);
    // A screen point (pixels, origin lower-left) in the cover's local units
    // from its lower-left corner; false when the cover is not on a canvas.
    bool ScreenToCover(engine::Vector2 screenPoint, engine::Vector2& local) const;

    // The quadratic curve from mid to end with start as its control point,
    // P(t) = (1 - t)^2 mid + 2t(1 - t) start + t^2 end: mid, then
    // P(k / segments) for k = 1 .. segments - 1, then end exactly
    // (segments + 1 points; two when segments is 1 or less).
    static std::vector<engine::Vector2> Beizier(engine::Vector2 start, engine::Vector2 mid, engine::Vector2 end,
                                                int segments);

private:
    bool following_ = false;  // a press that landed while active is down
};
