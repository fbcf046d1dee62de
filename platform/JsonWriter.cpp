/*
 * Builds JSON by appending to one string in call order. A stack of open levels counts what each
 * container holds, which decides commas and indentation. Key writes the separator for an object
 * member and BeforeValue the one for an array element, with afterKey_ telling the value that its
 * place is already prepared. Correct nesting is the caller's duty, checked by asserts.
 */
#include "platform/JsonWriter.h"

#include <cassert>
#include <charconv>
#include <cmath>

#include "platform/Json.h"

namespace platform {

namespace {

// Length of the valid UTF-8 sequence at the start of text, or 0.
size_t Utf8SequenceLength(std::string_view text) {
    // Reads the first byte at once, so text must not be empty. C3 A9 gives 2, while C3 28 gives 0
    // because 28 is below the allowed range.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    size_t length;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    // C0 and C1 could only start overlong forms of ASCII characters, so the range begins at C2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    // The length test comes first so that a sequence cut off at the end is not read past.
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

}  // namespace

void JsonWriter::NewLine() {
    if (style_ != Style::Pretty) return;
    text_ += '\n';
    // Two spaces for each level open at this moment, so callers must push or pop before calling.
    text_.append(2 * levels_.size(), ' ');
}

// Runs before each value. After a Key it only clears the flag, and at the top level it writes
// nothing. In an array the first element sees count 0 and gets no comma, the second sees 1 and
// gets one.
void JsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (levels_.empty()) return;
    Level& level = levels_.back();
    assert(!level.isObject && "a value in an object needs a Key first");
    if (level.count++ > 0) text_ += ',';
    NewLine();
}

void JsonWriter::Open(char bracket, bool isObject) {
    // Must precede the push, so that the container is counted as an element of its parent and not
    // of itself.
    BeforeValue();
    text_ += bracket;
    levels_.push_back({isObject, 0});
}

void JsonWriter::Close(char bracket) {
    assert(!levels_.empty() && !afterKey_);
    // Read before the level is popped. An empty container stays "[]" or "{}" even in Pretty style,
    // and otherwise the pop puts the bracket at its parent's indentation.
    const bool hadItems = levels_.back().count > 0;
    levels_.pop_back();
    if (hadItems) NewLine();
    text_ += bracket;
}

JsonWriter& JsonWriter::BeginObject() {
    Open('{', true);
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    assert(!levels_.empty() && levels_.back().isObject);
    Close('}');
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    Open('[', false);
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    assert(!levels_.empty() && !levels_.back().isObject);
    Close(']');
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view name) {
    assert(!levels_.empty() && levels_.back().isObject && !afterKey_);
    // The member is counted here, which is why BeforeValue leaves the count alone after a key.
    if (levels_.back().count++ > 0) text_ += ',';
    NewLine();
    AppendQuoted(name);
    text_ += style_ == Style::Pretty ? ": " : ":";
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view value) {
    BeforeValue();
    AppendQuoted(value);
    return *this;
}

JsonWriter& JsonWriter::Int(int64_t value) {
    BeforeValue();
    text_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::Float(float value) {
    // Tested before BeforeValue because Null calls it itself; a second call in an array would add
    // a stray comma.
    if (!std::isfinite(value)) return Null();
    BeforeValue();
    char buffer[32];
    text_.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    return *this;
}

JsonWriter& JsonWriter::Double(double value) {
    if (!std::isfinite(value)) return Null();
    BeforeValue();
    // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308,
    // so the buffer holds any result. to_chars adds no terminator, hence the append up to ptr.
    char buffer[32];
    text_.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
    BeforeValue();
    text_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Null() {
    BeforeValue();
    text_ += "null";
    return *this;
}

// Copies a parsed value by recursion, so its stack use follows the nesting depth, which the parser
// limits.
JsonWriter& JsonWriter::Value(const JsonValue& value) {
    switch (value.type()) {
        case JsonValue::Type::Null: return Null();
        case JsonValue::Type::Bool: return Bool(value.Text() == "true");
        case JsonValue::Type::String: return String(value.Text());
        case JsonValue::Type::Number:
            // The parser accepted it as a JSON number, so it goes in as is.
            BeforeValue();
            text_ += value.Text();
            return *this;
        case JsonValue::Type::Array:
            BeginArray();
            for (size_t i = 0; i < value.Size(); ++i) Value(value[i]);
            return EndArray();
        case JsonValue::Type::Object:
            BeginObject();
            // The keys come from this same object, so Get finds each one and the optional can be
            // dereferenced.
            for (const std::string& key : value.Keys()) Key(key).Value(*value.Get(key));
            return EndObject();
    }
    return *this;
}

void JsonWriter::AppendQuoted(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    text_ += '"';
    while (!text.empty()) {
        const unsigned char c = static_cast<unsigned char>(text.front());
        if (c >= 0x80) {
            const size_t length = Utf8SequenceLength(text);
            if (length == 0) {
                // One bad byte is replaced and the scan resumes at the next, so a valid character
                // right after it is kept.
                text_ += "\xEF\xBF\xBD";  // U+FFFD
                text.remove_prefix(1);
            } else {
                text_.append(text.substr(0, length));
                text.remove_prefix(length);
            }
            continue;
        }
        text.remove_prefix(1);
        switch (c) {
            case '"': text_ += "\\\""; break;
            case '\\': text_ += "\\\\"; break;
            case '\b': text_ += "\\b"; break;
            case '\f': text_ += "\\f"; break;
            case '\n': text_ += "\\n"; break;
            case '\r': text_ += "\\r"; break;
            case '\t': text_ += "\\t"; break;
            default:
                if (c < 0x20) {
                    text_ += "\\u00";
                    text_ += kHex[c >> 4];
                    text_ += kHex[c & 15];
                } else {
                    text_ += static_cast<char>(c);
                }
        }
    }
    text_ += '"';
}

}  // namespace platform
