// Stores one whole object in the settings store as Base64 text (RFC 4648,
// with padding) of its binary form, and reads it back. The board save uses it
// for its records.
//
//   SettingsSerialize<std::map<std::string, CoinData>>::Save("Main_CoinSaveData", savedCoins);
//   std::optional<std::map<std::string, CoinData>> back =
//       SettingsSerialize<std::map<std::string, CoinData>>::Load("Main_CoinSaveData");
//
// T is anything BinaryWriter writes and BinaryReader reads: ints, floats,
// bools, strings, vectors and maps of them, and records with Write/Read
// members. The bytes are a 2-byte magic "TT", a format version byte
// (kFormatVersion), then the object; nothing may follow it.
//
// Load of an absent key gives no object. A value that cannot be read back
// (not text, not Base64, another magic or version, too short, bytes left
// over, or a record that rejects its fields) is deleted with the warning
// "Unable to deserialize data for key, deleting: " + key and gives no object.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "common/BinaryReader.h"
#include "common/BinaryWriter.h"

namespace settings_serialize {
inline constexpr uint8_t kFormatVersion = 1;
// Writes the magic and version that open every stored object.
void WriteHeader(BinaryWriter& out);
// Reads and checks them.
bool ReadHeader(BinaryReader& in);
// Stores the bytes as Base64 text under key.
void Store(std::string_view key, std::span<const uint8_t> bytes);
// The decoded bytes under key; empty when the key is absent.
// Text that is not Base64 is discarded (warning, key deleted) and also gives empty.
std::optional<std::vector<uint8_t>> Fetch(std::string_view key);
// Deletes the key with the warning.
void Discard(std::string_view key);
}  // namespace settings_serialize

template <class T>
class SettingsSerialize {
public:
    static void Save(std::string_view name, const T& obj) {
        BinaryWriter out;
        settings_serialize::WriteHeader(out);
        out.Write(obj);
        settings_serialize::Store(name, out.bytes());
    }

    static std::optional<T> Load(std::string_view name) {
        std::optional<std::vector<uint8_t>> bytes = settings_serialize::Fetch(name);
        if (!bytes) return std::nullopt;
        BinaryReader in(*bytes);
        T obj{};
        if (settings_serialize::ReadHeader(in) && in.Read(obj) && in.AtEnd()) return obj;
        settings_serialize::Discard(name);
        return std::nullopt;
    }
};
