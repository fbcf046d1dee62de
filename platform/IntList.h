// The stored text form of a list of ints: each element in decimal followed by
// ";". The list 3, 5 is "3;5;" and the empty list is the empty text.
//
//   store.SetString("reward_cache_list", platform::EncodeIntList({3, 5}));
//   std::optional<std::vector<int>> ids = platform::DecodeIntList("1;;2;");  // 1, 2
//
// Reading splits at ";", skips empty pieces and parses each other piece as a
// 32-bit int ("-" and decimal digits only); one piece that is not such an int
// makes the whole text unreadable (empty optional).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

std::string EncodeIntList(const std::vector<int>& values);
std::optional<std::vector<int>> DecodeIntList(std::string_view text);

}  // namespace platform
