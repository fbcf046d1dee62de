#include "luckydraw/UITouchListener.h"

std::vector<engine::Vector2> UITouchListener::Beizier(engine::Vector2 start, engine::Vector2 mid, engine::Vector2 end,
                                                      int segments) {
    std::vector<engine::Vector2> points{mid};
    for (int k = 1; k < segments; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(segments);
        const float u = 1.0f - t;
        points.push_back(mid * (u * u) + start * (2.0f * t * u) + end * (t * t));
    }
    points.push_back(end);
    return points;
}
