// Objects saved in the settings store: loading any stored bytes never
// misbehaves; what loads saves back to bytes of the same length (a map may
// come back in key order) that load and save again unchanged; anything else
// is deleted.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/SettingsSerialize.h"
#include "fuzz/SaveRoundTrip.h"
#include "platform/Base64.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Platform.h"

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
    SilenceLogOnce();
    platform::MemorySettingsStore store;
    platform::Install({.settings = &store});
    // NaN payloads and -0 survive too: floats are copied bit for bit.
    LoadAndRoundTrip<Saved>(store, "k", platform::Base64Encode(std::span<const uint8_t>(data, size)));
    // The same bytes as raw text are read as Base64 and must not misbehave either.
    store.SetString("raw", std::string(reinterpret_cast<const char*>(data), size));
    SettingsSerialize<Saved>::Load("raw");
    platform::Uninstall();
    return 0;
}
