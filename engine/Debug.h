// The engine's log: information, warning and error lines.
//
//   engine::Debug::Log("GameMain Init");
//   engine::Debug::LogWarning("Unable to deserialize data for key, deleting: x");
//
// By default every line goes to the log file, while a ScopedLogFile lives
// (the app keeps one in the data directory; see LogFile), and to standard
// error: warnings and errors always, information lines only while
// ShowInfoOnStderr allows them, and a line that repeats the one before
// within a second held back and shown as one "(repeated N times)" line
// (LogRepeatFilter). A test swaps the sink to see the lines instead:
//   engine::LogCapture capture;   // until it goes out of scope
//   ... capture.Lines() ...
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LogFile;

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
// Replaces the sink; returns the previous one. An empty sink restores the
// standard one (log file and stderr).
Sink SetSink(Sink sink);
// Whether the standard sink writes information lines to stderr (on by
// default; warnings and errors always; the log file gets every line). Other
// sinks see every line.
void ShowInfoOnStderr(bool show);
// Writes out a count of repeats held back from stderr.
void FlushStderr();
}  // namespace Debug

// The standard sink writes every line to the file at `path` too while this
// lives (the previous file, if any, afterwards). A file that cannot be
// written is reported with one warning and the log goes to stderr only.
class ScopedLogFile {
public:
    explicit ScopedLogFile(const std::filesystem::path& path);
    ~ScopedLogFile();
    ScopedLogFile(const ScopedLogFile&) = delete;
    ScopedLogFile& operator=(const ScopedLogFile&) = delete;

    bool ok() const { return ok_; }

private:
    bool ok_ = false;
    std::unique_ptr<LogFile> previous_;  // put back on destruction
};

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
