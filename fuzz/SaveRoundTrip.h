// The round-trip property of a value stored through SettingsSerialize, shared
// by the fuzz targets of stored objects: `text` stored under `key` either
// loads, and then saves back to text of the same length (a map may come back
// in key order) that loads and saves again unchanged, or it does not load and
// the key is gone. Any other outcome traps.
//
//   platform::MemorySettingsStore store;
//   platform::Install({.settings = &store});
//   if (std::optional<Heap> heap = LoadAndRoundTrip<Heap>(store, "Main_CoinSaveData", text)) ...
#pragma once

#include <optional>
#include <string>

#include "common/SettingsSerialize.h"
#include "engine/Debug.h"
#include "platform/MemorySettingsStore.h"

// Drops every log line: the inputs are mostly garbage and warn.
inline void SilenceLogOnce() {
    static const bool quiet = [] {
        engine::Debug::SetSink([](engine::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
}

template <class T>
std::optional<T> LoadAndRoundTrip(platform::MemorySettingsStore& store, const std::string& key, const std::string& text) {
    store.SetString(key, text);
    std::optional<T> loaded = SettingsSerialize<T>::Load(key);
    if (!loaded) {
        if (store.HasKey(key)) __builtin_trap();
        return std::nullopt;
    }
    SettingsSerialize<T>::Save("again", *loaded);
    const std::string again = store.GetString("again");
    if (again.size() != text.size()) __builtin_trap();
    std::optional<T> reloaded = SettingsSerialize<T>::Load("again");
    if (!reloaded) __builtin_trap();
    SettingsSerialize<T>::Save("again", *reloaded);
    if (store.GetString("again") != again) __builtin_trap();
    return loaded;
}
