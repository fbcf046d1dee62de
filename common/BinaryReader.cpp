/*
 * Rebuilds values from a byte span, with the numeric, bool and count reads all going through
 * TakeLittleEndian, which checks the length and advances the position.
 */
#include "common/BinaryReader.h"

#include <bit>

// Checks the length before touching anything, so a short read moves no position. The lowest byte
// comes first: 01 02 00 00 gives 1 + 2 * 256 = 513.
bool BinaryReader::TakeLittleEndian(uint64_t& value, int byteCount) {
    if (!ok_ || remaining() < static_cast<size_t>(byteCount)) return Fail();
    value = 0;
    for (int i = 0; i < byteCount; ++i) value |= static_cast<uint64_t>(bytes_[position_ + i]) << (8 * i);
    position_ += byteCount;
    return true;
}

bool BinaryReader::Read(int32_t& value) {
    uint64_t bits = 0;
    if (!TakeLittleEndian(bits, 4)) return false;
    value = static_cast<int32_t>(static_cast<uint32_t>(bits));
    return true;
}

bool BinaryReader::Read(int64_t& value) {
    uint64_t bits = 0;
    if (!TakeLittleEndian(bits, 8)) return false;
    value = static_cast<int64_t>(bits);
    return true;
}

bool BinaryReader::Read(float& value) {
    uint64_t bits = 0;
    if (!TakeLittleEndian(bits, 4)) return false;
    value = std::bit_cast<float>(static_cast<uint32_t>(bits));
    return true;
}

bool BinaryReader::Read(bool& value) {
    uint8_t byte = 0;
    if (!ReadByte(byte)) return false;
    // Other values would hide damaged data as true, so a 2 here fails the whole reader.
    if (byte > 1) return Fail();
    value = byte == 1;
    return true;
}

bool BinaryReader::ReadByte(uint8_t& value) {
    uint64_t bits = 0;
    if (!TakeLittleEndian(bits, 1)) return false;
    value = static_cast<uint8_t>(bits);
    return true;
}

bool BinaryReader::ReadCount(size_t& count) {
    uint64_t bits = 0;
    if (!TakeLittleEndian(bits, 4)) return false;
    // The four count bytes are already consumed: a count of 5 with 4 bytes left fails here, before
    // the string read uses it as a length.
    if (bits > remaining()) return Fail();
    count = static_cast<size_t>(bits);
    return true;
}

bool BinaryReader::Read(std::string& value) {
    size_t length = 0;
    if (!ReadCount(length)) return false;
    value.assign(reinterpret_cast<const char*>(bytes_.data() + position_), length);
    position_ += length;
    return true;
}
