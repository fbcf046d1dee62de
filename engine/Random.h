// The engine's one random generator, behind every uniform pick of the game, so
// that a run seeded with the same value plays the same way.
//
//   int i = engine::Random::Range(0, 10);        // 0..9
//   float f = engine::Random::Range(0.0f, 1.0f); // 0..1 inclusive
//
// The runtime seeds it when it starts (RuntimeOptions::seed).
#pragma once

#include <cstdint>

namespace engine {

namespace Random {
void Seed(uint64_t seed);
// An int in [minInclusive, maxExclusive); minInclusive when the range is empty.
int Range(int minInclusive, int maxExclusive);
// A whole number in [0, n); 0 when n is 0. For n below 2^32 it draws as
// Range(0, n) does.
uint64_t Below(uint64_t n);
// A float in [minInclusive, maxInclusive].
float Range(float minInclusive, float maxInclusive);
// A float in [0, 1].
float Value();
// 64 raw random bits.
uint64_t Bits();
// A seed from the operating system's entropy (a different game on every
// call), for runs that are not meant to be reproduced.
uint64_t EntropySeed();
}  // namespace Random

}  // namespace engine
