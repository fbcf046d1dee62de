/*
 * Records each commit in memory, or returns the set failure and records nothing.
 */
#include "platform/MemorySettingsStore.h"

namespace platform {

std::optional<std::string> MemorySettingsStore::WriteChanges(const Changes& changes, bool /*durable*/) {
    if (!failure_.empty()) return failure_;
    commits_.push_back(changes);
    return std::nullopt;
}

}  // namespace platform
