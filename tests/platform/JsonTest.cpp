/*
 * Checks the JSON reader: ParseJson gives a value or fills in a JsonParseError with line, column
 * and reason. Scalars keep the text they were written with, and the numeric readers work from that
 * text, so a number and a string holding the same digits read alike. Lookups that find nothing
 * give an empty optional or a null value instead of failing. The Parse and Member helpers record a
 * test failure and carry on with a null value, so one bad document does not end the test.
 */
#include "platform/Json.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A null value stands in for a failed parse, so callers can go on without dereferencing an empty
// optional.
JsonValue Parse(std::string_view text) {
    JsonParseError error;
    std::optional<JsonValue> value = ParseJson(text, &error);
    EXPECT_TRUE(value) << error.Text();
    return value.value_or(JsonValue());
}

JsonValue Member(const JsonValue& object, std::string_view key) {
    std::optional<JsonValue> value = object.Get(key);
    EXPECT_TRUE(value) << key;
    return value.value_or(JsonValue());
}

TEST(JsonTest, TextFormIsTheValueAsWritten) {
    const JsonValue row = Parse(R"({"int": 12, "text": "12", "decimal": 1.50, "exp": 1E3, "neg": -7,
        "negzero": -0.0, "big": 12345678901234567890123, "yes": true, "no": false, "nothing": null,
        "escaped": "a\"b\\c\n\u00e9"})");
    const std::pair<const char*, const char*> cases[] = {
        {"int", "12"},       {"text", "12"},   {"decimal", "1.50"}, {"exp", "1E3"},
        {"neg", "-7"},       {"negzero", "-0.0"}, {"big", "12345678901234567890123"},
        {"yes", "true"},     {"no", "false"}, {"nothing", ""},    {"escaped", "a\"b\\c\n\xc3\xa9"},
    };
    for (const auto& [key, text] : cases) EXPECT_EQ(Member(row, key).Text(), text) << key;
}

TEST(JsonTest, NumbersReadFromTheirTextForm) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so an integer read that went
    // through a double would come out one off. `over` and `longOver` are one above the int and the
    // 64-bit limits.
    const JsonValue v = Parse(R"({"n": 12, "s": "12", "half": 1.5, "halfText": "1.5", "intMax": 2147483647,
        "intMin": -2147483648, "over": 2147483648, "long": 9007199254740993, "longOver": 9223372036854775808,
        "word": "abc", "blank": " 12", "flag": true, "none": null, "twelveDotZero": 12.0, "quarter": "0.25",
        "floatOver": 1e39, "list": [1]})");
    struct Case {
        const char* key;
        std::optional<int> asInt;
        std::optional<int64_t> asInt64;
        std::optional<float> asFloat;
    };
    // An integer read takes whole digits only: 12.0 has no int form although its value is whole.
    // 1e39 is beyond the largest float, about 3.4e38, and yields nothing rather than infinity. A
    // leading blank spoils the text, and booleans do not count as 0 or 1.
    const Case cases[] = {
        {"n", 12, 12, 12.0f},
        {"s", 12, 12, 12.0f},
        {"half", std::nullopt, std::nullopt, 1.5f},
        {"halfText", std::nullopt, std::nullopt, 1.5f},
        {"intMax", 2147483647, 2147483647, 2147483647.0f},
        {"intMin", -2147483647 - 1, -2147483648LL, -2147483648.0f},
        {"over", std::nullopt, 2147483648LL, 2147483648.0f},
        {"long", std::nullopt, 9007199254740993LL, 9007199254740993.0f},
        {"longOver", std::nullopt, std::nullopt, 9223372036854775808.0f},
        {"word", std::nullopt, std::nullopt, std::nullopt},
        {"blank", std::nullopt, std::nullopt, std::nullopt},
        {"flag", std::nullopt, std::nullopt, std::nullopt},
        {"none", std::nullopt, std::nullopt, std::nullopt},
        {"twelveDotZero", std::nullopt, std::nullopt, 12.0f},
        {"quarter", std::nullopt, std::nullopt, 0.25f},
        {"floatOver", std::nullopt, std::nullopt, std::nullopt},
        {"list", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const JsonValue value = Member(v, c.key);
        EXPECT_EQ(value.AsInt(), c.asInt) << c.key;
        EXPECT_EQ(value.AsInt64(), c.asInt64) << c.key;
        EXPECT_EQ(value.AsFloat(), c.asFloat) << c.key;
    }
}

TEST(JsonTest, ObjectsKeepDocumentOrderAndTheLastOfRepeatedKeys) {
    const JsonValue v = Parse(R"({"zeta": 1, "alpha": 2, "mid": 3, "alpha": 4})");
    // The repeated `alpha` keeps its first place in the order but takes its last value, 4, and
    // counts once in the size.
    EXPECT_EQ(v.Keys(), (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_EQ(v.Size(), 3u);
    EXPECT_EQ(Member(v, "alpha").Text(), "4");
    EXPECT_TRUE(v.Has("mid"));
    EXPECT_FALSE(v.Has("Mid"));
    EXPECT_FALSE(v.Get("missing"));
}

TEST(JsonTest, ArraysAndTypeTests) {
    const JsonValue rows = Parse(R"([{"id": 1, "reward_list": [4, "5"]}, [], "x", 2, false, null])");
    ASSERT_TRUE(rows.IsArray());
    ASSERT_EQ(rows.Size(), 6u);
    EXPECT_TRUE(rows[0].IsObject());
    EXPECT_TRUE(rows[1].IsArray());
    EXPECT_TRUE(rows[2].IsString());
    EXPECT_TRUE(rows[3].IsNumber());
    EXPECT_TRUE(rows[4].IsBool());
    EXPECT_TRUE(rows[5].IsNull());
    // An index past the end gives null, so chained lookups need no bounds check.
    EXPECT_TRUE(rows[6].IsNull()) << "past the end";
    const JsonValue list = Member(rows[0], "reward_list");
    EXPECT_EQ(list[0].AsInt(), 4);
    EXPECT_EQ(list[1].AsInt(), 5);
    EXPECT_EQ(rows[2].Size(), 0u);
    EXPECT_FALSE(rows.Get("id")) << "an array has no members";
    EXPECT_TRUE(rows[2][0].IsNull()) << "a string has no elements";
    EXPECT_TRUE(JsonValue().IsNull());
}

// `inner` is taken from a root that is destroyed at the end of the block, so a value must keep its
// data alive by itself.
TEST(JsonTest, AValueOutlivesTheParsedRoot) {
    JsonValue inner;
    {
        const JsonValue root = Parse(R"({"outer": {"inner": [10, 20]}})");
        inner = Member(Member(root, "outer"), "inner");
    }
    EXPECT_EQ(inner[1].AsInt(), 20);
}

TEST(JsonTest, ContainersGiveTheirCompactText) {
    // Blanks between tokens go, while 1.50 keeps its digits inside a container too.
    EXPECT_EQ(Parse(R"( [1, "a", {"b": null, "c": [true, 1.50]}] )").Text(), R"([1,"a",{"b":null,"c":[true,1.50]}])");
}

TEST(JsonTest, ParseErrorsSayWhere) {
    struct Case {
        const char* text;
        size_t line, column;
    };
    // Lines and columns count from 1 and point at the character where parsing stopped. In `[1,
    // 2,]` that is the closing bracket at column 7, in `{"a" 1}` the 1 at column 6 where a colon
    // was due. Empty input reports 1, 1, and an invalid UTF-8 byte is an error at its own
    // position.
    const Case cases[] = {
        {"", 1, 1},
        {"{\n  \"a\": tru\n}", 2, 11},  // the line break that ends the bad literal
        {"[1, 2,]", 1, 7},
        {"{\"a\" 1}", 1, 6},
        {"1 2", 1, 3},
        {"[\"\xff\"]", 1, 3},
    };
    for (const Case& c : cases) {
        JsonParseError error;
        EXPECT_FALSE(ParseJson(c.text, &error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text << ": " << error.Text();
        EXPECT_EQ(error.column, c.column) << c.text << ": " << error.Text();
        EXPECT_FALSE(error.reason.empty());
        // The reason is meant for readers of a log, so the parsing library's own exception prefix
        // must not show in it.
        EXPECT_EQ(error.reason.find("json.exception"), std::string::npos) << error.reason;
    }
}

TEST(JsonTest, NestingIsLimited) {
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // 512 levels are still accepted.
    EXPECT_TRUE(ParseJson(nested(512)));
    JsonParseError error;
    const std::string tooDeep = "{\"a\": " + nested(600) + "}";
    EXPECT_FALSE(ParseJson(tooDeep, &error));
    EXPECT_EQ(error.line, 1u);
    // The outer object takes one of the 512 levels, so 511 brackets pass and the next one fails.
    // After the 6 characters of `{"a": ` that is column 518.
    EXPECT_EQ(error.column, 6u + 511u + 1u) << error.Text();
    EXPECT_NE(error.reason.find("nesting"), std::string::npos);
}

}  // namespace
