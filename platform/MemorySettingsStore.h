// A settings store that lives in memory only, for tests that need no file.
//
//   platform::MemorySettingsStore store;
//   store.SetInt("coin", 50);
//   game code ...; EXPECT_EQ(store.saveCount(), 1);
#pragma once

#include <map>
#include <string>

#include "platform/SettingsStore.h"

namespace platform {

class MemorySettingsStore : public SettingsStore {
public:
    // How often Save() was called: lets a test check where the game flushes.
    int saveCount() const { return saveCount_; }

protected:
    const SettingsValue* Find(std::string_view key) const override;
    void Put(std::string_view key, SettingsValue value) override;
    void Erase(std::string_view key) override;
    void EraseAll() override { values_.clear(); }
    std::vector<std::string> ListKeys() const override;
    void Flush() override { ++saveCount_; }

private:
    std::map<std::string, SettingsValue, std::less<>> values_;
    int saveCount_ = 0;
};

}  // namespace platform
