// The primary pointer (mouse or first finger) as game code reads it, frame by
// frame, without knowing where it comes from: the SDL input system feeds it in
// a window; tests and headless players feed it by hand.
//
//   if (engine::Input::GetMouseButtonDown(0)) StartScratch(engine::Input::mousePosition());
//   engine::Input::SetBoardHandler([](Vector2 p) { tapArea->OnTap(p); });
//
//   // a feeder, once per frame before Update:
//   engine::Input::BeginFrame();
//   engine::Input::PointerPressed({100, 200});
//
// A press goes first to the UI (EventSystem::PointerDown); only when no widget
// took it does it reach the board handler. While a press that the UI took
// moves over a ScrollRect, the scroll view is dragged; once it has moved more
// than kDragSlop pixels from where it landed it is a drag, and its release
// clicks nothing (a card of a scrolled list does not open). Positions are
// screen pixels with the origin at the lower-left corner. Button 0 is the
// only one.
#pragma once

#include <functional>

#include "engine/Math.h"

namespace engine {

namespace Input {
inline constexpr float kDragSlop = 10;  // screen pixels a press may move and still click

// Whether the pointer went down in this frame, is held, or went up in this
// frame (a press and release within one frame reports both).
bool GetMouseButtonDown(int button);
bool GetMouseButton(int button);
bool GetMouseButtonUp(int button);
// Where the pointer is (or was last seen), screen pixels.
Vector2 mousePosition();
// 1 while a finger or the mouse button is down, else 0.
int touchCount();

// Receives presses that no widget took, at the press position.
void SetBoardHandler(std::function<void(Vector2 screenPoint)> handler);

// Feeding: BeginFrame clears the this-frame flags; the others report events
// in the order they happened.
void BeginFrame();
void PointerPressed(Vector2 screenPoint);
void PointerMoved(Vector2 screenPoint);
void PointerReleased(Vector2 screenPoint);
}  // namespace Input

}  // namespace engine
