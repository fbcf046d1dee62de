// What the game asks of the application and the device: frame rate, screen
// size and safe area, opening a link, vibration. Headless runs keep a
// 1080 x 1920 screen and record links and vibrations instead of acting on them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

namespace Application {
void SetTargetFrameRate(int fps);
int targetFrameRate();
// Opens a web or mail link through the installed handler (or records it).
void OpenURL(const std::string& url);
// Links opened so far in this runtime.
const std::vector<std::string>& openedURLs();
void SetURLHandler(std::function<void(const std::string&)> handler);
}  // namespace Application

namespace Handheld {
void Vibrate();
int vibrationCount();  // vibrations asked for in this runtime
}  // namespace Handheld

namespace Screen {
int width();
int height();
// The part of the screen not covered by notches or bars, in pixels.
Rect safeArea();
void Set(int width, int height, Rect safeArea);
void Set(int width, int height);  // safe area = whole screen
}  // namespace Screen

}  // namespace engine
