/*
 * Turns the text of a request into an action on the run's timeline. Checking and scheduling share
 * one Parse, so a request that passed the check is read the same way when it is added. Parsing
 * happens once at scheduling; the closure carries the result until its moment comes.
 */
#include "app/DebugRequests.h"

#include <sstream>
#include <variant>

namespace {

struct Parsed {
    const DebugAction* action = nullptr;
    DebugArgs args;
};

// "ACTION ARGS..." split at blanks, against the table.
std::variant<Parsed, std::string> Parse(const std::string& text) {
    // Runs of blanks count as one and there is no quoting, so an argument cannot contain a blank:
    // "add-coins 500" gives the name add-coins and the single token 500.
    std::istringstream words(text);
    std::string name;
    words >> name;
    const DebugAction* action = FindDebugAction(name);
    if (!action) return "no debug action named " + name + " (tilt-tower debug --list shows them)";
    std::vector<std::string> tokens;
    for (std::string w; words >> w;) tokens.push_back(w);
    std::variant<DebugArgs, std::string> args = ParseDebugArgs(*action, tokens);
    if (auto* error = std::get_if<std::string>(&args)) return *error;
    return Parsed{action, std::get<DebugArgs>(std::move(args))};
}

// %g drops trailing zeros: 2.0 becomes "2" and 1.5 stays "1.5".
std::string TimeText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

}  // namespace

std::string CheckDebugRequest(const TimedRequest& request) {
    std::variant<Parsed, std::string> parsed = Parse(request.value);
    if (auto* error = std::get_if<std::string>(&parsed)) return *error;
    return "";
}

void AddDebugActions(TimedActions& actions, const std::vector<TimedRequest>& requests, DebugContext context,
                     std::FILE* reports) {
    for (const TimedRequest& request : requests) {
        std::variant<Parsed, std::string> parsed = Parse(request.value);
        if (!std::holds_alternative<Parsed>(parsed)) continue;  // the command line has refused it already
        const double time = request.time.value_or(0);
        // The closure runs after this function has returned, so it owns the parsed arguments and a
        // copy of the context. The sandbox that the context points to, and the reports stream,
        // must live until then. A non-empty string returned from it is the error; an empty one
        // means the action went through.
        actions.Add({.time = time,
                     .kind = "debug",
                     .label = request.value,
                     .run = [p = std::get<Parsed>(std::move(parsed)), context, reports, time]() mutable {
                         const DebugResult result = p.action->run(p.args, context);
                         if (!result.ok) return "--debug " + p.action->name + " at " + TimeText(time) + " s: " + result.message;
                         if (p.action->inspects && reports) std::fputs(result.message.c_str(), reports);
                         return std::string();
                     }});
    }
}
