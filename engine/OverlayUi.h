// The widgets of a developer overlay drawn over the game, in immediate mode:
// the overlay calls its panels once per drawn frame with an OverlayUi, and
// each call draws a widget and answers at once whether the user acted on it.
// The engine's renderer implements it (engine::render::DevOverlay); panels
// written against it need nothing else of the renderer, so they build and
// test headless.
//
//   void Panels(engine::OverlayUi& ui) {
//       if (ui.BeginWindow("Developer", {0, 0, 0.6f, 0.8f})) {
//           if (ui.Section("Economy", true)) {
//               ui.InputInt("amount", &amount, 1, 1000);
//               if (ui.Button("add coins")) AddCoins(amount);
//           }
//       }
//       ui.EndWindow();   // always, also when BeginWindow answered false
//   }
//
// Labels are unique within a window; PushId/PopId tell apart repeated ones.
// Sizes are in the overlay's points (the window's points, not pixels).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class OverlayUi {
public:
    // Where a window first appears, as fractions of the screen: left, top
    // (from the top edge), width, height.
    struct Placement {
        float left = 0, top = 0, width = 0.5f, height = 0.5f;
    };

    virtual ~OverlayUi() = default;

    // A window; false while it is collapsed (its widgets are then skipped).
    virtual bool BeginWindow(const char* title, Placement placement) = 0;
    virtual void EndWindow() = 0;
    // A collapsible header; true while it is open.
    virtual bool Section(const char* title, bool openAtFirst) = 0;
    // A scrolling region `height` points high; EndScroll always follows.
    virtual void BeginScroll(const char* id, float height) = 0;
    virtual void EndScroll() = 0;

    virtual void Text(std::string_view text) = 0;
    // Greyed text, for help lines.
    virtual void Hint(std::string_view text) = 0;
    virtual void Separator() = 0;
    // The next widget on the same line as the last one.
    virtual void SameLine() = 0;
    // The width of the next widget, in points; a negative width reaches the
    // window's right edge less that much.
    virtual void NextWidth(float points) = 0;
    // Shown while the pointer rests on the last widget.
    virtual void Tooltip(std::string_view text) = 0;

    // True in the frame the button was clicked.
    virtual bool Button(const char* label) = 0;
    // Input fields; the value stays within its range. True when it changed.
    virtual bool InputInt(const char* label, int* value, int min, int max) = 0;
    virtual bool InputNumber(const char* label, double* value, double min, double max) = 0;
    virtual bool InputText(const char* label, std::string* value, size_t maxLength) = 0;
    // One of `options`, by index.
    virtual bool Choice(const char* label, int* index, const std::vector<std::string>& options) = 0;
    // A line graph of `values` between min and max, `height` points high,
    // with `caption` written over it.
    virtual void Graph(const char* label, std::span<const float> values, float min, float max, std::string_view caption,
                       float height) = 0;

    virtual void PushId(int id) = 0;
    virtual void PopId() = 0;

    // Board picks: after ArmPick, the next press outside the overlay's
    // windows is the overlay's (the game never sees it); TakePick gives its
    // position once, in screen pixels from the lower-left as engine::Input
    // reports them.
    virtual void ArmPick() = 0;
    virtual bool pickArmed() const = 0;
    virtual std::optional<Vector2> TakePick() = 0;
};

}  // namespace engine
