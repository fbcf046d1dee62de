// Writes values into a byte buffer in the game's own binary layout, read back
// by BinaryReader:
//   int32, int64  little-endian two's complement, 4 and 8 bytes
//   float         IEEE 754 single, little-endian, 4 bytes
//   bool          one byte, 0 or 1
//   string        uint32 byte count (little-endian), then the bytes
//   list, map     uint32 element count, then each element (a map: key, value)
// A record type writes its fields in a fixed order from a member
// `void Write(BinaryWriter&) const`, and reads them with a matching
// `bool Read(BinaryReader&)`.
//
//   BinaryWriter out;
//   out.Write(int32_t{7});
//   out.Write(std::string("coin"));
//   out.Write(records);                 // std::vector or std::map of records
//   std::span<const uint8_t> bytes = out.bytes();
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class BinaryWriter {
public:
    void Write(int32_t value);
    void Write(int64_t value);
    void Write(float value);
    void Write(bool value);
    void Write(std::string_view value);
    void Write(const std::string& value) { Write(std::string_view(value)); }
    void Write(const char* value) { Write(std::string_view(value)); }
    void WriteByte(uint8_t value) { bytes_.push_back(value); }
    // The element count that precedes a list.
    void WriteCount(size_t count);

    template <class T>
    void Write(const std::vector<T>& list) {
        WriteCount(list.size());
        for (const T& element : list) Write(element);
    }
    template <class K, class V, class C>
    void Write(const std::map<K, V, C>& map) {
        WriteCount(map.size());
        for (const auto& [key, value] : map) {
            Write(key);
            Write(value);
        }
    }
    template <class T>
        requires requires(const T& record, BinaryWriter& out) { record.Write(out); }
    void Write(const T& record) {
        record.Write(*this);
    }

    std::span<const uint8_t> bytes() const { return bytes_; }

private:
    void PutLittleEndian(uint64_t value, int byteCount);

    std::vector<uint8_t> bytes_;
};
