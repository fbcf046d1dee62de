// Tick time stamps and int lists kept as text in the settings store.
//
//   int days = platform::ReadInt(store, "login_days", 0);
//   int64_t dayStart = platform::ReadTicks(store, "last_reward_Time");   // 0 when absent
//   platform::WriteTicks(store, "last_reward_Time", now);
//   std::vector<int> ids = platform::ReadIntList(store, "reward_cache_list");
//   platform::WriteIntList(store, "reward_cache_list", ids);
//   int level = platform::ReadIntAtLeast(store, "coin_user_level", 1, 1);
//
// An absent key gives the default silently. A stored value that does not
// parse (damaged outside the game, or stored with another type) gives the
// default too, with a warning in the engine log that names the key; so does
// a count stored below its floor, which reads as the floor.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/SettingsStore.h"

namespace platform {

// An int setting; the default when absent, and with a warning naming the key
// when the key holds a value of another type.
int ReadInt(const SettingsStore& store, std::string_view key, int defaultValue);

int64_t ReadTicks(const SettingsStore& store, std::string_view key, int64_t defaultTicks = 0);
void WriteTicks(SettingsStore& store, std::string_view key, int64_t ticks);

std::vector<int> ReadIntList(const SettingsStore& store, std::string_view key);
void WriteIntList(SettingsStore& store, std::string_view key, const std::vector<int>& values);

// ReadInt of a value that is never below `floor` (a balance, count or
// chance: 0; a level: 1): one stored below it reads as the floor, with a
// warning naming the key.
int ReadIntAtLeast(const SettingsStore& store, std::string_view key, int defaultValue, int floor);

}  // namespace platform
