// Developer actions at given moments of a headless run (`--debug
// "ACTION ARGS@SECONDS"` of simulate and screenshot), on the run's timed
// actions (app/TimedActions.h): a test or a picture sets up any state on the
// real code paths. A request without a time runs at the start, right after
// the first frame (when the board has started).
//
//   std::string error = CheckDebugRequest(request);      // the command line: "" or one line
//   AddDebugActions(actions, requests, {.sandbox = &session.sandbox()}, stderr);
//
// A request whose action refuses at its moment stops the run with one line
// (exit 2), as a press that cannot be made does; an inspect action writes
// its report to `reports`.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "app/TimedActions.h"
#include "debug/DebugAction.h"

// "" when the request names an action of the table with arguments that fit
// it; else the one-line error of ParseDebugArgs.
std::string CheckDebugRequest(const TimedRequest& request);

void AddDebugActions(TimedActions& actions, const std::vector<TimedRequest>& requests, DebugContext context,
                     std::FILE* reports);
