// The log file of the engine's log: every line, whatever its level, with its
// local time, appended and flushed line by line (a crash loses nothing
// written). When the file would pass kMaxBytes it becomes <name>.1 (the one
// older file kept, replacing the previous one) and a new file begins.
//
//   engine::LogFile file("/home/a/.local/share/tilt-tower/tilt-tower.log");
//   file.Write(engine::LogLevel::Warning, "no sound device; playing silently");
//   // 2026-01-01 12:00:00.123 warning: no sound device; playing silently
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "engine/Debug.h"

namespace engine {

class LogFile {
public:
    static constexpr int64_t kMaxBytes = 1 << 20;

    // Opens (appending); ok() is false when the file cannot be written.
    explicit LogFile(std::filesystem::path path);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    bool ok() const { return file_ != nullptr; }
    const std::filesystem::path& path() const { return path_; }
    // The older file, kept after a rotation.
    std::filesystem::path OldPath() const { return path_.string() + ".1"; }

    void Write(LogLevel level, std::string_view text);

private:
    void Rotate();

    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    int64_t bytes_ = 0;  // the file's size
};

}  // namespace engine
