// Physics layers of the board scene (GameObject::layer). Pieces collide with
// the board and each other; the tap area is seen only by ray casts; the
// collector volumes see pieces only.
//
//   piece->layer = BoardLayers::Pieces;
//   physics.Raycast(origin, down, 20, BoardLayers::Mask(BoardLayers::TapArea));
#pragma once

#include <cstdint>

namespace BoardLayers {
inline constexpr int Machine = 0;     // floor, ledge, walls, pusher, collect box
inline constexpr int Pieces = 8;      // coins, fruits, the super-shake piece
inline constexpr int TapArea = 9;     // the surface taps are cast onto
inline constexpr int Collectors = 10; // trigger volumes that take pieces off the board

constexpr uint32_t Mask(int layer) { return 1u << layer; }
}  // namespace BoardLayers
