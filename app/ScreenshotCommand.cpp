/*
 * Plays a scene in fixed steps of 1/60 s and captures the last frame. The renderer is made early,
 * for the screen size, but stays out of the runtime until the final frames, so the long first loop
 * ticks without drawing. Both loops number their frames in one sequence that includes those spent
 * entering the scene, and after each tick both check the save before running the actions that are
 * due.
 */
#include "app/ScreenshotCommand.h"

#include <algorithm>

#include "app/ButtonPress.h"
#include "app/DebugRequests.h"
#include "app/PointerDrag.h"
#include "app/SceneEntry.h"
#include "app/Session.h"
#include "app/SimulatedPlayer.h"
#include "app/StopSignal.h"
#include "debug/DebugPanels.h"
#include "engine/render/DevOverlay.h"
#include "engine/render/Renderer.h"
#include "engine/ui/AtlasIndex.h"
#include "scenes/Scenes.h"

namespace {
constexpr float kFrame = 1.0f / 60;
constexpr int64_t kOverlayFrames = 3;  // frames drawn with the overlay open before the picture
}

int RunScreenshot(const ScreenshotOptions& options, std::FILE* errors) {
    Session session({.dataDir = options.dataDir,
                     .seed = options.seed,
                     .clocks = Session::Clocks::GameTime,
                     .sandboxFile = options.sandboxFile});
    engine::Runtime& runtime = session.runtime();
    std::string error;
    // Made before the scene, so the screen has the picture's size when the HUD lays out.
    const GameWindowLook look = WindowLook();
    auto renderer = engine::render::Renderer::Create({.window = {.width = options.width,
                                                                 .height = options.height,
                                                                 .offscreen = true,
                                                                 .widestAspect = look.widestAspect,
                                                                 .bandColor = look.band,
                                                                 .bandTrimColor = look.trim}},
                                                     error);
    if (!renderer) {
        std::fprintf(errors, "tilt-tower: cannot draw offscreen: %s\n", error.c_str());
        return 1;
    }
    engine::AtlasIndex::LoadAll();
    RegisterGameScenes(runtime);
    // EnterScene would refuse the name too, but its failures return 1, and an unknown scene has to
    // return 2.
    if (!runtime.HasScene(options.scene)) {
        std::fprintf(errors, "tilt-tower: no scene named %s\n", options.scene.c_str());
        return 2;
    }
    int64_t entryFrames = 0;
    if (const std::string entry = EnterScene(runtime, options.scene, kFrame, entryFrames); !entry.empty()) {
        std::fprintf(errors, "tilt-tower: %s\n", entry.c_str());
        return 1;
    }
    if (options.debugOverlay) {
        // The overlay belongs to the renderer, which moves into the runtime later; only its owner
        // changes then, so this pointer and the panels set on it stay valid.
        engine::render::DevOverlay* overlay = renderer->EnableOverlay(error);
        if (!overlay) {
            std::fprintf(errors, "tilt-tower: no developer overlay: %s\n", error.c_str());
            return 1;
        }
        auto* panels = runtime.AddSystem(std::make_unique<DebugPanels>(DebugContext{.sandbox = &session.sandbox()}));
        overlay->SetPanels([panels](engine::OverlayUi& ui) { panels->Build(ui); });
        overlay->SetOpen(true);
    }
    // Only the last frames are drawn: nothing drawn depends on earlier frames
    // (the overlay's windows take their places in the first frame drawn).
    const int64_t frames = std::max<int64_t>(entryFrames + 1, static_cast<int64_t>(options.seconds / kFrame + 0.5));
    // Five seconds make 300 frames: 299 undrawn and one drawn, or 297 and three with the overlay.
    // The total is at least one more than the entry took, so zero seconds still gives a picture,
    // and the cap keeps the drawn frames from reaching back into the entry.
    const int64_t drawnFrames = std::min<int64_t>(frames - entryFrames, options.debugOverlay ? kOverlayFrames : 1);
    // Added after the entry, so its taps cannot disturb the way into the scene.
    runtime.AddSystem(std::make_unique<SimulatedPlayer>());
    TimedActions actions;
    AddDebugActions(actions, options.debugRequests, {.sandbox = &session.sandbox()}, errors);
    AddPresses(actions, options.presses, options.seconds);
    AddDrags(actions, options.drags, options.seconds, kFrame);
    // A frame that cannot be saved ends the run: no picture of an unsaved game.
    auto saveFailed = [&] {
        const std::string saveError = session.SaveError();
        if (!saveError.empty()) std::fprintf(errors, "tilt-tower: %s\n", saveError.c_str());
        return !saveError.empty();
    };
    // Starts at the entry's frame count, so those frames are part of the requested seconds and not
    // played on top of them.
    for (int64_t f = entryFrames; f + drawnFrames < frames; ++f) {
        // A stop here leaves without writing a picture.
        if (StopSignal::Received()) return StopSignal::ExitCode();
        runtime.Tick(kFrame);
        if (saveFailed()) return 1;
        // Frames count from 0, so after frame f the game has run f + 1 steps: frame 29 brings it
        // to 0.5 s. Actions run between ticks, and the next tick is the first to see what they
        // did.
        if (auto error = actions.RunDue(static_cast<double>(f + 1) * kFrame)) {
            std::fprintf(errors, "tilt-tower: %s\n", error->c_str());
            return 2;
        }
    }
    // From here each tick draws as well. The pointer is kept because the capture below needs the
    // renderer after the runtime has taken it.
    engine::render::Renderer* drawn = runtime.AddSystem(std::move(renderer));
    // An action due in the very last frame changes nothing drawn, but a wrong one is still an error.
    for (int64_t f = frames - drawnFrames; f < frames; ++f) {
        runtime.Tick(kFrame);
        if (saveFailed()) return 1;
        if (auto error = actions.RunDue(static_cast<double>(f + 1) * kFrame)) {
            std::fprintf(errors, "tilt-tower: %s\n", error->c_str());
            return 2;
        }
    }
    if (!drawn->CaptureToPng(options.file)) {
        std::fprintf(errors, "tilt-tower: cannot write %s\n", options.file.c_str());
        return 1;
    }
    return 0;
}
