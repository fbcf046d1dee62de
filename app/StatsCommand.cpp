/*
 * Formats the sandbox's recorded statistics events as a plain-text listing. StatsReport reads the
 * log in one go, writes a line per event through LocalTime and FieldsText while counting names,
 * then appends the total, any skipped lines and the counts.
 */
#include "app/StatsCommand.h"

#include <cstdio>
#include <map>

#include "platform/DateTime.h"
#include "platform/JsonWriter.h"
#include "sandbox/StatsLog.h"

namespace {

std::string LocalTime(int64_t unixMs) {
    const platform::CivilDateTime t = platform::CivilFromTicks(platform::LocalTicksFromUnixMs(unixMs));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buf;
}

// Writes the fields as a JSON array, so text is quoted and stays distinct from booleans: the
// string "true" and the value true look different.
std::string FieldsText(const sandbox::StatsEvent& e) {
    platform::JsonWriter w;
    w.BeginArray();
    for (const sandbox::StatsEvent::Field& f : e.fields) {
        if (const auto* s = std::get_if<std::string>(&f))
            w.String(*s);
        else
            w.Bool(std::get<bool>(f));
    }
    w.EndArray();
    return w.Text();
}

}  // namespace

std::string StatsReport(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / sandbox::StatsLog::kFileName;
    const sandbox::StatsLog::ReadResult log = sandbox::StatsLog::Read(file);
    std::string out;
    std::map<std::string, int> counts;
    for (const sandbox::StatsEvent& e : log.events) {
        char head[160];
        // An event without a function ID shows "-". The fields are appended outside this buffer,
        // so its size does not limit them.
        std::snprintf(head, sizeof head, "%s  %-4s %-5s %-18s ", LocalTime(e.unixMs).c_str(), e.protocol.c_str(),
                      e.functionId ? std::to_string(*e.functionId).c_str() : "-", e.event.c_str());
        out += head + FieldsText(e) + "\n";
        ++counts[e.event];
    }
    out += std::to_string(log.events.size()) + (log.events.size() == 1 ? " event" : " events") + " in " +
           file.string() + "\n";
    // Unreadable lines are not in the event total above, so they get a line of their own.
    if (log.unreadableLines > 0)
        out += std::to_string(log.unreadableLines) + " unreadable line" + (log.unreadableLines == 1 ? "" : "s") +
               " skipped\n";
    // The map is ordered by key, so the counts come out sorted by name.
    for (const auto& [name, count] : counts) {
        char line[160];
        std::snprintf(line, sizeof line, "  %-24s %d\n", name.empty() ? "(no name)" : name.c_str(), count);
        out += line;
    }
    return out;
}
