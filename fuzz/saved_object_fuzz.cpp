// Objects saved in the settings store: loading any stored bytes never
// misbehaves; what loads saves back to bytes of the same length (a map may
// come back in key order) that load and save again unchanged; anything else
// is deleted.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "platform/Base64.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Platform.h"
#include "shell/SettingsSerialize.h"

namespace {

// Shaped like a board piece's record.
struct Record {
    float x = 0;
    int32_t kind = 0;
    std::string id;
    int64_t stamp = 0;
    bool flag = false;
    std::vector<int32_t> ids;

    void Write(BinaryWriter& out) const {
        out.Write(x);
        out.Write(kind);
        out.Write(id);
        out.Write(stamp);
        out.Write(flag);
        out.Write(ids);
    }
    bool Read(BinaryReader& in) {
        return in.Read(x) && in.Read(kind) && in.Read(id) && in.Read(stamp) && in.Read(flag) && in.Read(ids);
    }
};
using Saved = std::map<std::string, Record>;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Debug::SetSink([](engine::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    platform::MemorySettingsStore store;
    platform::Install({.settings = &store});
    const std::string text = platform::Base64Encode(std::span<const uint8_t>(data, size));
    store.SetString("k", text);
    if (std::optional<Saved> loaded = SettingsSerialize<Saved>::Load("k")) {
        // NaN payloads and -0 survive too: floats are copied bit for bit.
        SettingsSerialize<Saved>::Save("again", *loaded);
        const std::string again = store.GetString("again");
        if (again.size() != text.size()) __builtin_trap();
        std::optional<Saved> reloaded = SettingsSerialize<Saved>::Load("again");
        if (!reloaded) __builtin_trap();
        SettingsSerialize<Saved>::Save("again", *reloaded);
        if (store.GetString("again") != again) __builtin_trap();
    } else if (store.HasKey("k")) {
        __builtin_trap();
    }
    // The same bytes as raw text are read as Base64 and must not misbehave either.
    store.SetString("raw", std::string(reinterpret_cast<const char*>(data), size));
    SettingsSerialize<Saved>::Load("raw");
    platform::Uninstall();
    return 0;
}
