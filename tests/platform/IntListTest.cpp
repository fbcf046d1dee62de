/*
 * Checks the text form of integer lists, in which a semicolon ends each number. Decoding is
 * lenient about empty pieces but gives no value at all once a piece is not a plain int.
 */
#include "platform/IntList.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(IntListTest, EncodesEachNumberFollowedByASemicolon) {
    EXPECT_EQ(EncodeIntList({}), "");
    EXPECT_EQ(EncodeIntList({3, 5}), "3;5;");
    // The smallest int is written as a subtraction because 2147483648 is not an int literal.
    EXPECT_EQ(EncodeIntList({-1, 0, 2147483647, -2147483647 - 1}), "-1;0;2147483647;-2147483648;");
}

TEST(IntListTest, DecodesSkippingEmptyPieces) {
    struct Case {
        const char* text;
        std::vector<int> values;
    };
    const Case cases[] = {
        {"", {}},
        {"3;5;", {3, 5}},
        {"1;;2;", {1, 2}},
        {";;;", {}},
        {"7", {7}},
        {";-5", {-5}},
        {"2147483647;-2147483648;", {2147483647, -2147483647 - 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeIntList(c.text), c.values) << '"' << c.text << '"';
}

// `1;x;` gives no value rather than {1}, which keeps damaged text distinct from an empty list.
// Numbers one step outside the int range count as bad too.
TEST(IntListTest, OneBadPieceMakesTheWholeTextUnreadable) {
    for (const char* bad : {"a;", "1;x;", "1;2147483648;", "-2147483649;", "1.5;", " 1;", "+1;", "1 ;", "0x1;", "-;"})
        EXPECT_FALSE(DecodeIntList(bad)) << '"' << bad << '"';
}

}  // namespace
