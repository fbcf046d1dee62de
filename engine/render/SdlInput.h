// Feeds SDL's events into the engine each frame (PollInput): mouse and the
// first finger of a touch screen become engine::Input's primary pointer (UI
// first, then the board handler), a window resize updates engine::Screen,
// focus changes reach every component's OnApplicationFocus (each change
// once: a loss only after a gain, or as the first report), and closing the
// window sets quitRequested(). Positions are in the game's picture (the
// window's, or its centred part between side bands); a press that starts in
// a side band reaches nothing. With a developer overlay, every event goes to
// it first, and what it takes goes no further.
//
//   auto* input = runtime.AddSystem(std::make_unique<engine::render::SdlInput>(renderer->window()));
//   while (!input->quitRequested()) runtime.Tick(1.0f / 60);
//   input->LoseFocus();   // the window goes: the game leaves the foreground
#pragma once

#include <cstdint>
#include <optional>

#include "engine/Math.h"
#include "engine/Runtime.h"

namespace engine::render {

class DevOverlay;
class Window;

class SdlInput : public RuntimeSystem {
public:
    explicit SdlInput(Window& window, DevOverlay* overlay = nullptr) : window_(window), overlay_(overlay) {}

    void PollInput() override;
    bool quitRequested() const { return quit_; }
    // Reports a focus loss for a window that is going away, unless focus is
    // already lost (the game was in the background when it was closed).
    void LoseFocus() { ReportFocus(false); }

private:
    void ReportFocus(bool hasFocus);
    void Press(Vector2 screenPoint);
    void Move(Vector2 screenPoint);
    void Release(Vector2 screenPoint);

    Window& window_;
    DevOverlay* overlay_;  // sees every event first; may be null
    bool quit_ = false;
    std::optional<bool> focus_;  // the focus last reported; none before the first report
    int64_t finger_ = -1;  // SDL id of the finger that is the primary pointer, -1 for none
    bool pressInBand_ = false;  // the pointer went down in a side band and is not the game's
};

}  // namespace engine::render
