// Reads the binary layout that BinaryWriter writes (see there). Every read
// gives false when the bytes run out or do not hold such a value, and the
// reader then stays failed, so a record's Read can chain its fields:
//
//   bool Read(BinaryReader& in) { return in.Read(coinID) && in.Read(name); }
//
//   BinaryReader in(bytes);
//   std::vector<Record> records;
//   if (!in.Read(records) || !in.AtEnd()) ...   // damaged or trailing bytes
//
// A count is checked against the bytes left (every element takes at least
// one byte) before anything is allocated; a map with a repeated key fails.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

class BinaryReader {
public:
    explicit BinaryReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool Read(int32_t& value);
    bool Read(int64_t& value);
    bool Read(float& value);
    bool Read(bool& value);
    bool Read(std::string& value);
    bool ReadByte(uint8_t& value);
    // The element count of a list; fails when the bytes left cannot hold that many elements.
    bool ReadCount(size_t& count);

    template <class T>
    bool Read(std::vector<T>& list) {
        size_t count = 0;
        if (!ReadCount(count)) return false;
        list.clear();
        list.reserve(count);
        for (size_t i = 0; i < count; ++i)
            if (!Read(list.emplace_back())) return false;
        return true;
    }
    template <class K, class V, class C>
    bool Read(std::map<K, V, C>& map) {
        size_t count = 0;
        if (!ReadCount(count)) return false;
        map.clear();
        for (size_t i = 0; i < count; ++i) {
            K key{};
            V value{};
            if (!Read(key) || !Read(value)) return false;
            if (!map.emplace(std::move(key), std::move(value)).second) return Fail();
        }
        return true;
    }
    template <class T>
        requires requires(T& record, BinaryReader& in) { { record.Read(in) } -> std::same_as<bool>; }
    bool Read(T& record) {
        return ok() && (record.Read(*this) || Fail());
    }

    bool ok() const { return ok_; }
    bool AtEnd() const { return ok_ && position_ == bytes_.size(); }
    size_t remaining() const { return bytes_.size() - position_; }
    // Marks the data as damaged (a record that finds a value out of range); gives false.
    bool Fail() {
        ok_ = false;
        return false;
    }

private:
    bool TakeLittleEndian(uint64_t& value, int byteCount);

    std::span<const uint8_t> bytes_;
    size_t position_ = 0;
    bool ok_ = true;
};
