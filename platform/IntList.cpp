/*
 * Writes and reads a list of ints as text; whatever EncodeIntList writes, DecodeIntList reads back
 * unchanged.
 */
#include "platform/IntList.h"

#include <charconv>

namespace platform {

std::string EncodeIntList(const std::vector<int>& values) {
    std::string text;
    for (int v : values) {
        text += std::to_string(v);
        text += ';';
    }
    return text;
}

std::optional<std::vector<int>> DecodeIntList(std::string_view text) {
    std::vector<int> values;
    while (!text.empty()) {
        const size_t cut = text.find(';');
        const std::string_view piece = text.substr(0, cut);
        // Without a further ";" the rest is the last piece, so "3;5" reads like "3;5;".
        text = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);
        if (piece.empty()) continue;
        int value = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // Rejects a piece that overflows int or has characters left over, such as "7x"; values
        // already read are dropped.
        if (error != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
        values.push_back(value);
    }
    return values;
}

}  // namespace platform
