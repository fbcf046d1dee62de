// The board's stored heap and its pre-coin layouts: loading any stored bytes
// as a heap of CoinData never misbehaves, and what loads holds only finite
// poses and saves back to bytes of the same length that then stay as they
// are; any text parsed as a layout gives stacks within range, or a reason.
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "board/CoinData.h"
#include "economy/PreCoinData.h"
#include "fuzz/SaveRoundTrip.h"
#include "platform/Base64.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Platform.h"

namespace {
using Heap = std::map<std::string, CoinData>;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceLogOnce();
    platform::MemorySettingsStore store;
    platform::Install({.settings = &store});
    const std::string text = platform::Base64Encode(std::span<const uint8_t>(data, size));
    if (std::optional<Heap> heap = LoadAndRoundTrip<Heap>(store, "Main_CoinSaveData", text))
        for (const auto& [id, r] : *heap)
            for (float f : {r.posX, r.posY, r.posZ, r.rotX, r.rotY, r.rotZ, r.rotW})
                if (!std::isfinite(f)) __builtin_trap();
    platform::Uninstall();

    std::string error;
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    if (std::optional<PreCoinData> layout = PreCoinData::Parse(json, &error)) {
        if (layout->list.empty()) __builtin_trap();
        for (const PreCoinPos& p : layout->list) {
            if (p.amount < 0 || p.amount > PreCoinData::kMaxStack) __builtin_trap();
            const engine::Quaternion q = p.Rotation();
            if (!std::isfinite(q.x + q.y + q.z + q.w)) __builtin_trap();
        }
    } else if (error.empty()) {
        __builtin_trap();
    }
    return 0;
}
