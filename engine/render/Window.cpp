#include "engine/render/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Application.h"
#include "engine/render/WindowNative.h"

namespace engine::render {

Window::Window(WindowOptions options, std::unique_ptr<Native> native)
    : options_(std::move(options)), native_(std::move(native)) {}

Window::~Window() = default;

bool Window::DisplayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    // An explicit SDL_VIDEODRIVER wins. Otherwise a visible window needs a
    // display (SDL would fall back to its offscreen driver: a window nobody
    // sees), and an offscreen one takes the driver that needs none when there
    // is no display or the display cannot be used.
    const bool driverChosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
    const bool display = DisplayAvailable();
    if (!driverChosen && !display) {
        if (!options.offscreen) {
            error = "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)";
            return nullptr;
        }
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    // A mouse click must not come back as a finger too (SdlInput skips SDL's mouse copies of touches).
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        const std::string first = SDL_GetError();
        const bool retry = options.offscreen && !driverChosen && display;
        if (retry) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (!retry || SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = "SDL video: " + first + (display ? "" : " (no display found: neither DISPLAY nor WAYLAND_DISPLAY is set)");
            return nullptr;
        }
    }
    auto native = std::make_unique<Native>();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the renderer draws into its own framebuffer
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // Hidden until the first frame is drawn (Swap shows it): the window opens
    // with its first picture, never black. An offscreen window stays hidden.
    flags |= SDL_WINDOW_HIDDEN;
    native->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, flags);
    if (!native->window) {
        error = std::string("SDL window: ") + SDL_GetError();
        return nullptr;
    }
    native->context = SDL_GL_CreateContext(native->window);
    if (!native->context) {
        error = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(native->window, native->context);
    SDL_GL_SetSwapInterval(options.vsync && !options.offscreen ? 1 : 0);
    std::unique_ptr<Window> window(new Window(options, std::move(native)));
    window->SyncScreen();
    return window;
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(native_->window, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(native_->window, &w, &h);
    return h;
}

Vector2 Window::WindowToScreen(float x, float y) const {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(native_->window, &ww, &wh);
    SDL_GL_GetDrawableSize(native_->window, &dw, &dh);
    float sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
    float sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.0f;
    return DrawableToScreen({x * sx, static_cast<float>(dh) - y * sy});
}

void Window::SyncScreen() {
    const int w = drawableWidth(), h = drawableHeight();
    int gameWidth = w;
    if (options_.widestAspect > 0 && static_cast<float>(w) > options_.widestAspect * static_cast<float>(h))
        gameWidth = std::max(1, static_cast<int>(std::lround(options_.widestAspect * static_cast<float>(h))));
    viewport_ = Rect{static_cast<float>((w - gameWidth) / 2), 0, static_cast<float>(gameWidth), static_cast<float>(h)};
    float top = Mathf::Clamp(options_.safeTop, 0.0f, static_cast<float>(h));
    float bottom = Mathf::Clamp(options_.safeBottom, 0.0f, static_cast<float>(h) - top);
    Screen::Set(gameWidth, h, Rect{0, bottom, static_cast<float>(gameWidth), static_cast<float>(h) - top - bottom});
}

void Window::Swap() {
    if (!shown_ && !options_.offscreen) {
        SDL_ShowWindow(native_->window);
        shown_ = true;
    }
    SDL_GL_SwapWindow(native_->window);
}

uint32_t Window::id() const { return SDL_GetWindowID(native_->window); }

}  // namespace engine::render
