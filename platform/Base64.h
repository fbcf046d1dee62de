// Standard Base64 with padding (RFC 4648 section 4): the text form of saved
// binary objects.
//
//   std::string text = platform::Base64Encode(bytes);
//   std::optional<std::vector<uint8_t>> back = platform::Base64Decode(text);
//
// Decoding is strict: only the 64 alphabet characters, a length that is a
// multiple of 4, "=" only as one or two final padding characters, and zero
// bits in the unused low bits of the last character. Anything else gives an
// empty optional, so every accepted text is exactly what Base64Encode writes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

std::string Base64Encode(std::span<const uint8_t> bytes);
std::string Base64Encode(std::string_view bytes);
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);

}  // namespace platform
