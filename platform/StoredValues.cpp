#include "platform/StoredValues.h"

#include <string>

#include "engine/Debug.h"
#include "platform/DateTime.h"
#include "platform/IntList.h"

namespace platform {

namespace {
// Read in place of a value of another type: parses neither as ticks nor as a
// list, so such a value is reported like damaged text.
constexpr std::string_view kNotText = "?";
}  // namespace

int ReadInt(const SettingsStore& store, std::string_view key, int defaultValue) {
    if (!store.HasKey(key)) return defaultValue;
    // The typed store gives its default for a value of another type: a value
    // that is an int comes back whatever the default.
    const int value = store.GetInt(key, 0);
    if (value != 0 || store.GetInt(key, 1) == 0) return value;
    engine::Debug::LogWarning("settings key " + std::string(key) + " does not hold an int; using the default " +
                              std::to_string(defaultValue));
    return defaultValue;
}

int64_t ReadTicks(const SettingsStore& store, std::string_view key, int64_t defaultTicks) {
    if (!store.HasKey(key)) return defaultTicks;
    if (std::optional<int64_t> ticks = ParseTicks(store.GetString(key, kNotText))) return *ticks;
    engine::Debug::LogWarning("settings key " + std::string(key) + " does not hold a time stamp; using the default");
    return defaultTicks;
}

void WriteTicks(SettingsStore& store, std::string_view key, int64_t ticks) { store.SetString(key, TicksText(ticks)); }

std::vector<int> ReadIntList(const SettingsStore& store, std::string_view key) {
    if (!store.HasKey(key)) return {};
    if (std::optional<std::vector<int>> values = DecodeIntList(store.GetString(key, kNotText))) return std::move(*values);
    engine::Debug::LogWarning("settings key " + std::string(key) + " does not hold a list of ints; using an empty list");
    return {};
}

void WriteIntList(SettingsStore& store, std::string_view key, const std::vector<int>& values) {
    store.SetString(key, EncodeIntList(values));
}

int ReadIntAtLeast(const SettingsStore& store, std::string_view key, int defaultValue, int floor) {
    const int value = ReadInt(store, key, defaultValue);
    if (value >= floor) return value;
    engine::Debug::LogWarning("settings key " + std::string(key) + " holds " + std::to_string(value) +
                              ", below its floor " + std::to_string(floor) + "; reading " + std::to_string(floor));
    return floor;
}

}  // namespace platform
