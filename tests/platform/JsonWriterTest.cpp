/*
 * Checks the JSON writer in its compact and pretty styles, and reads much of its output back
 * through ParseJson. Values are appended by chained calls, with a Key before each value inside an
 * object and a matching End for each Begin. Floats have to survive a round trip, and malformed
 * strings still have to give valid JSON.
 */
#include "platform/JsonWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Json.h"

using namespace platform;

namespace {

// One document for both styles, with empty and filled containers, so the two tests differ in
// layout alone.
void WriteReport(JsonWriter& w) {
    w.BeginObject();
    w.Key("seconds").Int(600);
    // A float is written with the digits a float needs: 0.1, not the 0.10000000149 that widening
    // to double would show.
    w.Key("cash").Float(0.1f);
    w.Key("ratio").Double(0.1);
    w.Key("ok").Bool(true);
    w.Key("note").Null();
    w.Key("events").BeginArray().String("push_enter").Int(-3).EndArray();
    w.Key("empty").BeginObject().EndObject();
    w.Key("none").BeginArray().EndArray();
    w.EndObject();
}

TEST(JsonWriterTest, CompactForm) {
    JsonWriter w;
    WriteReport(w);
    EXPECT_EQ(w.Text(),
              R"({"seconds":600,"cash":0.1,"ratio":0.1,"ok":true,"note":null,"events":["push_enter",-3],"empty":{},"none":[]})");
}

TEST(JsonWriterTest, PrettyForm) {
    // Empty containers stay on one line as {} and [] in this style too.
    JsonWriter w(JsonWriter::Style::Pretty);
    WriteReport(w);
    EXPECT_EQ(w.Text(), R"({
  "seconds": 600,
  "cash": 0.1,
  "ratio": 0.1,
  "ok": true,
  "note": null,
  "events": [
    "push_enter",
    -3
  ],
  "empty": {},
  "none": []
})");
}

TEST(JsonWriterTest, EscapesStringsAndRepairsBadUtf8) {
    // Each byte that is not part of valid UTF-8 becomes one U+FFFD, so the three bytes of the
    // surrogate give three. The explicit length of 3 keeps the NUL in the string, which would
    // otherwise end at it.
    const std::pair<std::string, std::string> cases[] = {
        {"a\"b\\c", R"("a\"b\\c")"},
        {"line\nfeed\ttab\r\b\f", R"("line\nfeed\ttab\r\b\f")"},
        {std::string("\x01\x1f\0", 3), R"("\u0001\u001f\u0000")"},
        {"金币 é /", "\"金币 é /\""},
        {"\xff", "\"\xEF\xBF\xBD\""},                    // not a lead byte
        {"a\xe4\xb8", "\"a\xEF\xBF\xBD\xEF\xBF\xBD\""},  // cut short
        {"\xc0\xaf", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},    // overlong
        {"\xed\xa0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // a surrogate
    };
    for (const auto& [text, json] : cases) {
        JsonWriter w;
        w.String(text);
        EXPECT_EQ(w.Text(), json);
        EXPECT_TRUE(ParseJson(w.Text())) << w.Text();
    }
}

TEST(JsonWriterTest, NumbersReadBackExactly) {
    const float floats[] = {0.1f, 1.0f / 3, 16777216.0f, -2.5e-38f, std::numeric_limits<float>::max()};
    for (float f : floats) {
        JsonWriter w;
        w.Float(f);
        EXPECT_EQ(ParseJson(w.Text())->AsFloat(), f) << w.Text();
    }
    JsonWriter w;
    // JSON has no form for NaN or infinity, so both turn into null and the array keeps its four
    // places.
    w.BeginArray().Double(1e300).Int(INT64_MIN).Float(std::nanf("")).Double(-INFINITY).EndArray();
    EXPECT_EQ(w.Text(), "[1e+300,-9223372036854775808,null,null]");
    EXPECT_EQ((*ParseJson(w.Text()))[1].AsInt64(), INT64_MIN);
}

TEST(JsonWriterTest, WritesAParsedValueWithNumbersAsTheyWere) {
    const std::string text = R"({"price":0.990,"ids":[1,2.50e1],"name":"a\"b","on":false,"off":null})";
    // 0.990 and 2.50e1 would lose their spelling if they passed through a double on the way.
    JsonWriter w;
    w.Value(*ParseJson(text));
    EXPECT_EQ(w.Text(), text);
}

}  // namespace
