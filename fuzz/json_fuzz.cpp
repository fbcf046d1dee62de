// JSON tables, settings and service replies: parsing never misbehaves, every
// accessor is safe on every value, and what parses writes back (compact and
// pretty) to text that parses to the same document.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Json.h"
#include "platform/JsonWriter.h"

namespace {

void Visit(const platform::JsonValue& value) {
    value.AsInt();
    value.AsInt64();
    value.AsFloat();
    if (value.IsObject()) {
        for (const std::string& key : value.Keys()) {
            const auto member = value.Get(key);
            if (!member) __builtin_trap();
            Visit(*member);
        }
    } else if (value.IsArray()) {
        for (size_t i = 0; i < value.Size(); ++i) Visit(value[i]);
        if (!value[value.Size()].IsNull()) __builtin_trap();
    } else {
        value.Text();
    }
}

std::string Write(const platform::JsonValue& value, platform::JsonWriter::Style style) {
    platform::JsonWriter writer(style);
    writer.Value(value);
    return writer.Text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using platform::JsonWriter;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::JsonParseError error;
    if (const auto value = platform::ParseJson(text, &error)) {
        Visit(*value);
        const std::string compact = Write(*value, JsonWriter::Style::Compact);
        for (const std::string& written : {compact, Write(*value, JsonWriter::Style::Pretty)}) {
            const auto again = platform::ParseJson(written);
            if (!again || Write(*again, JsonWriter::Style::Compact) != compact) __builtin_trap();
        }
    } else if (error.line == 0 || error.column == 0 || error.Text().empty()) {
        __builtin_trap();
    }

    // Any bytes written as a string come back as a string.
    JsonWriter writer;
    writer.String(text);
    const auto quoted = platform::ParseJson(writer.Text());
    if (!quoted || !quoted->IsString()) __builtin_trap();
    return 0;
}
