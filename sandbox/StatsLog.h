// The sandbox company SDK's record of every statistics and attribution event:
// stats.jsonl in the data directory, one JSON object per line, appended as
// each event is sent (sandbox/README.md gives the line schema).
//
//   sandbox::StatsLog log(dataDir / sandbox::StatsLog::kFileName);
//   log.Append({.unixMs = now, .protocol = "103", .functionId = 2340, .event = "push_enter",
//               .fields = {"push_enter", "3", "", ""}});
//   sandbox::StatsLog::ReadResult all = sandbox::StatsLog::Read(path);
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace sandbox {

struct StatsEvent {
    using Field = std::variant<std::string, bool>;

    int64_t unixMs = 0;                 // when it was sent, device clock
    std::string protocol;               // "19", "101", "103", "105" or "af" (attribution)
    std::optional<int> functionId;      // the function id sent with it, when the protocol has one
    std::string event;                  // its name: the operation code, the attribution event type, "protocol_19"
    std::vector<Field> fields;          // the fields after the function id, in wire order

    std::string ToJsonLine() const;     // without the line feed
    static std::optional<StatsEvent> FromJsonLine(const std::string& line);
};

class StatsLog {
public:
    static constexpr const char* kFileName = "stats.jsonl";

    explicit StatsLog(std::filesystem::path file) : file_(std::move(file)) {}
    // Appends one line; a file that cannot be written gives one error log line.
    void Append(const StatsEvent& event) const;
    const std::filesystem::path& file() const { return file_; }

    struct ReadResult {
        std::vector<StatsEvent> events;  // in the order they were sent
        int unreadableLines = 0;         // lines that are not an event (e.g. cut off by a crash)
    };
    // A missing file reads as no events.
    static ReadResult Read(const std::filesystem::path& file);

private:
    std::filesystem::path file_;
};

}  // namespace sandbox
