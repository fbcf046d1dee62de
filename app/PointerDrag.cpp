/*
 * Turns the text of a drag into pointer events spread over the frames of a run. Parsing checks
 * only the form of the points; each becomes an action that shares one list of points with the
 * others of its drag. The check against the screen and the flip to the engine's origin wait until
 * the action runs, because they need the screen's size at that moment. An action reports failure
 * as text, and an empty string means it went through.
 */
#include "app/PointerDrag.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>

#include "engine/Application.h"
#include "engine/Input.h"

namespace {

// The whole text must be one finite number: "12px", "+5", "nan" and an empty text all give none.
// The parse ignores the locale, so the decimal mark is a dot.
std::optional<float> ParseNumber(const std::string& text) {
    float v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string TimeText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", seconds);
    return text;
}

std::string PointText(engine::Vector2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "%g,%g", static_cast<double>(p.x), static_cast<double>(p.y));
    return text;
}

// The engine's screen point (origin lower-left) of a picture point, or "" and the error.
std::string ToScreen(engine::Vector2 picture, engine::Vector2& screen) {
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    // The right and bottom edges are outside: on a 1080 x 1920 screen x ends below 1080. The point
    // 100,700 becomes 100,1220 there.
    if (picture.x < 0 || picture.y < 0 || picture.x >= w || picture.y >= h)
        return "the point " + PointText(picture) + " lies off the " + std::to_string(engine::Screen::width()) + "x" +
               std::to_string(engine::Screen::height()) + " screen";
    screen = {picture.x, h - picture.y};
    return "";
}

}  // namespace

std::optional<std::vector<engine::Vector2>> ParseDragPoints(const std::string& text, std::string& error) {
    std::vector<engine::Vector2> points;
    std::istringstream words(text);
    std::string word;
    // Blanks separate points, so "100, 700" is read as two words and refused at "100,", whose
    // second number is empty. One bad word rejects the whole list.
    while (words >> word) {
        const size_t comma = word.find(',');
        auto x = comma == std::string::npos ? std::nullopt : ParseNumber(word.substr(0, comma));
        // Only the first comma splits, so "1,2,3" leaves "2,3" here, which is no number.
        auto y = comma == std::string::npos ? std::nullopt : ParseNumber(word.substr(comma + 1));
        if (!x || !y) {
            error = "a point is X,Y in pixels from the top-left corner, not " + word;
            return std::nullopt;
        }
        points.push_back({*x, *y});
    }
    if (points.empty()) {
        error = "no points given";
        return std::nullopt;
    }
    return points;
}

void AddDrags(TimedActions& actions, const std::vector<TimedRequest>& drags, double runSeconds, double frameSeconds) {
    for (const TimedRequest& drag : drags) {
        std::string ignored;
        const auto parsed = ParseDragPoints(drag.value, ignored);
        if (!parsed) continue;  // the command line refused it already
        // The actions run after this function has returned, so each holds a share of the list.
        const auto points = std::make_shared<const std::vector<engine::Vector2>>(*parsed);
        const double length = DragFrames(points->size()) * frameSeconds;
        // Three points at 1/60 s a frame take 0.05 s, so in a 5 s run the drag starts at 4.45 s
        // and lifts at 4.5 s. In a run too short for that it starts at 0.
        const double start = drag.time.value_or(std::max(0.0, TimedActions::DefaultTime(runSeconds) - length));
        auto fail = [label = drag.value, start](const std::string& error) {
            return "--drag " + label + " at " + TimeText(start) + " s: " + error;
        };
        // Down at the first point, one point a frame, up a frame after the last.
        for (size_t k = 0; k <= points->size(); ++k) {
            // With three points k runs from 0 to 3: press at the first, move to the second and
            // third, release at the third again. The list is never empty here, so the subtraction
            // cannot wrap.
            const size_t at = std::min(k, points->size() - 1);
            actions.Add({.time = start + static_cast<double>(k) * frameSeconds,
                         .kind = "drag",
                         .label = drag.value,
                         .run = [points, k, at, fail] {
                             engine::Vector2 p;
                             if (const std::string error = ToScreen((*points)[at], p); !error.empty()) return fail(error);
                             if (k == 0)
                                 engine::Input::PointerPressed(p);
                             else if (k < points->size())
                                 engine::Input::PointerMoved(p);
                             else
                                 engine::Input::PointerReleased(p);
                             return std::string();
                         }});
        }
    }
}
