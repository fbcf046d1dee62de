// The pusher board of the "Main" scene, written as code: the playfield, the
// pusher bar, the walls, the collect box, the collector volumes, the tap
// area and the spawner's drop zone, the piece templates and the pre-coin
// layouts (content/Board/PreCoin_*.json), with every board component wired.
//
//   runtime.RegisterScene("Main", [] { BuildBoard(); });
//
// Axes: x is depth, the front ledge at x = 0 and the pusher behind at higher
// x; z is lateral; y is up, the floor's top at y = 0. The board itself is
// level: its tilt towards the ledge is in gravity (kTiltDegrees), so that the
// pusher, which moves along x only, stays parallel to the floor.
#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/Template.h"

namespace BoardGeometry {
inline constexpr float kTiltDegrees = 5;        // gravity leans this far towards the ledge (-x)
inline constexpr float kHalfWidth = 3.5f;       // the playfield spans z in [-kHalfWidth, kHalfWidth]
inline constexpr float kLedgeX = 0;             // the front edge
inline constexpr float kForwardFace = 3.0f;     // the bar's front face at the end of a normal stroke
inline constexpr float kStroke = 2.0f;          // length of a normal stroke
inline constexpr float kBackFace = kForwardFace + kStroke;  // the bar's front face at the start; the wall it slides under
inline constexpr float kBarDepth = 4.0f;
inline constexpr float kFloorBackX = kBackFace + kBarDepth + 0.5f;
inline constexpr float kOpenSidesToX = kForwardFace;  // from the ledge to here the sides are open (bumper walls)
inline constexpr float kPusherStartX = kBackFace + kBarDepth / 2;  // bar centre
inline constexpr float kPusherDestinationX = kForwardFace + kBarDepth / 2;
inline constexpr float kPusherClearX = 0.8f + kBarDepth / 2;  // the clean court pushes up to 0.8 from the ledge
inline constexpr float kPusherMoveSpeed = 0.5f; // 200 frames per half-stroke
// The drop zone: taps fall at x in [X - offsetWidth, X], in front of the bar or onto it.
inline constexpr engine::Vector3 kSpawnerPosition{kBackFace - 0.4f, 2.4f, 0};
inline constexpr float kSpawnerOffsetWidth = 1.8f;
inline constexpr float kDropWidth = 2 * kHalfWidth - 1.1f;  // random drops keep a coin's radius off the sides
// The collect box's run, left and right as the camera shows them (it looks
// along +x, so its left is +z).
inline constexpr engine::Vector3 kBoxLeft{-0.6f, -1.6f, kHalfWidth - 0.9f};
inline constexpr engine::Vector3 kBoxRight{-0.6f, -1.6f, -(kHalfWidth - 0.9f)};

// Gravity of the board: 9.81 units/s², leaning kTiltDegrees towards the ledge.
engine::Vector3 Gravity();
}  // namespace BoardGeometry

// The cabinet's colours, shared with what frames the game around it.
namespace BoardLook {
inline constexpr engine::Color kCabinet = engine::Color::Hex(0x5A2A6A);
inline constexpr engine::Color kBrass = engine::Color::Hex(0xD8B060);
}  // namespace BoardLook

// The 34 piece templates: entry k is coin ID k + 1.
std::vector<engine::Template> PieceTemplates();

// Builds the board into the scene being loaded.
void BuildBoard();
