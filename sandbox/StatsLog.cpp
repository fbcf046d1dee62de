/*
 * Stores events as lines of JSON and reads them back. Append turns an event into a line with
 * ToJsonLine and adds it to the file; Read splits a file into lines, hands them to FromJsonLine
 * and counts those it refuses. The two conversions must agree on key names and value types, since
 * the JSON type of a field is what tells a string from a bool.
 */
#include "sandbox/StatsLog.h"

#include <cstdio>
#include <fstream>

#include "engine/Debug.h"
#include "platform/Json.h"
#include "platform/JsonWriter.h"

namespace sandbox {

std::string StatsEvent::ToJsonLine() const {
    platform::JsonWriter w;
    w.BeginObject();
    w.Key("time").Int(unixMs);
    w.Key("protocol").String(protocol);
    // Left out when there is no id, so that reading can tell no id from an id of 0.
    if (functionId) w.Key("funId").Int(*functionId);
    w.Key("event").String(event);
    w.Key("fields").BeginArray();
    for (const Field& f : fields) {
        if (const auto* s = std::get_if<std::string>(&f))
            w.String(*s);
        else
            w.Bool(std::get<bool>(f));
    }
    w.EndArray();
    w.EndObject();
    return w.Text();
}

std::optional<StatsEvent> StatsEvent::FromJsonLine(const std::string& line) {
    std::optional<platform::JsonValue> root = platform::ParseJson(line);
    if (!root || !root->IsObject()) return std::nullopt;
    auto time = root->Get("time");
    auto protocol = root->Get("protocol");
    auto event = root->Get("event");
    auto fields = root->Get("fields");
    if (!time || !protocol || !event || !fields || !protocol->IsString() || !event->IsString() ||
        !fields->IsArray() || !time->AsInt64())
        return std::nullopt;
    StatsEvent e;
    e.unixMs = *time->AsInt64();
    e.protocol = protocol->Text();
    e.event = event->Text();
    if (auto id = root->Get("funId")) {
        if (!id->AsInt()) return std::nullopt;
        e.functionId = *id->AsInt();
    }
    // A field of another type refuses the whole line; skipping it would shift the positions of
    // those after it.
    for (size_t i = 0; i < fields->Size(); ++i) {
        platform::JsonValue f = (*fields)[i];
        if (f.IsString())
            e.fields.emplace_back(f.Text());
        else if (f.IsBool())
            e.fields.emplace_back(f.Text() == "true");
        else
            return std::nullopt;
    }
    return e;
}

void StatsLog::Append(const StatsEvent& event) const {
    std::string line = event.ToJsonLine();
    line.push_back('\n');
    // One write of the whole line in append mode, so lines never interleave.
    std::FILE* f = std::fopen(file_.c_str(), "ab");
    bool ok = f && std::fwrite(line.data(), 1, line.size(), f) == line.size();
    // fclose writes out what is still buffered, so its failure also means the line may be lost.
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) engine::Debug::LogError("sandbox: cannot write statistics to " + file_.string());
}

StatsLog::ReadResult StatsLog::Read(const std::filesystem::path& file) {
    ReadResult result;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    // A file that did not open ends the loop at once with an empty result.
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        if (std::optional<StatsEvent> e = StatsEvent::FromJsonLine(line))
            result.events.push_back(std::move(*e));
        else
            ++result.unreadableLines;
    }
    return result;
}

}  // namespace sandbox
