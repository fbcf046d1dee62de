/*
 * Converts between bytes and padded Base64 text, three bytes to four characters at a time. Both
 * directions gather a group in a 24-bit number, first byte highest, and split it again by shifts.
 * Encoding and the decode table both derive from kAlphabet, so they cannot disagree.
 */
#include "platform/Base64.h"

#include <array>

namespace platform {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t kInvalid = -1;

// Bytes outside the alphabet, "=" included, stay kInvalid. The uint8_t index keeps characters
// above 127 from becoming negative offsets.
constexpr std::array<int8_t, 256> MakeDecodeTable() {
    std::array<int8_t, 256> table{};
    table.fill(kInvalid);
    for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr std::array<int8_t, 256> kDecode = MakeDecodeTable();

}  // namespace

std::string Base64Encode(std::span<const uint8_t> bytes) {
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    std::string text((bytes.size() + 2) / 3 * 4, '=');
    char* out = text.data();
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t n = uint32_t{bytes[i]} << 16 | uint32_t{bytes[i + 1]} << 8 | bytes[i + 2];
        *out++ = kAlphabet[n >> 18 & 63];
        *out++ = kAlphabet[n >> 12 & 63];
        *out++ = kAlphabet[n >> 6 & 63];
        *out++ = kAlphabet[n & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {  // the padding "=" is already in place
        // The missing bytes count as zero: the single byte 0x4D gives indices 19 and 16, so
        // "TQ==".
        const uint32_t n = uint32_t{bytes[i]} << 16 | (rest == 2 ? uint32_t{bytes[i + 1]} << 8 : 0);
        *out++ = kAlphabet[n >> 18 & 63];
        *out++ = kAlphabet[n >> 12 & 63];
        if (rest == 2) *out = kAlphabet[n >> 6 & 63];
    }
    return text;
}

std::string Base64Encode(std::string_view bytes) {
    return Base64Encode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    // The length is a nonzero multiple of 4 here, so the second-last character exists.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;

    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Padding is allowed for in the last group only; "=" anywhere else goes through the table
        // and is refused.
        const size_t dataChars = last ? 4 - padding : 4;
        uint32_t n = 0;
        for (size_t k = 0; k < 4; ++k) {
            int8_t v = 0;
            if (k < dataChars) {
                v = kDecode[static_cast<uint8_t>(text[i + k])];
                if (v == kInvalid) return std::nullopt;
            }
            // Padding shifts in zeros, so the data bits land in the same places as in a full
            // group.
            n = n << 6 | static_cast<uint32_t>(v);
        }
        bytes.push_back(static_cast<uint8_t>(n >> 16));
        if (dataChars >= 3) bytes.push_back(static_cast<uint8_t>(n >> 8));
        if (dataChars == 4) bytes.push_back(static_cast<uint8_t>(n));
        // The bits of the last data character that fall outside the decoded
        // bytes must be zero, or two texts would decode alike.
        if (dataChars == 2 && (n & 0xFFFF) != 0) return std::nullopt;
        // "TWE=" leaves a zero low byte and passes; "TWF=" leaves 0x40 and is refused.
        if (dataChars == 3 && (n & 0xFF) != 0) return std::nullopt;
    }
    return bytes;
}

}  // namespace platform
