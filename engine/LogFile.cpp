/*
 * Appends stamped lines to one file through a C stream and keeps a running byte count beside it.
 * Write builds the whole line first, so that the count can decide on a rotation before anything is
 * written. A null stream, after a failed open or reopen, turns later writes into no-ops.
 */
#include "engine/LogFile.h"

#include <chrono>
#include <ctime>
#include <string>
#include <system_error>

namespace engine {

namespace {

// "2026-01-01 12:00:00.123 " in local time.
std::string Stamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[40];
    const size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    std::snprintf(text + n, sizeof text - n, ".%03d ", static_cast<int>(ms));
    return text;
}

const char* LevelWord(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

}  // namespace

LogFile::LogFile(std::filesystem::path path) : path_(std::move(path)) {
    file_ = std::fopen(path_.c_str(), "a");
    if (!file_) return;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path_, ec);
    // What an earlier run left counts towards the limit; an unreadable size counts as zero.
    bytes_ = ec ? 0 : static_cast<int64_t>(size);
}

LogFile::~LogFile() {
    if (file_) std::fclose(file_);
}

void LogFile::Rotate() {
    // Closed first: an open stream would follow the file to its new name.
    std::fclose(file_);
    std::error_code ec;
    std::filesystem::rename(path_, OldPath(), ec);
    file_ = std::fopen(path_.c_str(), "w");  // a new file (or, when the rename failed, the old one emptied)
    bytes_ = 0;
}

void LogFile::Write(LogLevel level, std::string_view text) {
    if (!file_) return;
    const std::string line = Stamp() + LevelWord(level) + ": " + std::string(text) + "\n";
    // An empty file takes even a line longer than kMaxBytes, since rotating would gain no room.
    if (bytes_ > 0 && bytes_ + static_cast<int64_t>(line.size()) > kMaxBytes) {
        Rotate();
        if (!file_) return;
    }
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fflush(file_);
    bytes_ += static_cast<int64_t>(line.size());
}

}  // namespace engine
