/*
 * Parses timed requests and runs queued actions as game time reaches them. Add keeps the pending
 * list sorted, so RunDue needs to look only at its front; what succeeds moves to the done list,
 * and the first failure stops the queue for good.
 */
#include "app/TimedActions.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/Input.h"

namespace {
// Game time is a sum of frame lengths: a time within this of the frame's end counts as reached.
constexpr double kTimeSlack = 1e-6;
}  // namespace

std::optional<TimedRequest> TimedRequest::Parse(const std::string& text, std::string& error) {
    TimedRequest request;
    const size_t at = text.rfind('@');
    request.value = text.substr(0, at);
    if (at != std::string::npos) {
        const std::string seconds = text.substr(at + 1);
        double t = 0;
        auto [end, ec] = std::from_chars(seconds.data(), seconds.data() + seconds.size(), t);
        // Leftover characters, as in "4.5s", are refused, and so are "inf" and "nan", which
        // from_chars accepts.
        if (seconds.empty() || ec != std::errc() || end != seconds.data() + seconds.size() || !std::isfinite(t) ||
            t < 0) {
            error = "the time after @ must be a number of seconds of 0 or more, not " + seconds;
            return std::nullopt;
        }
        request.time = t;
    }
    if (request.value.empty()) {
        error = "nothing named before the time";
        return std::nullopt;
    }
    return request;
}

void TimedActions::Add(Action action) {
    // upper_bound lands after entries of equal time, which keeps them in the order added.
    auto later = std::upper_bound(pending_.begin(), pending_.end(), action.time,
                                  [](double t, const Action& a) { return t < a.time; });
    pending_.insert(later, std::move(action));
}

std::optional<std::string> TimedActions::RunDue(double gameTime) {
    // Called even when nothing is due or an action has failed, since otherwise a press would still
    // look new in the next frame.
    engine::Input::BeginFrame();
    while (!failed_ && !pending_.empty() && pending_.front().time <= gameTime + kTimeSlack) {
        Action action = std::move(pending_.front());
        // Taken off the list before it runs, so the action may itself call Add.
        pending_.erase(pending_.begin());
        std::string error = action.run ? action.run() : "";
        if (!error.empty()) {
            failed_ = true;
            return error;
        }
        // Frame lengths are floats: the time is given to the millisecond, well below a frame.
        done_.push_back({std::move(action.kind), std::move(action.label), std::round(gameTime * 1e3) / 1e3});
    }
    return std::nullopt;
}
