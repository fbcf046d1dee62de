/*
 * Routes log lines through one replaceable sink, by default a process-wide log that writes to an
 * optional file and to standard error. The scoped classes swap in a file or a capturing sink and
 * put the previous one back when destroyed, so nested ones must end in reverse order of creation.
 */
#include "engine/Debug.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/LogFile.h"
#include "engine/LogRepeatFilter.h"

namespace engine {

namespace {

// The standard destination of the log: the log file (every line) and
// standard error (warnings and errors, information lines while shown, a run
// of repeats as one count).
class StandardLog {
public:
    // Writes out a repeat count still held back at exit.
    ~StandardLog() { Flush(); }

    void Write(LogLevel level, std::string_view text) {
        std::lock_guard lock(mutex_);
        // The file comes before the level check and the repeat filter, so it receives hidden
        // information lines and every repeat, with the level passed separately instead of as a
        // prefix.
        if (file_) file_->Write(level, text);
        if (level == LogLevel::Info && !showInfo_) return;
        const char* prefix = level == LogLevel::Info ? "" : (level == LogLevel::Warning ? "warning: " : "error: ");
        // One call can print no line, or several, depending on what the filter holds back or
        // releases. The prefix is part of the compared text, so the same words at two levels
        // differ.
        for (const std::string& line : terminal_.Next(prefix + std::string(text), Seconds()))
            std::fprintf(stderr, "%s\n", line.c_str());
    }

    void Flush() {
        std::lock_guard lock(mutex_);
        for (const std::string& line : terminal_.Flush()) std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
    }

    void ShowInfo(bool show) {
        std::lock_guard lock(mutex_);
        showInfo_ = show;
    }

    // Replaces the log file (null: none); gives the previous one.
    std::unique_ptr<LogFile> SetFile(std::unique_ptr<LogFile> file) {
        // After the swap the parameter holds the old file. It is handed to the caller, so a
        // discarded one is closed after the lock is released.
        std::lock_guard lock(mutex_);
        std::swap(file, file_);
        return file;
    }

private:
    static double Seconds() {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }

    std::mutex mutex_;
    bool showInfo_ = true;
    LogRepeatFilter terminal_;
    std::unique_ptr<LogFile> file_;
};

StandardLog& Standard() {
    // Built on first use, so logging works even from another file's static initialisers.
    static StandardLog log;
    return log;
}

void WriteStandard(LogLevel level, std::string_view text) { Standard().Write(level, text); }

Debug::Sink& CurrentSink() {
    static Debug::Sink sink = WriteStandard;
    return sink;
}
}  // namespace

namespace Debug {
void Log(std::string_view text) { CurrentSink()(LogLevel::Info, text); }
void LogWarning(std::string_view text) { CurrentSink()(LogLevel::Warning, text); }
void LogError(std::string_view text) { CurrentSink()(LogLevel::Error, text); }

void ShowInfoOnStderr(bool show) { Standard().ShowInfo(show); }

void FlushStderr() { Standard().Flush(); }

Sink SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    // An empty sink becomes the standard one, so the log functions can call the current sink
    // without checking it.
    CurrentSink() = sink ? std::move(sink) : Sink(WriteStandard);
    return previous;
}
}  // namespace Debug

ScopedLogFile::ScopedLogFile(const std::filesystem::path& path) {
    auto file = std::make_unique<LogFile>(path);
    ok_ = file->ok();
    if (!ok_) {
        // The previous file, if any, is still installed here and receives this warning through the
        // standard sink.
        Debug::LogWarning("cannot write the log file " + path.string() + "; the log goes to the terminal only");
        return;
    }
    previous_ = Standard().SetFile(std::move(file));
}

ScopedLogFile::~ScopedLogFile() {
    // A failed constructor replaced nothing, so restoring here would remove a file that is still
    // in use.
    if (!ok_) return;
    Standard().SetFile(std::move(previous_));
    Debug::FlushStderr();
}

LogCapture::LogCapture(bool echo) {
    // The sink holds this object's address, so the capture must stay in place until its destructor
    // removes the sink.
    previous_ = Debug::SetSink([this, echo](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
        if (echo && level != LogLevel::Info && previous_) previous_(level, text);
    });
}

LogCapture::~LogCapture() { Debug::SetSink(std::move(previous_)); }

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& l : lines_)
        if (l.level == level) out.push_back(l.text);
    return out;
}

bool LogCapture::Contains(LogLevel level, std::string_view part) const {
    for (const auto& l : lines_)
        if (l.level == level && l.text.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace engine
