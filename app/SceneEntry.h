// Starts a headless run in a scene the way a player gets there: a launch
// always begins in "Main", whose bootstrap starts everything, and
// "LuckyDrawScene" is then entered through the HUD's lucky-draw button, as
// a money user taps it.
//
//   std::string error = EnterScene(runtime, "LuckyDrawScene", 1.0f / 60);   // "" when entered
#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Runtime;
}

// Ticks frames of dt to get there and counts them in `frames`. Gives one
// line saying why not when the scene is unknown or cannot be entered (the
// game could not start, the player is no money user).
std::string EnterScene(engine::Runtime& runtime, const std::string& scene, float dt, int64_t& frames);
