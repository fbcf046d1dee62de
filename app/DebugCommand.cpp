/*
 * Takes one action from lookup to exit code. The name, the arguments and the one-run rule are
 * checked before the Session is built, so bad input returns 2 without opening the data directory.
 * The action then runs on a board that has had its first frame, and the same runtime is ticked on
 * in fixed steps until the action has settled. Saving comes last, so a refusal or a timeout
 * returns 1 without reaching it.
 */
#include "app/DebugCommand.h"

#include <variant>

#include "app/Session.h"
#include "board/SaveManager.h"
#include "debug/DebugAction.h"
#include "engine/GameObject.h"
#include "scenes/Scenes.h"
#include "shell/GameMain.h"

namespace {
constexpr float kFrame = 1.0f / 60;
}

int RunDebug(const DebugOptions& options, std::FILE* out, std::FILE* errors) {
    const DebugAction* action = FindDebugAction(options.action);
    if (!action) {
        std::fprintf(errors, "tilt-tower: no debug action named %s (tilt-tower debug --list shows them)\n",
                     options.action.c_str());
        return 2;
    }
    std::variant<DebugArgs, std::string> args = ParseDebugArgs(*action, options.args);
    if (auto* error = std::get_if<std::string>(&args)) {
        std::fprintf(errors, "tilt-tower: %s\n", error->c_str());
        return 2;
    }
    if (action->thisRunOnly) {
        std::fprintf(errors, "tilt-tower: %s: lasts for one run only; use it in the overlay or with --debug\n",
                     action->name.c_str());
        return 2;
    }

    Session session({.dataDir = options.dataDir,
                     .seed = options.seed,
                     .clocks = Session::Clocks::GameTime,
                     .sandboxFile = options.sandboxFile});
    engine::Runtime& runtime = session.runtime();
    RegisterGameScenes(runtime);
    runtime.LoadSceneNow("Main");
    if (!GameMain::StartupError().empty()) {
        std::fprintf(errors, "tilt-tower: cannot start: %s\n", GameMain::StartupError().c_str());
        return 1;
    }
    runtime.Tick(kFrame);  // the board starts

    DebugContext context{.sandbox = &session.sandbox()};
    // The error alternative has returned above, so std::get cannot throw here.
    const DebugResult result = action->run(std::get<DebugArgs>(args), context);
    if (!result.ok) {
        std::fprintf(errors, "tilt-tower: %s: %s\n", action->name.c_str(), result.message.c_str());
        return 1;
    }
    // Play on until what the action started has played out.
    double played = 0;
    // The fixed wait comes first: settleSeconds of 0.5 plays 30 frames. played carries on into the
    // loop below, so the limit there covers both waits together.
    for (; played < action->settleSeconds; played += kFrame) runtime.Tick(kFrame);
    while (action->settled && !action->settled()) {
        if (played >= DebugAction::kMaxSettleSeconds) {
            std::fprintf(errors, "tilt-tower: %s: not finished after %.0f s of play\n", action->name.c_str(), played);
            return 1;
        }
        runtime.Tick(kFrame);
        played += kFrame;
    }
    // Saved only after settling, so that the file holds what the action led to and not a state
    // halfway through.
    if (auto* board = engine::FindObjectOfType<SaveManager>()) board->saveData();
    if (action->changesSandbox) session.sandbox().settings().Save(session.dataDir() / sandbox::SandboxSettings::kFileName);

    // outcome is asked after the play, so it can tell the final state; result.message dates from
    // the moment the action ran.
    const std::string message = action->outcome ? action->outcome() : result.message;
    if (action->inspects)
        std::fputs(message.c_str(), out);
    else
        std::fprintf(out, "%s: %s\n", action->name.c_str(), message.c_str());
    return 0;
}
