// tilt-tower: the game's one executable (see CommandLine.h for its commands).
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DebugCommand.h"
#include "app/EconomyCommand.h"
#include "app/PlayCommand.h"
#include "app/ScreenshotCommand.h"
#include "app/SimulateCommand.h"
#include "app/StopSignal.h"
#include "app/StatsCommand.h"
#include "common/Log.h"
#include "debug/DebugAction.h"
#include "debug/DebugSwitch.h"
#include "engine/Debug.h"
#include "engine/Jobs.h"
#include "platform/DataDir.h"
#include "platform/StoreError.h"
#include "sandbox/SandboxSettings.h"

namespace {

// Turns the arguments into a parsed command line, answers what needs no game (a parse error, help,
// a refused debug request, the action list), then picks one runner by the command's name. Settings
// shared by the whole process, such as the thread count and the stop handler, are made before a
// runner starts. Results go to stdout and messages to stderr, so output can be piped. The code
// here returns 0 for success, 2 for a request it refuses and 1 for a failure while running; a
// stopped simulation takes its code from StopSignal, and some runners return their own.
int RunSimulateCommand(const CommandLine& cl) {
    // The data directory is passed on as given, possibly unset, where play, debug and the
    // statistics put the default directory in its place.
    SimulateReport report = RunSimulate({.seconds = cl.seconds,
                                         .tapRate = cl.tapRate,
                                         .seed = cl.seed,
                                         .dataDir = cl.dataDir,
                                         .sandboxFile = cl.sandboxFile,
                                         .presses = cl.presses,
                                         .drags = cl.drags,
                                         .debugRequests = cl.debugRequests,
                                         .scene = cl.scene,
                                         .piecesFile = cl.piecesFile},
                                        stderr);
    // The checks run in order of precedence: the first that applies decides the one message and
    // the exit code, and the report is then not printed.
    if (!report.startupError.empty()) {
        std::fprintf(stderr, "tilt-tower: %s\n", report.startupError.c_str());
        return 1;
    }
    // Tested before the stop signal, so a run that was interrupted and also failed to save exits
    // with 1 and the save message.
    if (!report.saveError.empty()) {
        std::fprintf(stderr, "tilt-tower: %s\n", report.saveError.c_str());
        return 1;
    }
    // Zero means no signal arrived. Game time counts 60 frames to the second: 5400 frames print as
    // 90 s.
    if (report.stoppedBySignal) {
        std::fprintf(stderr, "tilt-tower: simulate stopped by signal %d after %.0f s of game time\n",
                     report.stoppedBySignal, static_cast<double>(report.frames) / 60);
        return StopSignal::ExitCode();
    }
    // Exits with 2, like a command line that main refuses, where the other errors of a report give
    // 1.
    if (!report.actionError.empty()) {
        std::fprintf(stderr, "tilt-tower: %s\n", report.actionError.c_str());
        return 2;
    }
    if (!report.piecesError.empty()) {
        std::fprintf(stderr, "tilt-tower: %s\n", report.piecesError.c_str());
        return 1;
    }
    // The temporary string lives until fputs returns. Since fputs adds no newline, the text has to
    // bring its own.
    std::fputs((cl.json ? SimulateJson(report) : SimulateText(report)).c_str(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    ParseResult parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    // Must come before the dereference below: an empty commandLine is how the parser reports an
    // error.
    if (!parsed.commandLine) {
        std::fprintf(stderr, "tilt-tower: %s\n", parsed.error.c_str());
        return 2;
    }
    const CommandLine& cl = *parsed.commandLine;
    // Answered before the debug check, so help works for the debug command even while the panels
    // are off. Without a typed command, UsageText gets an empty name.
    if (cl.help) {
        std::fputs(UsageText(cl.commandGiven ? cl.command : "").c_str(), stdout);
        return 0;
    }
    const bool debugPanels = DebugSwitch::On(cl.debugPanels);
    // The debug command, the overlay and debug requests attached to another command all pass this
    // one gate, before any runner starts.
    if (!debugPanels && (cl.command == "debug" || cl.debugOverlay || !cl.debugRequests.empty())) {
        std::fprintf(stderr, "tilt-tower: %s\n", DebugSwitch::kOffMessage);
        return 2;
    }
    if (cl.command == "debug" && cl.debugList) {
        std::fputs(DebugActionList().c_str(), stdout);
        return 0;
    }
    // The engine's information lines are developer detail, shown when the
    // game's own log is on (a Debug build, or TILT_TOWER_LOG=1).
    engine::Debug::ShowInfoOnStderr(Log::LOG_ENABLED);
    // Without a thread option the engine keeps its own setting.
    if (cl.threads) engine::Jobs::SetThreadCount(*cl.threads);
    // Every way out unwinds, so the board is saved and a temporary data
    // directory removed: a stop request ends the frame loop, and any failure
    // is caught here.
    StopSignal::Install();
    try {
        // value_or evaluates its argument even when a directory was given, so DefaultDataDir()
        // runs either way; inside the try, an exception from it still ends in a message and an
        // exit code.
        if (cl.command == "play")
            return RunPlay({.dataDir = cl.dataDir.value_or(platform::DefaultDataDir()),
                            .seed = cl.seed,
                            .sandboxFile = cl.sandboxFile,
                            .debugPanels = debugPanels},
                           stderr);
        if (cl.command == "debug")
            return RunDebug({.action = cl.debugAction,
                             .args = cl.debugArgs,
                             .dataDir = cl.dataDir.value_or(platform::DefaultDataDir()),
                             .seed = cl.seed,
                             .sandboxFile = cl.sandboxFile},
                            stdout, stderr);
        if (cl.command == "simulate") return RunSimulateCommand(cl);
        if (cl.command == "economy") {
            const EconomyCommandResult r = RunEconomyCommand({.players = cl.players,
                                                              .days = cl.days,
                                                              .profile = cl.profile,
                                                              .seed = cl.seed,
                                                              .json = cl.json,
                                                              .chart = cl.chartFile},
                                                             stderr);
            // The runner hands its output back as a string, so on failure this branch writes only
            // the error and nothing to stdout.
            if (r.exitCode != 0) {
                std::fprintf(stderr, "tilt-tower: %s\n", r.error.c_str());
                return r.exitCode;
            }
            std::fputs(r.output.c_str(), stdout);
            return 0;
        }
        if (cl.command == "screenshot")
            return RunScreenshot({.file = cl.screenshotFile,
                                  .seconds = cl.seconds,
                                  .scene = cl.scene,
                                  .width = cl.width,
                                  .height = cl.height,
                                  .seed = cl.seed,
                                  .dataDir = cl.dataDir,
                                  .sandboxFile = cl.sandboxFile,
                                  .presses = cl.presses,
                                  .drags = cl.drags,
                                  .debugRequests = cl.debugRequests,
                                  .debugOverlay = cl.debugOverlay},
                                 stderr);
        // Reached by whatever command no branch above took, so a new command needs its own branch
        // or it prints the statistics.
        std::fputs(StatsReport(cl.dataDir.value_or(platform::DefaultDataDir())).c_str(), stdout);
        return 0;
    } catch (const platform::StoreError& e) {
        std::fprintf(stderr, "tilt-tower: %s\n", e.what());
        return 1;
    } catch (const sandbox::SandboxSettingsError& e) {
        std::fprintf(stderr, "tilt-tower: %s\n", e.what());
        return 1;
    } catch (const std::bad_alloc&) {
        // A fixed text needs no string built when memory has run out. This handler has to stay
        // ahead of the std::exception one, which would also match bad_alloc.
        std::fprintf(stderr, "tilt-tower: out of memory\n");
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tilt-tower: %s\n", e.what());
        return 1;
    }
}
