// The engine's log: information, warning and error lines.
//
//   engine::Debug::Log("GameMain Init");
//   engine::Debug::LogWarning("Unable to deserialize data for key, deleting: x");
//
// Lines go to standard error by default (information lines only while
// ShowInfoOnStderr allows them). A test swaps the sink to see them:
//   engine::LogCapture capture;   // until it goes out of scope
//   ... capture.Lines() ...
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace Debug {
void Log(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);

using Sink = std::function<void(LogLevel, std::string_view)>;
// Replaces the sink; returns the previous one. An empty sink restores stderr.
Sink SetSink(Sink sink);
// Whether the stderr sink writes information lines (on by default; warnings
// and errors always). Other sinks see every line.
void ShowInfoOnStderr(bool show);
}  // namespace Debug

// Collects every line logged while it lives (and still passes warnings and
// errors on to the previous sink when `echo` is set).
class LogCapture {
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    // Texts of the lines of one level.
    std::vector<std::string> Texts(LogLevel level) const;
    // True when some line of that level contains `part`.
    bool Contains(LogLevel level, std::string_view part) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    Debug::Sink previous_;
};

}  // namespace engine
