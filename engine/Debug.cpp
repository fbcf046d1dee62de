#include "engine/Debug.h"

#include <cstdio>
#include <utility>

namespace engine {

namespace {
bool gShowInfo = true;

void WriteStderr(LogLevel level, std::string_view text) {
    if (level == LogLevel::Info && !gShowInfo) return;
    const char* prefix = level == LogLevel::Info ? "" : (level == LogLevel::Warning ? "warning: " : "error: ");
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

Debug::Sink& CurrentSink() {
    static Debug::Sink sink = WriteStderr;
    return sink;
}
}  // namespace

namespace Debug {
void Log(std::string_view text) { CurrentSink()(LogLevel::Info, text); }
void LogWarning(std::string_view text) { CurrentSink()(LogLevel::Warning, text); }
void LogError(std::string_view text) { CurrentSink()(LogLevel::Error, text); }

void ShowInfoOnStderr(bool show) { gShowInfo = show; }

Sink SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = sink ? std::move(sink) : Sink(WriteStderr);
    return previous;
}
}  // namespace Debug

LogCapture::LogCapture(bool echo) {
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
