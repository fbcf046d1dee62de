#include "platform/SettingsStore.h"

namespace platform {

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    const SettingsValue* v = Find(key);
    const int* value = v ? std::get_if<int>(v) : nullptr;
    return value ? *value : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    const SettingsValue* v = Find(key);
    const float* value = v ? std::get_if<float>(v) : nullptr;
    return value ? *value : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const SettingsValue* v = Find(key);
    const std::string* value = v ? std::get_if<std::string>(v) : nullptr;
    return value ? *value : std::string(defaultValue);
}

std::vector<std::pair<std::string, SettingsValue>> SettingsStore::Entries() const {
    std::vector<std::pair<std::string, SettingsValue>> entries;
    for (std::string& key : ListKeys()) {
        if (const SettingsValue* v = Find(key)) entries.emplace_back(std::move(key), *v);
    }
    return entries;
}

}  // namespace platform
