// Base64 text of saved objects: decoding never misbehaves, only canonical
// text decodes, and every byte string survives encoding and decoding.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto bytes = platform::Base64Decode(text))
        if (platform::Base64Encode(*bytes) != text) __builtin_trap();

    const auto back = platform::Base64Decode(platform::Base64Encode(std::span(data, size)));
    if (!back || !std::equal(back->begin(), back->end(), data, data + size)) __builtin_trap();
    return 0;
}
