// Dragging the pointer in a headless run (`--drag "x1,y1 x2,y2 ...@SECONDS"`):
// a pointer goes down at the first point, moves to the next point in each
// frame that follows, and lifts at the last one a frame after reaching it,
// through engine::Input as a finger's drag would. Points are screen pixels
// from the top-left corner, as the screenshot's picture shows them (the
// screen is the picture's size for screenshot, 1080 x 1920 for simulate).
//
//   std::string error;
//   auto points = ParseDragPoints("100,700 400,700 100,760", error);   // none, with error, when malformed
//   AddDrags(actions, drags, runSeconds, 1.0 / 60);
//
// A point off the screen stops the run with one line (exit 2), as a press
// that cannot be made does. One point is a tap that rests for one frame.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/TimedActions.h"
#include "engine/Math.h"

// "X,Y X,Y ...": at least one point of two finite numbers, separated by blanks.
std::optional<std::vector<engine::Vector2>> ParseDragPoints(const std::string& text, std::string& error);

// Frames a drag through `points` points takes, from its press to its lift.
inline int DragFrames(size_t points) { return static_cast<int>(points); }

// The drags asked for on the command line (each already parsed by
// ParseDragPoints), as actions of a run of `runSeconds` with frames of
// `frameSeconds`; a drag without a time starts so that it lifts half a
// second before the end.
void AddDrags(TimedActions& actions, const std::vector<TimedRequest>& drags, double runSeconds, double frameSeconds);
