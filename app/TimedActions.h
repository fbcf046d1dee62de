// Things a headless run does at given moments of game time (`--press NAME@T`,
// and any other scripted action): a list of actions, each run between two
// frames, right after the frame at whose end the game time reaches its time;
// actions due together run in the order they were added. The first action
// that fails stops the run with its one-line message.
//
//   TimedActions actions;
//   actions.Add({.time = 4.5, .kind = "press", .label = "SettingBtn", .run = [] { return PressButton("SettingBtn"); }});
//   for (int64_t f = 0; f < frames; ++f) {
//       runtime.Tick(dt);
//       if (auto error = actions.RunDue((f + 1) * dt)) return Fail(*error);
//   }
//   for (const TimedActions::Done& d : actions.done()) ...   // what ran, when
//
// RunDue also starts the next frame's input (engine::Input::BeginFrame): in a
// headless run the pointer moves only through these actions, so a press shows
// as "went down this frame" in exactly one frame.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// One action as the command line asks for it: "VALUE" or "VALUE@SECONDS".
struct TimedRequest {
    std::string value;
    std::optional<double> time;  // none: the command's default moment

    // "VALUE[@SECONDS]", split at the last '@'; SECONDS a number of 0 or more.
    // None, with `error` set, for an empty value or a time that is not such a number.
    static std::optional<TimedRequest> Parse(const std::string& text, std::string& error);
};

class TimedActions {
public:
    struct Action {
        double time = 0;    // seconds of game time
        std::string kind;   // what the report groups it under: "press", ...
        std::string label;  // what it acts on, e.g. the button's name
        // Does the action; returns "" on success, else the one-line error that stops the run.
        std::function<std::string()> run;
    };
    struct Done {
        std::string kind, label;
        double time = 0;  // game time when it ran, to the millisecond
    };

    // The default moment of an action in a run of `runSeconds`: half a second
    // before its end (so that a screenshot shows the action's effect), or 0.
    static double DefaultTime(double runSeconds) { return runSeconds > 0.5 ? runSeconds - 0.5 : 0; }

    void Add(Action action);
    // Between frames, with the game time played so far: starts the next
    // frame's input, then runs every action due. The error of a failing
    // action, after which nothing more runs.
    std::optional<std::string> RunDue(double gameTime);

    bool empty() const { return pending_.empty() && done_.empty(); }
    const std::vector<Done>& done() const { return done_; }

private:
    std::vector<Action> pending_;  // by time, then in the order added
    std::vector<Done> done_;
    bool failed_ = false;
};
