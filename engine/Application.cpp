/*
 * Keeps the application, vibration and screen values in one process-wide struct that the three
 * namespaces read and write. Requests to open links or vibrate are recorded for later reading, and
 * links also go to a handler if one is set. The reset restores the defaults but carries the
 * handler across.
 */
#include "engine/Application.h"

#include "engine/ProcessReset.h"

namespace engine {

namespace {
struct AppState {
    int targetFrameRate = -1;
    std::vector<std::string> urls;
    std::function<void(const std::string&)> urlHandler;
    int vibrations = 0;
    int width = 1080, height = 1920;
    Rect safeArea{0, 0, 1080, 1920};
};
AppState state;
ProcessReset resetApp([] {
    // The URL handler is installed by the shell around a runtime and kept.
    auto handler = std::move(state.urlHandler);
    state = AppState{};
    state.urlHandler = std::move(handler);
});
}  // namespace

namespace Application {
void SetTargetFrameRate(int fps) { state.targetFrameRate = fps; }
int targetFrameRate() { return state.targetFrameRate; }
void OpenURL(const std::string& url) {
    // Recording comes first, so a handler that reads openedURLs already finds this link last in
    // the list.
    state.urls.push_back(url);
    if (state.urlHandler) state.urlHandler(url);
}
const std::vector<std::string>& openedURLs() { return state.urls; }
void SetURLHandler(std::function<void(const std::string&)> handler) { state.urlHandler = std::move(handler); }
}  // namespace Application

namespace Handheld {
void Vibrate() { ++state.vibrations; }
int vibrationCount() { return state.vibrations; }
}  // namespace Handheld

namespace Screen {
int width() { return state.width; }
int height() { return state.height; }
Rect safeArea() { return state.safeArea; }
void Set(int w, int h, Rect safe) {
    state.width = w;
    state.height = h;
    state.safeArea = safe;
}
// Setting 720 by 1280 gives a safe area from 0, 0 with that full size, replacing any earlier
// inset.
void Set(int w, int h) { Set(w, h, Rect{0, 0, static_cast<float>(w), static_cast<float>(h)}); }
}  // namespace Screen

}  // namespace engine
