// Stored int lists: decoding never misbehaves, and what decodes encodes to
// a text that decodes to the same list.
#include <cstdint>
#include <string_view>

#include "platform/IntList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto values = platform::DecodeIntList(text)) {
        const auto again = platform::DecodeIntList(platform::EncodeIntList(*values));
        if (!again || *again != *values) __builtin_trap();
    }
    return 0;
}
