#include "platform/Base64.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace platform;

namespace {

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(Base64Test, TestVectorsOfTheStandard) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64Encode(std::string_view(plain)), encoded);
        EXPECT_EQ(Base64Decode(encoded), Bytes(plain)) << encoded;
    }
}

TEST(Base64Test, EveryByteValueRoundTrips) {
    std::vector<uint8_t> bytes(256);
    std::iota(bytes.begin(), bytes.end(), 0);
    for (size_t length : {254u, 255u, 256u}) {
        const std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<long>(length));
        EXPECT_EQ(Base64Decode(Base64Encode(part)), part) << length;
    }
}

TEST(Base64Test, RejectsAnythingButTheCanonicalForm) {
    const char* bad[] = {
        "Zg=",       // length not a multiple of 4
        "Zg",        // padding missing
        "Z===",      // too much padding
        "====",      //
        "Zh==",      // unused bits of the last character not zero
        "Zm9=",      //
        "Zg==Zg==",  // padding before the end
        "Zm9v!A==",  // not in the alphabet
        "Zm 9v",     //
        "Zm9v\n",    //
        "-_8=",      // the URL-safe alphabet is another encoding
        "Zm=v",      //
    };
    for (const char* text : bad) EXPECT_FALSE(Base64Decode(text)) << '"' << text << '"';
}

}  // namespace
