// The developer overlay: Dear ImGui drawn over the game by the renderer, its
// widgets offered to panels as an engine::OverlayUi. The renderer makes it
// on request and draws it last in every frame while it is open; the SDL
// input system hands it every event first, and what it takes never reaches
// engine::Input (so neither the HUD nor the board sees it).
//
//   engine::render::DevOverlay& overlay = renderer->EnableOverlay();
//   overlay.SetPanels([&](engine::OverlayUi& ui) { panels.Build(ui); });
//   runtime.AddSystem(std::make_unique<engine::render::SdlInput>(renderer->window(), &overlay));
//   // F1 opens and closes it; overlay.SetOpen(true) opens it from code.
//
// What it takes while open: a press that starts on one of its windows (or
// on an open list of a choice field), with the moves and the release that
// follow; the wheel over its windows; every key (the game reads none); and,
// after a panel armed a board pick, the next press anywhere else. F1 is
// always taken. Presses elsewhere pass to the game unchanged.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/OverlayUi.h"

union SDL_Event;

namespace engine::render {

class Window;

class DevOverlay {
public:
    using Panels = std::function<void(OverlayUi&)>;

    // Null with `error` set when the overlay cannot be set up (its OpenGL
    // objects). The window must outlive it.
    static std::unique_ptr<DevOverlay> Create(Window& window, std::string& error);
    ~DevOverlay();
    DevOverlay(const DevOverlay&) = delete;
    DevOverlay& operator=(const DevOverlay&) = delete;

    void SetPanels(Panels panels) { panels_ = std::move(panels); }
    bool isOpen() const { return open_; }
    void SetOpen(bool open);
    void Toggle() { SetOpen(!open_); }

    // The input system's: true when the overlay took the event.
    bool TakeEvent(const SDL_Event& event);
    // The renderer's: while open, builds this frame's widgets through the
    // panels and draws them into the bound framebuffer.
    void Draw();

private:
    class Ui;
    struct Pointer {
        float x = -1, y = -1;      // window points, origin top-left
        bool captured = false;     // a press the overlay took is held
        bool pressedInFrame = false;  // the taken press went down since the last frame
    };

    explicit DevOverlay(Window& window);
    bool Init(std::string& error);
    // A press at window point (x, y): the overlay's or the game's.
    bool TakePress(float x, float y);
    bool TakeMove(float x, float y);
    bool TakeRelease(float x, float y);
    bool OverWindow(float x, float y) const;

    Window& window_;
    Panels panels_;
    std::unique_ptr<Ui> ui_;
    bool open_ = false;
    bool initialised_ = false;
    Pointer pointer_;
    int64_t finger_ = -1;                   // SDL id of the finger being tracked, -1 for none
    std::vector<Rect> windowRects_;         // the overlay's windows and lists of the last frame, window points
    bool pickArmed_ = false;
    bool pickPress_ = false;                // the press taken as a board pick is held
    std::optional<Vector2> pick_;           // a taken board press, screen pixels
};

}  // namespace engine::render
