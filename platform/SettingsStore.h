// The persistent key-value settings store: int, float and text values by key.
//
//   platform::SettingsStore& store = platform::Settings();
//   store.SetInt("login_days", store.GetInt("login_days") + 1);
//   if (store.GetString("last_loginTime", "0") == "0") ...
//   store.Save();   // make everything written so far durable on disk
//
// Values are typed: a Get of a key that holds a value of another type gives
// the default, and a Set replaces the value and its type. Every Set takes
// effect at once (SqliteSettingsStore commits it before returning), so a
// killed process loses nothing it wrote; Save() additionally forces it to
// disk. Main thread only.
//
// Implementations provide the six protected hooks; the typed operations
// are defined here once.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

using SettingsValue = std::variant<int, float, std::string>;

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetInt(std::string_view key, int value) { Put(key, SettingsValue(value)); }
    void SetFloat(std::string_view key, float value) { Put(key, SettingsValue(value)); }
    void SetString(std::string_view key, std::string_view value) {
        Put(key, SettingsValue(std::string(value)));
    }
    bool HasKey(std::string_view key) const { return Find(key) != nullptr; }
    void DeleteKey(std::string_view key) { Erase(key); }
    void DeleteAll() { EraseAll(); }
    void Save() { Flush(); }
    // Every key with its value, in key order (for inspection; the game
    // reads keys by name).
    std::vector<std::pair<std::string, SettingsValue>> Entries() const;

protected:
    // The value under key, or null when absent; valid until the next change.
    virtual const SettingsValue* Find(std::string_view key) const = 0;
    virtual void Put(std::string_view key, SettingsValue value) = 0;
    virtual void Erase(std::string_view key) = 0;
    virtual void EraseAll() = 0;
    virtual void Flush() = 0;
    virtual std::vector<std::string> ListKeys() const = 0;
};

}  // namespace platform
