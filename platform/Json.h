// Reading JSON: a parsed document and read-only values over it. A JsonValue
// shares its document, so it is cheap to copy and stays valid on its own.
//
//   platform::JsonParseError error;
//   std::optional<platform::JsonValue> rows = platform::ParseJson(text, &error);
//   if (!rows) engine::Debug::LogError("CoinType: " + error.Text());
//   for (size_t i = 0; i < rows->Size(); ++i) {
//       platform::JsonValue row = (*rows)[i];
//       std::optional<int> id = row.Get("id") ? row.Get("id")->AsInt() : std::nullopt;
//   }
//
// Every scalar has a text form, Text(): a string as is, a number exactly as
// written in the document ("12", "0.50", "1e3"), "true" / "false", and the
// empty text for null. AsInt, AsInt64 and AsFloat parse that text form, so
// "12" and 12 read alike; "1.5" is not an int and out-of-range values fail.
// Objects keep their keys in document order; a repeated key keeps its first
// position and its last value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace detail {
struct JsonNode;
struct JsonDocument;
}  // namespace detail

struct JsonParseError {
    size_t line = 0;    // 1-based
    size_t column = 0;  // 1-based, in bytes
    std::string reason;  // may quote the text near the error

    // "line 3, column 7: <reason>"
    std::string Text() const;
};

class JsonValue {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    JsonValue() = default;  // null

    Type type() const;
    bool IsNull() const { return type() == Type::Null; }
    bool IsBool() const { return type() == Type::Bool; }
    bool IsNumber() const { return type() == Type::Number; }
    bool IsString() const { return type() == Type::String; }
    bool IsArray() const { return type() == Type::Array; }
    bool IsObject() const { return type() == Type::Object; }

    // Elements of an array or members of an object; 0 for a scalar.
    size_t Size() const;
    // Element i of an array; null when out of range or not an array.
    JsonValue operator[](size_t index) const;

    bool Has(std::string_view key) const;
    // The member under key; empty when absent or not an object.
    std::optional<JsonValue> Get(std::string_view key) const;
    // The member names of an object in document order.
    std::vector<std::string> Keys() const;

    // The text form of a scalar (see above); an array or object gives its
    // compact JSON text.
    std::string Text() const;
    std::optional<int> AsInt() const;
    std::optional<int64_t> AsInt64() const;
    std::optional<float> AsFloat() const;  // finite values only

private:
    friend std::optional<JsonValue> ParseJson(std::string_view, JsonParseError*);
    JsonValue(std::shared_ptr<const detail::JsonDocument> document, const detail::JsonNode* node)
        : document_(std::move(document)), node_(node) {}

    std::shared_ptr<const detail::JsonDocument> document_;
    const detail::JsonNode* node_ = nullptr;  // inside *document_; null for a null value
};

// Parses a whole JSON text (any value at the top). On failure gives an empty
// optional and, when error is given, where and why. Nesting deeper than 512
// arrays and objects is refused.
std::optional<JsonValue> ParseJson(std::string_view text, JsonParseError* error = nullptr);

}  // namespace platform
