/*
 * Appends values to one growing buffer, lowest byte first, with a count ahead of each string so
 * that its end can be found.
 */
#include "common/BinaryWriter.h"

#include <bit>
#include <limits>
#include <stdexcept>

// Shifting the value makes the result independent of the machine's byte order: 513 in four bytes
// becomes 01 02 00 00.
void BinaryWriter::PutLittleEndian(uint64_t value, int byteCount) {
    for (int i = 0; i < byteCount; ++i) bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void BinaryWriter::Write(int32_t value) { PutLittleEndian(static_cast<uint32_t>(value), 4); }

void BinaryWriter::Write(int64_t value) { PutLittleEndian(static_cast<uint64_t>(value), 8); }

void BinaryWriter::Write(float value) { PutLittleEndian(std::bit_cast<uint32_t>(value), 4); }

void BinaryWriter::Write(bool value) { bytes_.push_back(value ? 1 : 0); }

void BinaryWriter::Write(std::string_view value) {
    WriteCount(value.size());
    bytes_.insert(bytes_.end(), value.begin(), value.end());
}

void BinaryWriter::WriteCount(size_t count) {
    // Checked before writing, as four bytes would silently drop the higher bits of a larger count.
    if (count > std::numeric_limits<uint32_t>::max()) throw std::length_error("BinaryWriter: more than 2^32 - 1 elements");
    PutLittleEndian(count, 4);
}
