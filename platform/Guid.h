// A random GUID text: 36 characters, lower-case hexadecimal in the groups
// 8-4-4-4-12, with the version-4 and RFC 4122 variant bits set, e.g.
// "3f2b8c1e-9a4d-4e7f-b2c6-0d5e8f1a2b3c". Drawn from engine::Random, so a
// seeded run makes the same GUIDs.
//
//   std::string id = platform::NewGuid();
#pragma once

#include <string>

namespace platform {

std::string NewGuid();

}  // namespace platform
