// The program's window with its OpenGL 3.3 core context, or a hidden one for
// offscreen drawing (tests, screenshots, CI), on SDL's offscreen driver when
// there is no display.
//
//   std::string error;
//   auto window = engine::render::Window::Open({.width = 540, .height = 960}, error);
//   if (!window) { fprintf(stderr, "%s\n", error.c_str()); return 1; }
//
// Open makes the context current and sets engine::Screen to the game's
// picture (the drawable size, or its centred part of `widestAspect` when the
// window is wider) and the safe area; SyncScreen does it again after a resize.
// Outside that picture the renderer paints side bands.
#pragma once

#include <memory>
#include <string>

#include "engine/Math.h"

namespace engine::render {

struct WindowOptions {
    std::string title = "Tilt Tower";
    int width = 540, height = 960;  // window size in screen points (portrait)
    bool offscreen = false;         // no display needed: SDL's offscreen driver, hidden
    bool resizable = true;
    bool vsync = true;
    float safeTop = 0, safeBottom = 0;  // simulated notch and home-bar insets, drawable pixels
    // Width over height beyond which the game is drawn at this aspect in the
    // middle of the window, between side bands (never stretched); 0 fills the window.
    float widestAspect = 0;
    Color bandColor = Color::black();      // the side bands
    Color bandTrimColor = Color::black();  // a stripe along the picture's edges
};

class Window {
public:
    // Null with `error` set when no window can be opened. An offscreen window
    // needs no display: without DISPLAY or WAYLAND_DISPLAY (or when the
    // display fails) it sets SDL_VIDEODRIVER=offscreen, unless that is set;
    // a visible window without a display is an error unless SDL_VIDEODRIVER
    // names a driver.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    // Whether DISPLAY or WAYLAND_DISPLAY names a display to open windows on.
    static bool DisplayAvailable();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Size of what is drawn, in pixels (larger than the window on HiDPI).
    int drawableWidth() const;
    int drawableHeight() const;
    bool offscreen() const { return options_.offscreen; }
    // Where the game's picture lies in the drawable, pixels from the lower-left:
    // the whole drawable, or a centred strip between side bands.
    Rect viewport() const { return viewport_; }
    const WindowOptions& options() const { return options_; }
    // A point in window coordinates (points, origin top-left) as a screen
    // pixel of the game's picture with the origin at its lower-left, as
    // engine::Input reports it (outside [0, Screen::width()) in a side band).
    Vector2 WindowToScreen(float x, float y) const;
    // The same for a drawable pixel (origin lower-left).
    Vector2 DrawableToScreen(Vector2 drawable) const { return {drawable.x - viewport_.x, drawable.y - viewport_.y}; }
    // Sets engine::Screen to the game's picture and its safe area.
    void SyncScreen();
    // Shows the drawn frame; the first call also shows the window, which
    // stays hidden until it has a picture.
    void Swap();
    // The SDL window id, to pick this window's events.
    uint32_t id() const;

private:
    friend class DevOverlay;  // draws into this window's context with SDL's own handles
    struct Native;
    Window(WindowOptions options, std::unique_ptr<Native> native);

    WindowOptions options_;
    std::unique_ptr<Native> native_;
    Rect viewport_;
    bool shown_ = false;  // the window is on screen (after the first Swap)
};

}  // namespace engine::render
