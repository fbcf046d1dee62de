/*
 * Collects reset callbacks in a function-local static, built on first use, so namespace-scope
 * ProcessReset objects can register in whatever order files initialise.
 */
#include "engine/ProcessReset.h"

#include <utility>
#include <vector>

namespace engine {

namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

ProcessReset::ProcessReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void ResetProcessState() {
    for (auto& reset : Resets()) reset();
}

}  // namespace engine
