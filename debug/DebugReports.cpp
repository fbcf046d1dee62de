/*
 * Builds the inspect texts from live state each time they are asked for and keeps nothing between
 * calls. StoreReport formats the settings entries through ValueText, CourtReport recounts the
 * pieces and sets them against the counters of CoinCtrl, and PhysicsReport prints the figures of
 * the physics world. Where the economy or the physics world does not exist, the report is one line
 * saying so.
 */
#include "debug/DebugReports.h"

#include <array>
#include <cstdio>
#include <variant>

#include "board/CoinEffect.h"
#include "economy/CoinCtrl.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/Platform.h"

namespace {

constexpr size_t kLongText = 96;  // longer texts (the saved heap) show their start and length

std::string ValueText(const platform::SettingsValue& value) {
    if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&value)) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(*f));
        return text;
    }
    const std::string& s = std::get<std::string>(value);
    std::string text(1, '"');
    text.append(s, 0, kLongText);
    // A text of 96 characters is shown whole; one of 97 shows its first 96, then ..." (97
    // characters).
    if (s.size() <= kLongText) return text.append(1, '"');
    return text.append("...\" (").append(std::to_string(s.size())).append(" characters)");
}

}  // namespace

std::string StoreReport() {
    std::string text;
    for (const auto& [key, value] : platform::Settings().Entries()) text += key + " = " + ValueText(value) + "\n";
    return text.empty() ? "the store is empty\n" : text;
}

std::string CourtReport() {
    const CoinCtrl* coins = CoinCtrl::sInstance;
    if (!coins) return "the economy is not started\n";
    // One slot more than there are IDs, so an ID is its own index and slot 0 stays unused. The
    // counters of CoinCtrl start at 0 instead, hence the id - 1 further down.
    std::array<int, CoinCtrl::MaxCoinAmount + 1> kinds{};
    std::array<int, CoinCtrl::MaxRewardID + 1> rewards{};
    int pieces = 0;
    for (engine::GameObject* go : engine::Runtime::Current().AllObjects()) {
        const auto* coin = go->GetComponent<CoinEffect>();
        // Pieces that have died or are due to be destroyed can still be in the object list, and
        // counting them would show false differences.
        if (!coin || coin->IsDied() || go->destroyRequested()) continue;
        ++pieces;
        // A piece whose ID is out of range still counts in the total, so the total can exceed the
        // sum of the coin lines.
        if (coin->coinID >= 1 && coin->coinID <= CoinCtrl::MaxCoinAmount) ++kinds[static_cast<size_t>(coin->coinID)];
        if (coin->rewardID >= 1 && coin->rewardID <= CoinCtrl::MaxRewardID) ++rewards[static_cast<size_t>(coin->rewardID)];
    }
    std::string text = std::to_string(pieces) + " pieces on the board\n";
    // With 4 counted and 3 found for coin 2, the line reads "coin 2: counted 4, on the board 3 <-
    // differs".
    auto line = [&](const char* what, int id, int counted, int onBoard) {
        if (counted == 0 && onBoard == 0) return;
        text += std::string(what) + " " + std::to_string(id) + ": counted " + std::to_string(counted) + ", on the board " +
                std::to_string(onBoard) + (counted != onBoard ? " <- differs" : "") + "\n";
    };
    for (int id = 1; id <= CoinCtrl::MaxCoinAmount; ++id)
        line("coin", id, coins->useCoinAmount.at(static_cast<size_t>(id - 1)), kinds[static_cast<size_t>(id)]);
    for (int id = 1; id <= CoinCtrl::MaxRewardID; ++id)
        line("reward", id, coins->useRewardAmount.at(static_cast<size_t>(id - 1)), rewards[static_cast<size_t>(id)]);
    return text;
}

std::string PhysicsReport() {
    const engine::PhysicsWorld* world = engine::PhysicsWorld::Find();
    if (!world) return "no physics world\n";
    const engine::PhysicsCounts counts = world->counts();
    char text[256];
    std::snprintf(text, sizeof text,
                  "bodies %d\nawake bodies %d\ncontacts %d (%d contact points), %d pairs\nsteps %lld\nlast step %.3f ms\n",
                  world->bodyCount(), counts.awakeBodies, counts.manifolds, counts.contactPoints, counts.pairs,
                  static_cast<long long>(world->stepCount()), world->stepMilliseconds());
    return text;
}
