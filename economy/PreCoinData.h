// A hand-made layout of coin stacks for an empty court: each position is the
// base piece of a stack under the play field, its rotation and how many
// pieces lie on it. Layouts are JSON files in content/ ("Board/PreCoin_1"):
//
//   {"list": [{"x": 1.2, "y": 0.07, "z": -2, "rx": 0, "ry": 0, "rz": 1, "rw": 0, "amount": 2}, ...]}
//
//   std::string error;
//   std::optional<PreCoinData> layout = PreCoinData::Parse(text, &error);
//   engine::Quaternion r = layout->list[0].Rotation();
//
// The rotation fields are applied as the quaternion (rx, ry, rw, rz): rw is
// its z and rz its w, and layouts are written for that order (a flat piece
// is rz 1, rw 0). `amount` is 0 to kMaxStack.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

struct PreCoinPos {
    float x = 0, y = 0, z = 0;             // base piece, local position under the play field
    float rx = 0, ry = 0, rz = 1, rw = 0;  // rotation of every piece of the stack, see above
    int32_t amount = 0;                    // pieces stacked on the base piece

    engine::Quaternion Rotation() const { return engine::Quaternion(rx, ry, rw, rz).normalized(); }
};

struct PreCoinData {
    static constexpr int kMaxStack = 100;  // pieces on one base piece, at most
    static constexpr int kShippedLayouts = 3;  // content/Board/PreCoin_1 .. _3

    std::vector<PreCoinPos> list;

    // Pieces the layout lays: every base piece and what is stacked on it.
    int PieceCount() const;

    // The layout in a JSON text; empty, with the reason in `error`, when the
    // text is not a layout (not JSON, no "list", a position without one of
    // its eight numbers, an amount out of range, a rotation of all zeros, no
    // position at all).
    static std::optional<PreCoinData> Parse(std::string_view text, std::string* error = nullptr);
    // The shipped layouts, from the content resources; one that cannot be
    // read is left out with an error in the log.
    static std::vector<PreCoinData> LoadShipped();
};
