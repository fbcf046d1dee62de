/*
 * Runs the game in real time from opening the window to leaving it. The session's runtime takes
 * ownership of the renderer, the input and the sound as systems, and the loop drives them all
 * through one Tick per frame. The window has to exist before the input, which reads from it, and
 * the URL handler is set before the first scene loads. Failures before the loop return 1 without
 * the save on exit; a quit or a stop signal ends the loop and reaches it.
 */
#include "app/PlayCommand.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "app/Session.h"
#include "app/StopSignal.h"
#include "board/SaveManager.h"
#include "debug/DebugPanels.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/render/DevOverlay.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlAudio.h"
#include "engine/render/SdlInput.h"
#include "engine/ui/AtlasIndex.h"
#include "sandbox/SystemBrowser.h"
#include "scenes/Scenes.h"
#include "shell/GameMain.h"

namespace {

constexpr int kDefaultFrameRate = 60;
// A frame never advances the game by more than this, whatever it took
// (a dragged window, a stall): physics catches up a few steps, no more.
constexpr double kMaxFrameSeconds = 0.1;

// What a player leaving the game does, then the heap as it lies now.
void SaveOnExit(engine::render::SdlInput& input) {
    // Focus goes first, so that anything the game changes on losing it is still part of the board
    // written next.
    input.LoseFocus();
    if (auto* board = engine::FindObjectOfType<SaveManager>()) board->saveData();
}

}  // namespace

int RunPlay(const PlayOptions& options, std::FILE* errors) {
    Session session({.dataDir = options.dataDir,
                     .seed = options.seed,
                     .clocks = Session::Clocks::Real,
                     .sandboxFile = options.sandboxFile});
    engine::Runtime& runtime = session.runtime();
    // The game of this start can be dealt again with --seed.
    engine::Debug::Log("play: seed " + std::to_string(options.seed));
    std::string error;
    const GameWindowLook look = WindowLook();
    auto renderer = engine::render::Renderer::Create({.window = {.width = options.width,
                                                                 .height = options.height,
                                                                 .widestAspect = look.widestAspect,
                                                                 .bandColor = look.band,
                                                                 .bandTrimColor = look.trim}},
                                                     error);
    if (!renderer) {
        std::fprintf(errors, "tilt-tower: cannot open the window: %s\n", error.c_str());
        if (!engine::render::Window::DisplayAvailable())
            std::fprintf(errors, "tilt-tower: without a display, tilt-tower simulate plays the board headless\n");
        return 1;
    }
    // The runtime owns the renderer from here on; this plain pointer stays usable because the
    // runtime lives in the session, which outlasts the function's other locals.
    engine::render::Renderer* drawn = runtime.AddSystem(std::move(renderer));
    // Stays null when the panels are off or the overlay cannot be made, and the input is then
    // built without one; neither case stops the game.
    engine::render::DevOverlay* overlay = nullptr;
    if (options.debugPanels) {
        overlay = drawn->EnableOverlay(error);
        if (overlay) {
            auto* panels = runtime.AddSystem(std::make_unique<DebugPanels>(DebugContext{.sandbox = &session.sandbox()}));
            overlay->SetPanels([panels](engine::OverlayUi& ui) { panels->Build(ui); });
        } else {
            std::fprintf(errors, "tilt-tower: no developer overlay (%s)\n", error.c_str());
        }
    }
    auto* input = runtime.AddSystem(std::make_unique<engine::render::SdlInput>(drawn->window(), overlay));
    if (auto audio = engine::render::SdlAudio::Open(error))
        runtime.AddSystem(std::move(audio));
    else
        engine::Debug::LogWarning("no sound device (" + error + "); playing silently");
    engine::AtlasIndex::LoadAll();
    // Links (privacy policy, terms, the store page, contact mail) open in the desktop's programs.
    engine::Application::SetURLHandler(sandbox::OpenInSystemBrowser);
    // Clears the handler on every return below, the failed start included, and before the session
    // is destroyed.
    struct HandlerReset {
        ~HandlerReset() { engine::Application::SetURLHandler(nullptr); }
    } handlerReset;
    RegisterGameScenes(runtime);
    runtime.LoadSceneNow("Main");
    // Loading the scene returns no status, so a failed start shows only in this text.
    if (!GameMain::StartupError().empty()) {
        std::fprintf(errors, "tilt-tower: cannot start: %s\n", GameMain::StartupError().c_str());
        return 1;
    }
    drawn->Draw();  // the window opens on the start-up cover, before the board's first frame

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    // The first tick has no measured frame behind it and takes 1/60 s.
    double dt = 1.0 / kDefaultFrameRate;
    while (!input->quitRequested() && !StopSignal::Received()) {
        runtime.Tick(static_cast<float>(dt));
        // Read again each frame, so a rate the game changes while running takes effect at once;
        // zero or less means 60.
        const int fps = engine::Application::targetFrameRate() > 0 ? engine::Application::targetFrameRate()
                                                                   : kDefaultFrameRate;
        // The deadline counts from the previous wake-up, not from the end of the tick, so the work
        // is part of the frame: at 60 frames a second a tick of 5 ms leaves about 11.7 ms of
        // sleep. After a tick that overran, the deadline has passed and the call returns at once.
        std::this_thread::sleep_until(last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps)));
        const auto now = Clock::now();
        // A stall of 0.4 s gives a step of 0.1 s; the other 0.3 s are dropped, not made up later.
        dt = std::min(std::chrono::duration<double>(now - last).count(), kMaxFrameSeconds);
        last = now;
    }
    SaveOnExit(*input);
    return StopSignal::Received() ? StopSignal::ExitCode() : 0;
}
