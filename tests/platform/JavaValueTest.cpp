/*
 * Checks the tagged value that carries arguments for Java calls. The C++ type of the constructor
 * argument fixes the tag, and accessors, equality and debug text all go by that tag. Reading as
 * another type gives a neutral value instead of an error, apart from an int read as a long.
 */
#include "platform/JavaValue.h"

#include <gtest/gtest.h>

using platform::JavaValue;
using Type = JavaValue::Type;

namespace {

TEST(JavaValueTest, ArgumentsTakeTheJavaTypeTheyAreWrittenAs) {
    // A string literal is a pointer, which C++ would rather convert to bool than to std::string,
    // so the class has to take it explicitly.
    const std::vector<JavaValue> args{598, "ad_requst", true, int64_t{7}, 0.5f, std::string("s"), nullptr,
                                      JavaValue::IntArray{1, 2}};
    const Type expected[] = {Type::Int,   Type::String, Type::Bool, Type::Int64,
                             Type::Float, Type::String, Type::Null, Type::IntArray};
    ASSERT_EQ(args.size(), std::size(expected));
    for (size_t i = 0; i < args.size(); ++i) EXPECT_EQ(args[i].type(), expected[i]) << args[i].DebugText();
    EXPECT_EQ(args[1].AsString(), "ad_requst") << "a string literal must not turn into a bool";
}

TEST(JavaValueTest, AccessorsGiveNeutralValuesForOtherTypes) {
    const JavaValue text("1"), number(5), null;
    EXPECT_FALSE(text.AsBool());
    EXPECT_EQ(text.AsInt(), 0);
    EXPECT_EQ(number.AsString(), "");
    EXPECT_EQ(number.AsInt64(), 5) << "an int reads as a long";
    // Widening is allowed, narrowing is not: 1 << 40 yields 0 and not its low 32 bits.
    EXPECT_EQ(JavaValue(int64_t{1} << 40).AsInt(), 0) << "a long does not read as an int";
    EXPECT_EQ(null.AsFloat(), 0.0f);
    EXPECT_TRUE(null.AsIntArray().empty());
    EXPECT_TRUE(null.IsNull());
}

TEST(JavaValueTest, EqualityAndDebugText) {
    EXPECT_EQ(JavaValue("a"), JavaValue(std::string("a")));
    // Equal numbers of different tags are different values.
    EXPECT_NE(JavaValue(1), JavaValue(int64_t{1}));
    EXPECT_NE(JavaValue(1), JavaValue(true));
    // The `L` and `f` suffixes and the quotes keep 12, 12L and "12" apart in a log.
    const std::pair<JavaValue, const char*> cases[] = {
        {JavaValue(), "null"},         {JavaValue(false), "false"},        {JavaValue(-12), "-12"},
        {JavaValue(int64_t{12}), "12L"}, {JavaValue(0.25f), "0.25f"},       {JavaValue("x"), "\"x\""},
        {JavaValue(JavaValue::IntArray{1, 2}), "[1, 2]"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(value.DebugText(), text);
}

}  // namespace
