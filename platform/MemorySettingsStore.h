// A settings store that lives in memory only, for tests that need no file.
//
//   platform::MemorySettingsStore store;
//   store.SetInt("coin", 50);
//   game code ...; EXPECT_EQ(store.saveCount(), 1);
//   store.FailCommits("database or disk is full");   // commits fail until FailCommits("")
//
// It keeps what each commit wrote, so a test can see where the game commits
// and what goes together.
#pragma once

#include <string>
#include <vector>

#include "platform/SettingsStore.h"

namespace platform {

class MemorySettingsStore : public SettingsStore {
public:
    // How often Save() was called: lets a test check where the game flushes.
    int saveCount() const { return saveRequests(); }
    // The commits that wrote something (or were to be made durable), in order.
    const std::vector<Changes>& commits() const { return commits_; }
    // From now on commits fail with this reason; "" lets them succeed again.
    void FailCommits(std::string reason) { failure_ = std::move(reason); }

    std::string location() const override { return "memory"; }

protected:
    std::optional<std::string> WriteChanges(const Changes& changes, bool durable) override;

private:
    std::vector<Changes> commits_;
    std::string failure_;
};

}  // namespace platform
