// tilt-tower: the game's one executable (see CommandLine.h for its commands).
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/PlayCommand.h"
#include "app/ScreenshotCommand.h"
#include "app/SimulateCommand.h"
#include "app/StatsCommand.h"
#include "engine/Debug.h"
#include "engine/Jobs.h"
#include "platform/DataDir.h"
#include "platform/StoreError.h"
#include "sandbox/SandboxSettings.h"
#include "shell/Log.h"

namespace {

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
    // The engine's information lines are developer detail, shown when the
    // game's own log is on (a Debug build, or TILT_TOWER_LOG=1).
    engine::Debug::ShowInfoOnStderr(Log::LOG_ENABLED);
    if (cl.threads) engine::Jobs::SetThreadCount(*cl.threads);
    try {
        if (cl.command == "play")
            return RunPlay({.dataDir = cl.dataDir.value_or(platform::DefaultDataDir()),
                            .seed = cl.seed.value_or(1),
                            .sandboxFile = cl.sandboxFile},
                           stderr);
        if (cl.command == "simulate") return RunSimulateCommand(cl);
        if (cl.command == "screenshot")
            return RunScreenshot({.file = cl.screenshotFile,
                                  .seconds = cl.seconds,
                                  .scene = cl.scene,
                                  .width = cl.width,
                                  .height = cl.height,
                                  .seed = cl.seed.value_or(1),
                                  .dataDir = cl.dataDir,
                                  .sandboxFile = cl.sandboxFile},
                                 stderr);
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
