/*
 * Drains SDL's event queue once a frame and turns it into pointer, focus, pause, resize and quit
 * signals. Mouse and touch positions are converted to screen points and go through Press, Move and
 * Release, which share pressInBand_ so that a whole gesture is either passed on or dropped.
 * Touches are followed by finger_ from down to up.
 */
#include "engine/render/SdlInput.h"

#include <SDL.h>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/render/DevOverlay.h"
#include "engine/render/Window.h"

namespace engine::render {

namespace {
// Whether a screen point lies in the game's picture, not in a side band.
bool InPicture(Vector2 p) { return p.x >= 0 && p.x < static_cast<float>(Screen::width()); }
}  // namespace

void SdlInput::Press(Vector2 p) {
    // A press that starts in a side band touches nothing; its moves and release are dropped too.
    pressInBand_ = !InPicture(p);
    if (!pressInBand_) Input::PointerPressed(p);
}

void SdlInput::Move(Vector2 p) {
    if (!pressInBand_) Input::PointerMoved(p);
}

void SdlInput::Release(Vector2 p) {
    if (!pressInBand_) Input::PointerReleased(p);
    // Cleared after the release was judged, so that moves with no button held get through again.
    pressInBand_ = false;
}

void SdlInput::ReportFocus(bool hasFocus) {
    // An empty optional equals neither true nor false, so the first report passes even when it is
    // a loss.
    if (focus_ == hasFocus) return;
    focus_ = hasFocus;
    Runtime::Current().SetApplicationFocus(hasFocus);
}

void SdlInput::PollInput() {
    Input::BeginFrame();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // What the overlay takes skips the whole switch, quit and window events included.
        if (overlay_ && overlay_->TakeEvent(e)) continue;
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                // Events of another SDL window are ignored.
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
                    Press(window_.WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    Release(window_.WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    Move(window_.WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            // All three kinds share one conversion. In a drawable 800 pixels high, y 0.25 from the
            // top becomes 0.75 × 800 = 600 from the bottom.
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger positions are fractions of the window, y from the top.
                const Vector2 p = window_.DrawableToScreen({e.tfinger.x * static_cast<float>(window_.drawableWidth()),
                                                            (1.0f - e.tfinger.y) * static_cast<float>(window_.drawableHeight())});
                // A second finger is ignored while the first is down, and stays ignored after the
                // first lifts; the next finger to go down becomes the pointer.
                if (e.type == SDL_FINGERDOWN && finger_ < 0) {
                    finger_ = e.tfinger.fingerId;
                    Press(p);
                } else if (e.tfinger.fingerId == finger_) {
                    if (e.type == SDL_FINGERMOTION) {
                        Move(p);
                    } else if (e.type == SDL_FINGERUP) {
                        Release(p);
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
