// A value crossing the Java bridge: null, a boolean, an int (32 bits), a long
// (64 bits), a float, a string or an int array, boxed the way Java boxes
// arguments and results.
//
//   std::vector<platform::JavaValue> args{598, "ad_requst", true};
//   platform::JavaValue ready = bridge.CallStatic(cls, "isSDKReady", {});
//   if (ready.AsBool()) ...
//   if (cash.IsNull() || cash.AsString() == "-1") ...
//
// The As... accessors give the value when it has that type and a neutral
// value (false, 0, empty) otherwise; AsInt64 also reads an int.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

class JavaValue {
public:
    enum class Type { Null, Bool, Int, Int64, Float, String, IntArray };
    using IntArray = std::vector<int32_t>;

    JavaValue() = default;
    JavaValue(std::nullptr_t) {}
    JavaValue(bool value) : value_(value) {}
    JavaValue(int32_t value) : value_(value) {}
    JavaValue(int64_t value) : value_(value) {}
    JavaValue(float value) : value_(value) {}
    JavaValue(double) = delete;  // Java floats only: write 0.5f
    JavaValue(std::string value) : value_(std::move(value)) {}
    JavaValue(std::string_view value) : value_(std::string(value)) {}
    JavaValue(const char* value) : value_(std::string(value)) {}  // not a bool
    JavaValue(IntArray value) : value_(std::move(value)) {}

    Type type() const { return static_cast<Type>(value_.index()); }
    bool IsNull() const { return type() == Type::Null; }

    bool AsBool() const;
    int32_t AsInt() const;
    int64_t AsInt64() const;
    float AsFloat() const;
    const std::string& AsString() const;
    const IntArray& AsIntArray() const;

    // For logs and test messages: null, true, 12, 12L, 0.5f, "text", [1, 2].
    std::string DebugText() const;

    bool operator==(const JavaValue&) const = default;

private:
    std::variant<std::monostate, bool, int32_t, int64_t, float, std::string, IntArray> value_;
};

}  // namespace platform
