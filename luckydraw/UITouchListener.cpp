/*
 * Follows one press from landing to lifting and reports it as points on the cover. GetInput runs
 * each frame and keeps the stroke's state: following_, twoPoints and the last two positions. It
 * sends single points through DrawPoint and curves from Beizier through DrawPointList. Both map
 * each point with ScreenToCover before raising their event.
 */
#include "luckydraw/UITouchListener.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "luckydraw/GGKPanel.h"

namespace {
// Farther out than this a point cannot be on any cover, and its whole part
// would not fit an int.
constexpr float kFarOutside = 1e9f;

// Comparisons with NaN are false, so NaN fails without a test of its own.
bool Usable(engine::Vector2 p) { return std::fabs(p.x) < kFarOutside && std::fabs(p.y) < kFarOutside; }  // also NaN

// Points more often than this would split a stroke into millions of patches.
constexpr int kMaxSegments = 1000;
}  // namespace

// With 2 segments the middle point is at t = 0.5: a quarter of mid, half of start and a quarter of
// end.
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

// Ends the stroke, so a pointer still held when the listener is enabled again draws nothing until
// a new press.
void UITouchListener::OnDisable() {
    following_ = false;
    twoPoints = false;
}

void UITouchListener::GetInput() {
    radius = static_cast<float>(GGKPanel::scratchR / 6);
    const engine::Vector2 position = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0)) {
        following_ = true;
        twoPoints = false;
        DrawPoint(position);
        penultPos = position;
        // A press and release within one frame is a tap: it lifts where it landed.
        if (!engine::Input::GetMouseButton(0)) following_ = false;
        return;
    }
    if (!following_) return;
    if (engine::Input::GetMouseButton(0)) {
        // A curve needs two earlier positions, so the first held frame after a press only records
        // lastPos. Moves of half a pixel or less count as resting and draw a single point.
        if (twoPoints && engine::Vector2::Distance(position, lastPos) > 0.5f) {
            const engine::Vector2 cur = position;
            const float distance = engine::Vector2::Distance(lastPos, cur);
            int segments = 1;
            // A distance of 50 with radius 10 gives 5 segments. The cap is applied before the
            // cast, so a huge distance cannot overflow the int.
            if (std::isfinite(distance) && radius > 0)
                segments = std::max(1, static_cast<int>(std::min(distance / radius, static_cast<float>(kMaxSegments))));
            const std::vector<engine::Vector2> points = Beizier(penultPos, lastPos, cur, segments);
            DrawPointList(points);
            lastPos = cur;
            // The list has at least two points, so this index is valid; with one segment it is the
            // position before this move.
            penultPos = points[points.size() - 2];
            return;
        }
        twoPoints = true;
        lastPos = position;
        DrawPoint(position);
        return;
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        DrawPoint(position);
        twoPoints = false;
    }
    // Also reached when the button is neither held nor reported as released, so a lost release
    // still ends the stroke.
    following_ = false;
}

bool UITouchListener::ScreenToCover(engine::Vector2 screenPoint, engine::Vector2& local) const {
    auto* rect = GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas || !Usable(screenPoint)) return false;
    const engine::Vector2 c = canvas->ScreenToCanvas(screenPoint);
    const engine::Vector3 p = transform().InverseTransformPoint({c.x, c.y, 0});
    const engine::Rect r = rect->rect();
    // Subtracting the rect's corner moves the origin there: with r.x = -100, a p.x of -90 becomes
    // 10.
    local = {p.x - r.x, p.y - r.y};
    // Checked again because the transform can push a usable screen point out of range, and
    // DrawPoint casts the result to int.
    return Usable(local);
}

void UITouchListener::DrawPoint(engine::Vector2 mousePosition) {
    engine::Vector2 local;
    if (!ScreenToCover(mousePosition, local)) return;
    OnTouch.Invoke(static_cast<int>(local.x), static_cast<int>(local.y), 1);
}

void UITouchListener::DrawPointList(const std::vector<engine::Vector2>& points) {
    std::vector<engine::Vector2> local;
    local.reserve(points.size());
    // Points that cannot be mapped are left out one by one; the rest keep their order.
    for (engine::Vector2 p : points) {
        engine::Vector2 l;
        if (ScreenToCover(p, l)) local.push_back(l);
    }
    if (!local.empty()) OnTouchList.Invoke(local);
}
