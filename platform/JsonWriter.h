// Writing JSON text: objects, arrays, strings, numbers, bools and null, in a
// compact one-line form (JSON lines, replies) or an indented one (reports).
//
//   platform::JsonWriter w(platform::JsonWriter::Style::Pretty);
//   w.BeginObject();
//   w.Key("coins").Int(120);
//   w.Key("events").BeginArray().String("push_enter").EndArray();
//   w.EndObject();
//   std::puts(w.Text().c_str());
//
// Strings are escaped as JSON requires; bytes that are not valid UTF-8 are
// written as U+FFFD. NaN and infinities, which JSON lacks, are written as
// null. Calls must nest properly and every object value needs a Key first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class JsonValue;

class JsonWriter {
public:
    enum class Style { Compact, Pretty };

    explicit JsonWriter(Style style = Style::Compact) : style_(style) {}

    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view name);

    JsonWriter& String(std::string_view value);
    JsonWriter& Int(int64_t value);
    JsonWriter& Float(float value);    // shortest text that reads back as the same float
    JsonWriter& Double(double value);  // shortest text that reads back as the same double
    JsonWriter& Bool(bool value);
    JsonWriter& Null();
    // A parsed value, numbers as they were written.
    JsonWriter& Value(const JsonValue& value);

    const std::string& Text() const { return text_; }

private:
    struct Level {
        bool isObject;
        size_t count;  // members or elements written so far
    };
    void BeforeValue();
    void NewLine();
    void Open(char bracket, bool isObject);
    void Close(char bracket);
    void AppendQuoted(std::string_view text);

    Style style_;
    std::string text_;
    std::vector<Level> levels_;
    bool afterKey_ = false;
};

}  // namespace platform
