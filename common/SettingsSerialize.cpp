/*
 * Handles the parts of object storage that do not depend on the object's type: the header, the
 * Base64 text and the removal of unreadable values. Save writes the header and the object and ends
 * in Store; Load starts with Fetch, then checks the header before reading the object.
 */
#include "common/SettingsSerialize.h"

#include <string>

#include "engine/Debug.h"
#include "platform/Base64.h"
#include "platform/Platform.h"

namespace settings_serialize {

namespace {
constexpr uint8_t kMagic[2] = {'T', 'T'};
// Read in place of a value of another type: never valid Base64.
constexpr std::string_view kNotText = "?";
}  // namespace

void WriteHeader(BinaryWriter& out) {
    out.WriteByte(kMagic[0]);
    out.WriteByte(kMagic[1]);
    out.WriteByte(kFormatVersion);
}

bool ReadHeader(BinaryReader& in) {
    uint8_t magic0 = 0, magic1 = 0, version = 0;
    // Reading stops at the first missing byte. Raising kFormatVersion makes Load discard every
    // value saved under the former number.
    return in.ReadByte(magic0) && in.ReadByte(magic1) && in.ReadByte(version) && magic0 == kMagic[0] &&
           magic1 == kMagic[1] && version == kFormatVersion;
}

void Store(std::string_view key, std::span<const uint8_t> bytes) {
    platform::Settings().SetString(key, platform::Base64Encode(bytes));
}

std::optional<std::vector<uint8_t>> Fetch(std::string_view key) {
    const platform::SettingsStore& store = platform::Settings();
    if (!store.HasKey(key)) return std::nullopt;
    std::optional<std::vector<uint8_t>> bytes = platform::Base64Decode(store.GetString(key, kNotText));
    // Once deleted, the key counts as absent, so the next load gives no object without repeating
    // the warning.
    if (!bytes) Discard(key);
    return bytes;
}

void Discard(std::string_view key) {
    engine::Debug::LogWarning("Unable to deserialize data for key, deleting: " + std::string(key));
    platform::Settings().DeleteKey(key);
}

}  // namespace settings_serialize
