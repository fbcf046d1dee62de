/*
 * Builds the GUID from two 64-bit random draws, fixes the version and variant bits, then prints
 * the bytes in order as hexadecimal.
 */
#include "platform/Guid.h"

#include <cstdint>

#include "engine/Random.h"

namespace platform {

std::string NewGuid() {
    uint8_t bytes[16];
    for (int half = 0; half < 2; ++half) {
        const uint64_t bits = engine::Random::Bits();
        // Shifting takes the lowest byte first, whatever the machine's byte order, so equal draws
        // give equal text.
        for (int i = 0; i < 8; ++i) bytes[half * 8 + i] = static_cast<uint8_t>(bits >> (8 * i));
    }
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // variant 10xx

    constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 16; ++i) {
        // Hyphens precede these bytes, giving groups of 4, 2, 2, 2 and 6 bytes.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 15];
    }
    return text;
}

}  // namespace platform
