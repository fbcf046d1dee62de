/*
 * Finds the widgets a tap can reach and taps them by name through the input layer.
 * PressableButtons walks the drawn graphics, filters their widgets and makes the names unique.
 * PressButton builds that list afresh for each press, so names and positions are those of the
 * moment. AddPresses wraps it in timed actions that return an empty text on success and the error
 * otherwise.
 */
#include "app/ButtonPress.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace {

// The centre of a widget's rectangle in screen pixels; false when it has none.
bool ScreenCentre(engine::Selectable& widget, engine::Vector2& centre) {
    auto* rt = widget.GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas) return false;
    engine::Vector3 corners[4];
    rt->GetWorldCorners(corners);
    // Corners 0 and 2 are taken as diagonal opposites, so their midpoint is the centre, even of a
    // rotated rectangle: (10, 20) and (110, 60) give (60, 40).
    const engine::Vector2 mid{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    centre = canvas->CanvasToScreen(mid);
    return true;
}

std::string TimeText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", seconds);
    return text;
}

}  // namespace

std::vector<PressableButton> PressableButtons() {
    // Every widget under a drawn graphic, once, in drawing order.
    std::vector<engine::Selectable*> widgets;
    for (engine::Graphic* g : engine::EventSystem::DrawOrder()) {
        auto* widget = g->gameObject().GetComponentInParent<engine::Selectable>();
        // Several graphics, such as a background and a label, can belong to one widget. The search
        // keeps only its first place in the drawing order, which later decides its number.
        if (widget && std::find(widgets.begin(), widgets.end(), widget) == widgets.end()) widgets.push_back(widget);
    }
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    std::vector<PressableButton> buttons;
    for (engine::Selectable* widget : widgets) {
        engine::Vector2 centre;
        if (!widget->IsInteractable() || !ScreenCentre(*widget, centre)) continue;
        // The far edges are outside: on a screen 540 wide, 539.5 is still on it and 540 is not.
        if (centre.x < 0 || centre.y < 0 || centre.x >= width || centre.y >= height) continue;
        if (engine::EventSystem::Raycast(centre).selectable != widget) continue;
        buttons.push_back({widget->gameObject().name, widget, centre});
    }
    // Names are counted over the whole list before any is changed, so the first of a shared name
    // gets a number too: Buy, Close, Buy becomes Buy#1, Close, Buy#2.
    std::map<std::string, int> uses;
    for (const PressableButton& b : buttons) ++uses[b.name];
    std::map<std::string, int> seen;
    for (PressableButton& b : buttons)
        if (uses[b.name] > 1) {
            // Looked up while b.name is still the plain name; after the suffix is added, each
            // button would have a counter of its own.
            const int n = ++seen[b.name];
            b.name.append("#").append(std::to_string(n));
        }
    return buttons;
}

std::string PressButton(const std::string& name) {
    const std::vector<PressableButton> buttons = PressableButtons();
    for (const PressableButton& b : buttons) {
        // The match is exact: where two buttons are called Buy, plain Buy finds neither, and the
        // error lists Buy#1 and Buy#2.
        if (b.name != name) continue;
        engine::Input::PointerPressed(b.centre);
        engine::Input::PointerReleased(b.centre);
        return "";
    }
    std::string names;
    for (const PressableButton& b : buttons) {
        if (!names.empty()) names += ", ";
        names += b.name;
    }
    return "no active button named " + name + "; the active buttons are: " + names;
}

void AddPresses(TimedActions& actions, const std::vector<TimedRequest>& presses, double runSeconds) {
    for (const TimedRequest& press : presses) {
        const double time = press.time.value_or(TimedActions::DefaultTime(runSeconds));
        // The action holds its own copies of the name and the time, as it runs after this loop has
        // ended. The name is looked up only then, so it may belong to a button that does not exist
        // yet.
        actions.Add({.time = time,
                     .kind = "press",
                     .label = press.value,
                     .run = [name = press.value, time] {
                         std::string error = PressButton(name);
                         return error.empty() ? error : "--press " + name + " at " + TimeText(time) + " s: " + error;
                     }});
    }
}
