// Routes pointer presses to the UI. A press goes to the top-most active
// raycast-target graphic under the pointer (canvases by sorting order, then
// later siblings above earlier ones), and from there to the nearest Button or
// Toggle at or above that graphic. A press that lands on any raycast target
// is taken by the UI; only presses that hit none reach the board.
//
//   if (!engine::EventSystem::PointerDown(p)) board.Tap(p);
//   engine::EventSystem::PointerUp(p);
//
// Points are screen pixels with the origin at the lower-left corner.
#pragma once

#include <vector>

#include "engine/Math.h"

namespace engine {

class Graphic;
class Selectable;

struct UIHit {
    Graphic* graphic = nullptr;
    Selectable* selectable = nullptr;  // may be null: the press is still taken
    explicit operator bool() const { return graphic != nullptr; }
};

namespace EventSystem {
UIHit Raycast(Vector2 screenPoint);
// Returns true when the UI took the press.
bool PointerDown(Vector2 screenPoint);
// Ends the press; a release over the pressed widget clicks it.
void PointerUp(Vector2 screenPoint);
// The press goes on but will click nothing (it became a scroll view's drag).
void CancelPress();
// A press and release at one point; true when the UI took it.
bool Tap(Vector2 screenPoint);
// Active, enabled graphics in the order they are drawn (after laying out
// every canvas).
std::vector<Graphic*> DrawOrder();
}  // namespace EventSystem

}  // namespace engine
