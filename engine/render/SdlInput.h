// Feeds SDL's events into the engine each frame (PollInput): mouse and the
// first finger of a touch screen become engine::Input's primary pointer (UI
// first, then the board handler), a window resize updates engine::Screen,
// focus changes reach every component's OnApplicationFocus, and closing the
// window sets quitRequested(). With a developer overlay, every event goes to
// it first, and what it takes goes no further.
//
//   auto* input = runtime.AddSystem(std::make_unique<engine::render::SdlInput>(renderer->window()));
//   while (!input->quitRequested()) runtime.Tick(1.0f / 60);
#pragma once

#include <cstdint>

#include "engine/Runtime.h"

namespace engine::render {

class DevOverlay;
class Window;

class SdlInput : public RuntimeSystem {
public:
    explicit SdlInput(Window& window, DevOverlay* overlay = nullptr) : window_(window), overlay_(overlay) {}

    void PollInput() override;
    bool quitRequested() const { return quit_; }

private:
    Window& window_;
    DevOverlay* overlay_;  // sees every event first; may be null
    bool quit_ = false;
    int64_t finger_ = -1;  // SDL id of the finger that is the primary pointer, -1 for none
};

}  // namespace engine::render
