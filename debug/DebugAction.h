// One developer action: a name, typed parameters with ranges, a one-line
// help and a body that goes through the game's own operations. The table of
// every action is DebugActions(); the overlay offers each row as a button
// with its parameter widgets, `tilt-tower debug` runs one on a data
// directory, and `--debug` runs them at chosen times of a headless run.
//
//   const DebugAction* action = FindDebugAction("add-coins");
//   std::variant<DebugArgs, std::string> args = ParseDebugArgs(*action, {"500"});
//   if (auto* error = std::get_if<std::string>(&args)) { ... one line, nothing ran ... }
//   DebugResult result = action->run(std::get<DebugArgs>(args), context);
//
// Arguments are checked against the parameters before anything runs: an
// unknown action, a missing, extra or unparsable argument, or one out of its
// range gives one line naming the action, the parameter and its range.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sandbox {
class Sandbox;
}

struct DebugParam {
    enum class Kind {
        Int,     // a whole number in [min, max]
        Number,  // a number in [min, max]
        Choice,  // one of `choices` (any letter case)
        Text,    // min to max bytes, no blanks or control characters
    };
    std::string name;  // in capitals, as the list and the errors show it
    Kind kind = Kind::Int;
    double min = 0, max = 0;
    std::vector<std::string> choices;
    std::string initial;  // the overlay's starting value, as it would be typed

    // "a whole number from 1 to 1000", "on or off", ...
    std::string Describe() const;
};

// Parsed arguments, one per parameter: int for Int, double for Number,
// the canonical word for Choice, the text for Text.
struct DebugArgs {
    std::vector<std::variant<int, double, std::string>> values;

    int Int(size_t i) const { return std::get<int>(values.at(i)); }
    double Number(size_t i) const { return std::get<double>(values.at(i)); }
    const std::string& Word(size_t i) const { return std::get<std::string>(values.at(i)); }
};

// What an action may reach besides the game.
struct DebugContext {
    sandbox::Sandbox* sandbox = nullptr;  // the desktop's services; null: the services actions refuse
};

struct DebugResult {
    bool ok = true;
    std::string message;  // one line: what it did, or why it refused (nothing changed then)
};

struct DebugAction {
    std::string group;  // the overlay's section: economy, board, shop, days, services, lucky draw, inspect
    std::string name;   // lower case with dashes, as typed
    std::string help;   // one line
    std::vector<DebugParam> params;
    std::function<DebugResult(const DebugArgs&, DebugContext&)> run;

    // The last two parameters are a board point (X, Z): the overlay offers
    // to pick it with a press on the board.
    bool boardPoint = false;
    // Its effect ends with the run (a paused pusher, a sandbox answer):
    // `tilt-tower debug` refuses it; the overlay and --debug run it.
    bool thisRunOnly = false;
    // It changes the sandbox's settings, which `tilt-tower debug` then
    // keeps in the data directory's sandbox.json.
    bool changesSandbox = false;
    // Read-only: the overlay shows its text live instead of a button.
    bool inspects = false;
    // `tilt-tower debug` plays this much game time after the body, so what
    // it started plays out and is saved ...
    double settleSeconds = 0.5;
    // ... and, when set, on until this holds (at most kMaxSettleSeconds).
    std::function<bool()> settled;
    // After that play: how it ended, printed in place of the body's line
    // (the overlay shows it too once `settled` holds).
    std::function<std::string()> outcome;

    static constexpr double kMaxSettleSeconds = 120;

    // "add-coins AMOUNT".
    std::string Usage() const;
};

const std::vector<DebugAction>& DebugActions();
const DebugAction* FindDebugAction(std::string_view name);
std::variant<DebugArgs, std::string> ParseDebugArgs(const DebugAction& action, const std::vector<std::string>& tokens);
// The table as `tilt-tower debug --list` prints it: by group, each action
// with its parameters, ranges and help.
std::string DebugActionList();
