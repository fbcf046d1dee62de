#include "engine/render/SdlInput.h"

#include <SDL.h>

#include "engine/Input.h"
#include "engine/render/DevOverlay.h"
#include "engine/render/Window.h"

namespace engine::render {

void SdlInput::ReportFocus(bool hasFocus) {
    if (focus_ == hasFocus) return;
    focus_ = hasFocus;
    Runtime::Current().SetApplicationFocus(hasFocus);
}

void SdlInput::PollInput() {
    Input::BeginFrame();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (overlay_ && overlay_->TakeEvent(e)) continue;
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.windowID != window_.id()) break;
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) window_.SyncScreen();
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) ReportFocus(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReportFocus(false);
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                Runtime::Current().SetApplicationPause(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                Runtime::Current().SetApplicationPause(false);
                break;
            // SDL's mouse copies of touches are skipped: fingers arrive as finger events.
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    Input::PointerPressed(window_.WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    Input::PointerReleased(window_.WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    Input::PointerMoved(window_.WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger positions are fractions of the window, y from the top.
                Vector2 p{e.tfinger.x * static_cast<float>(window_.drawableWidth()),
                          (1.0f - e.tfinger.y) * static_cast<float>(window_.drawableHeight())};
                if (e.type == SDL_FINGERDOWN && finger_ < 0) {
                    finger_ = e.tfinger.fingerId;
                    Input::PointerPressed(p);
                } else if (e.tfinger.fingerId == finger_) {
                    if (e.type == SDL_FINGERMOTION) {
                        Input::PointerMoved(p);
                    } else if (e.type == SDL_FINGERUP) {
                        Input::PointerReleased(p);
                        finger_ = -1;
                    }
                }
                break;
            }
            default:
                break;
        }
    }
}

}  // namespace engine::render
