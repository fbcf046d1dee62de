// tilt-tower: the game's one executable (see CommandLine.h for its commands).
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Session.h"
#include "app/SimulateCommand.h"
#include "app/StatsCommand.h"
#include "engine/render/Renderer.h"
#include "engine/ui/AtlasIndex.h"
#include "platform/DataDir.h"
#include "platform/StoreError.h"
#include "scenes/Scenes.h"
#include "shell/GameMain.h"

namespace {

Session::Options SessionOptions(const CommandLine& cl, Session::Clocks clocks, uint64_t defaultSeed) {
    return {.dataDir = cl.dataDir.value_or(platform::DefaultDataDir()),
            .seed = cl.seed.value_or(defaultSeed),
            .clocks = clocks,
            .sandboxFile = cl.sandboxFile};
}

int RunPlay(const CommandLine& cl) {
    Session session(SessionOptions(cl, Session::Clocks::Real, 1));
    RegisterGameScenes(session.runtime());
    session.runtime().LoadSceneNow("Main");
    if (!GameMain::StartupError().empty()) {
        std::fprintf(stderr, "tilt-tower: cannot start: %s\n", GameMain::StartupError().c_str());
        return 1;
    }
    session.runtime().Tick(1.0f / 60);
    std::printf("Tilt Tower: the scene \"%s\" with the board started and ran one frame; the window is not built yet\n"
                "(tilt-tower simulate plays the board headless). Player data: %s (tilt-tower stats lists the events sent)\n",
                session.runtime().activeScene().c_str(), session.dataDir().c_str());
    return 0;
}

int RunSimulateCommand(const CommandLine& cl) {
    SimulateReport report = RunSimulate({.seconds = cl.seconds,
                                         .tapRate = cl.tapRate,
                                         .seed = cl.seed.value_or(1),
                                         .dataDir = cl.dataDir,
                                         .sandboxFile = cl.sandboxFile},
                                        stderr);
    if (!report.startupError.empty()) {
        std::fprintf(stderr, "tilt-tower: cannot start: %s\n", report.startupError.c_str());
        return 1;
    }
    std::fputs((cl.json ? SimulateJson(report) : SimulateText(report)).c_str(), stdout);
    return 0;
}

// Plays the scene offscreen for the given game time and writes the last frame.
int RunScreenshot(const CommandLine& cl) {
    Session session(SessionOptions(cl, Session::Clocks::GameTime, 1));
    std::string error;
    auto renderer = engine::render::Renderer::Create({.window = {.offscreen = true}}, error);
    if (!renderer) {
        std::fprintf(stderr, "tilt-tower: cannot draw offscreen: %s\n", error.c_str());
        return 1;
    }
    engine::AtlasIndex::LoadAll();
    engine::render::Renderer* drawn = session.runtime().AddSystem(std::move(renderer));
    RegisterGameScenes(session.runtime());
    if (!session.runtime().HasScene(cl.scene)) {
        std::fprintf(stderr, "tilt-tower: no scene named %s\n", cl.scene.c_str());
        return 2;
    }
    session.runtime().LoadSceneNow(cl.scene);
    if (!GameMain::StartupError().empty()) {
        std::fprintf(stderr, "tilt-tower: cannot start: %s\n", GameMain::StartupError().c_str());
        return 1;
    }
    session.runtime().RunSeconds(std::max(cl.seconds, 1.0 / 60));
    if (!drawn->CaptureToPng(cl.screenshotFile)) {
        std::fprintf(stderr, "tilt-tower: cannot write %s\n", cl.screenshotFile.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    ParseResult parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.commandLine) {
        std::fprintf(stderr, "tilt-tower: %s\n", parsed.error.c_str());
        return 2;
    }
    const CommandLine& cl = *parsed.commandLine;
    if (cl.help) {
        std::fputs(UsageText(cl.commandGiven ? cl.command : "").c_str(), stdout);
        return 0;
    }
    try {
        if (cl.command == "play") return RunPlay(cl);
        if (cl.command == "simulate") return RunSimulateCommand(cl);
        if (cl.command == "screenshot") return RunScreenshot(cl);
        std::fputs(StatsReport(cl.dataDir.value_or(platform::DefaultDataDir())).c_str(), stdout);
        return 0;
    } catch (const platform::StoreError& e) {
        std::fprintf(stderr, "tilt-tower: %s\n", e.what());
        return 1;
    } catch (const sandbox::SandboxSettingsError& e) {
        std::fprintf(stderr, "tilt-tower: %s\n", e.what());
        return 1;
    }
}
