/*
 * Reads a tagged value through typed getters that never throw: asking for a type the value does
 * not hold gives false, zero or an empty object. A caller that must tell a real zero from a
 * mismatch has to look at type() first.
 */
#include "platform/JavaValue.h"

#include <charconv>

namespace platform {

bool JavaValue::AsBool() const {
    const bool* v = std::get_if<bool>(&value_);
    return v && *v;
}

// An Int64 is not narrowed; it reads as 0 here.
int32_t JavaValue::AsInt() const {
    const int32_t* v = std::get_if<int32_t>(&value_);
    return v ? *v : 0;
}

// An Int is widened, so either integer type can be read this way.
int64_t JavaValue::AsInt64() const {
    if (const int64_t* v = std::get_if<int64_t>(&value_)) return *v;
    return AsInt();
}

float JavaValue::AsFloat() const {
    const float* v = std::get_if<float>(&value_);
    return v ? *v : 0.0f;
}

const std::string& JavaValue::AsString() const {
    // Static, so the returned reference stays valid after the call.
    static const std::string kEmpty;
    const std::string* v = std::get_if<std::string>(&value_);
    return v ? *v : kEmpty;
}

const JavaValue::IntArray& JavaValue::AsIntArray() const {
    static const IntArray kEmpty;
    const IntArray* v = std::get_if<IntArray>(&value_);
    return v ? *v : kEmpty;
}

std::string JavaValue::DebugText() const {
    // Suffixes and quotes keep types apart: Int 5 is 5, Int64 5 is 5L and String 5 is "5".
    switch (type()) {
        case Type::Null: return "null";
        case Type::Bool: return AsBool() ? "true" : "false";
        case Type::Int: return std::to_string(AsInt());
        case Type::Int64: return std::to_string(AsInt64()) + "L";
        case Type::Float: {
            char buffer[32];
            // to_chars writes the shortest digits that read back as the same float and no
            // terminating zero, so the text ends at the returned pointer.
            return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, AsFloat()).ptr) + "f";
        }
        case Type::String: return "\"" + AsString() + "\"";
        case Type::IntArray: {
            std::string text = "[";
            for (size_t i = 0; i < AsIntArray().size(); ++i) {
                if (i > 0) text += ", ";
                text += std::to_string(AsIntArray()[i]);
            }
            return text + "]";
        }
    }
    return {};
}

}  // namespace platform
