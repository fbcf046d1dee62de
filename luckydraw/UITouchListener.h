// Turns touches on the scratch cover into points in the cover's own
// coordinates. Between successive touch positions of a drag it draws a
// smooth curve, so a quick stroke still scratches a continuous line:
//
//   std::vector<engine::Vector2> points =
//       UITouchListener::Beizier(penultPos, lastPos, current, segments);
//
// The per-frame input handling joins it with the lucky-draw scene.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class UITouchListener : public engine::Component {
public:
    // The quadratic curve from mid to end with start as its control point,
    // P(t) = (1 - t)^2 mid + 2t(1 - t) start + t^2 end: mid, then
    // P(k / segments) for k = 1 .. segments - 1, then end exactly
    // (segments + 1 points; two when segments is 1 or less).
    static std::vector<engine::Vector2> Beizier(engine::Vector2 start, engine::Vector2 mid, engine::Vector2 end,
                                                int segments);
};
