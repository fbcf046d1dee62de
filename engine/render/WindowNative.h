// The SDL handles behind a Window, for the render library's own sources.
#pragma once

#include <SDL.h>

#include "engine/render/Window.h"

namespace engine::render {

struct Window::Native {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ~Native() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
};

}  // namespace engine::render
