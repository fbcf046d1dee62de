/*
 * Turns a JSON text into a tree of nodes and answers reads over it. ParseJson runs nlohmann's SAX
 * parser, whose events drive a builder that fills the tree in place. Values then share the
 * finished tree as const and point at one node in it, so a lookup copies no subtree. Numbers stay
 * text until a caller asks for a numeric type.
 */
#include "platform/Json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/JsonWriter.h"

namespace platform {

namespace detail {

// A scalar uses text and a container uses children. In an object children[i] belongs to keys[i],
// so both vectors must grow together.
struct JsonNode {
    JsonValue::Type type = JsonValue::Type::Null;
    std::string text;                // a string's value, a number as written, "true" / "false"
    std::vector<JsonNode> children;  // array elements, or object member values
    std::vector<std::string> keys;   // object member names, parallel to children
};

struct JsonDocument {
    JsonNode root;
};

}  // namespace detail

namespace {

using detail::JsonNode;
using Type = JsonValue::Type;

// Destroying a tree and writing it back both recurse once per level, so this limit also bounds
// their stack use.
constexpr size_t kMaxDepth = 512;

JsonNode Node(Type type, std::string text = {}) {
    JsonNode node;
    node.type = type;
    node.text = std::move(text);
    return node;
}

// Builds the document from nlohmann's SAX events, which hand numbers over
// with the text they were written as.
class DocumentBuilder {
public:
    using Json = nlohmann::json;

    // Keeps only a reference, so the document must outlive the builder.
    explicit DocumentBuilder(detail::JsonDocument& document) : document_(document) {}

    bool null() { return Scalar(Type::Null, {}); }
    bool boolean(bool value) { return Scalar(Type::Bool, value ? "true" : "false"); }
    bool number_integer(Json::number_integer_t value) { return Scalar(Type::Number, std::to_string(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return Scalar(Type::Number, std::to_string(value)); }
    // The parsed double is ignored because it would lose the spelling of 0.50 or 1e3. Integers too
    // large for 64 bits also arrive here and keep their digits.
    bool number_float(Json::number_float_t, const Json::string_t& asWritten) {
        return Scalar(Type::Number, asWritten);
    }
    bool string(Json::string_t& value) { return Scalar(Type::String, std::move(value)); }
    bool binary(Json::binary_t&) { return false; }  // not produced by the JSON text format
    bool start_object(std::size_t) { return Open(Type::Object); }
    bool start_array(std::size_t) { return Open(Type::Array); }
    // The name waits here until the event for its value arrives. Add uses it before a nested
    // object can overwrite it.
    bool key(Json::string_t& name) {
        pendingKey_ = std::move(name);
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) {
        errorPosition_ = position;
        const std::string what = error.what();
        // The message starts with an exception id and a position, ending in a colon and a space.
        // Cutting there leaves the reason, since the position is reported separately.
        const size_t colon = what.find(": ");
        errorReason_ = colon == std::string::npos ? what : what.substr(colon + 2);
        return false;
    }

    bool tooDeep() const { return tooDeep_; }
    size_t errorPosition() const { return errorPosition_; }
    const std::string& errorReason() const { return errorReason_; }

private:
    bool Scalar(Type type, std::string text) {
        Add(Node(type, std::move(text)));
        return true;
    }
    // Puts the node at the root or into the innermost open container and returns its final
    // address, which Open needs. For {"a":1,"b":2,"a":3} the second "a" finds the first slot,
    // giving keys a, b and children 3, 2.
    JsonNode* Add(JsonNode node) {
        if (open_.empty()) {
            document_.root = std::move(node);
            return &document_.root;
        }
        JsonNode& parent = *open_.back();
        if (parent.type == Type::Object) {
            auto known = std::find(parent.keys.begin(), parent.keys.end(), pendingKey_);
            if (known != parent.keys.end()) {
                JsonNode& slot = parent.children[static_cast<size_t>(known - parent.keys.begin())];
                // The earlier value and its whole subtree are dropped. It was closed before this
                // key was read, so open_ holds no pointer into it.
                slot = std::move(node);
                return &slot;
            }
            parent.keys.push_back(std::move(pendingKey_));
        }
        // Only the innermost open container grows, so the pointers in open_
        // stay valid.
        parent.children.push_back(std::move(node));
        return &parent.children.back();
    }
    bool Open(Type type) {
        // The size counts containers already open: the 512th bracket sees 511 and passes, the
        // 513th sees 512 and is refused. Returning false stops the parser without a parse_error
        // event, so the flag is the only record of the cause.
        if (open_.size() >= kMaxDepth) {
            tooDeep_ = true;
            return false;
        }
        // Add must run before the push, while the parent is still the last entry of open_.
        open_.push_back(Add(Node(type)));
        return true;
    }
    bool Close() {
        // The node already sits in the tree, so only its pointer goes. The parser has matched the
        // brackets, so open_ is not empty here.
        open_.pop_back();
        return true;
    }

    detail::JsonDocument& document_;
    std::vector<JsonNode*> open_;  // containers being filled, outermost first
    std::string pendingKey_;
    bool tooDeep_ = false;
    size_t errorPosition_ = 0;  // bytes read when the parser gave up
    std::string errorReason_;
};

// Byte offset of the bracket that opens nesting level kMaxDepth + 1. Only
// called on a text that parsed correctly up to that point.
size_t TooDeepOffset(std::string_view text) {
    size_t depth = 0;
    // Brackets inside a string do not nest, so the scan has to know when it is in one.
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character too, so the quote in \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

// Turns a byte offset into a line and column. In "{\n  x" offset 4 has one newline before it, at
// index 1, so the line is 2 and the column is 4 - 2 + 1 = 3. An offset past the end is clamped to
// the end.
void SetPosition(std::string_view text, size_t offset, JsonParseError& error) {
    offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, offset);
    error.line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
    const size_t lineStart = before.rfind('\n');
    error.column = offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
}

// The number must use up the whole text: "12" gives 12, while "1.5", "1e3" and "12 " stop early
// and fail. Overflow is reported through error, and the empty text of a null value gives nothing.
template <class Int>
std::optional<Int> ParseInteger(const std::string& text) {
    Int value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

std::string JsonParseError::Text() const {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + reason;
}

std::optional<JsonValue> ParseJson(std::string_view text, JsonParseError* error) {
    auto document = std::make_shared<detail::JsonDocument>();
    DocumentBuilder builder(*document);
    const bool parsed = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    if (!parsed) {
        if (error) {
            // A depth stop leaves the builder's error position and reason unset, so it must be
            // told apart first and its offset found by a separate scan.
            if (builder.tooDeep()) {
                SetPosition(text, TooDeepOffset(text), *error);
                error->reason = "nesting deeper than " + std::to_string(kMaxDepth) + " levels";
            } else {
                // nlohmann counts the byte it stopped at as read.
                SetPosition(text, builder.errorPosition() > 0 ? builder.errorPosition() - 1 : 0, *error);
                error->reason = builder.errorReason();
            }
        }
        return std::nullopt;
    }
    // Taken before document is moved from. Moving the shared_ptr leaves the tree where it is, so
    // the pointer stays valid.
    const detail::JsonNode* root = &document->root;
    return JsonValue(std::move(document), root);
}

JsonValue::Type JsonValue::type() const { return node_ ? node_->type : Type::Null; }

size_t JsonValue::Size() const {
    return node_ && (node_->type == Type::Array || node_->type == Type::Object) ? node_->children.size() : 0;
}

JsonValue JsonValue::operator[](size_t index) const {
    if (!node_ || node_->type != Type::Array || index >= node_->children.size()) return {};
    // The element shares ownership of the whole document, so keeping one small value keeps the
    // entire tree in memory.
    return JsonValue(document_, &node_->children[index]);
}

bool JsonValue::Has(std::string_view key) const { return Get(key).has_value(); }

// Searches the keys one by one, so the cost grows with the number of members. A member whose value
// is null gives a null JsonValue, not an empty optional.
std::optional<JsonValue> JsonValue::Get(std::string_view key) const {
    if (!node_ || node_->type != Type::Object) return std::nullopt;
    auto it = std::find(node_->keys.begin(), node_->keys.end(), key);
    if (it == node_->keys.end()) return std::nullopt;
    return JsonValue(document_, &node_->children[static_cast<size_t>(it - node_->keys.begin())]);
}

std::vector<std::string> JsonValue::Keys() const {
    return node_ && node_->type == Type::Object ? node_->keys : std::vector<std::string>();
}

std::string JsonValue::Text() const {
    if (!node_) return {};
    if (node_->type == Type::Array || node_->type == Type::Object) {
        JsonWriter writer;
        writer.Value(*this);
        return writer.Text();
    }
    return node_->text;
}

// An array or object fails here because its text begins with a bracket.
std::optional<int> JsonValue::AsInt() const { return ParseInteger<int>(Text()); }

std::optional<int64_t> JsonValue::AsInt64() const { return ParseInteger<int64_t>(Text()); }

std::optional<float> JsonValue::AsFloat() const {
    const std::string text = Text();
    float value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars also accepts the words "inf" and "nan", which a JSON string may hold, so a finite
    // check is needed after a successful parse.
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace platform
