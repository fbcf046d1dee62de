#include "engine/Random.h"

#include <random>

namespace engine {

namespace {
// xoshiro256** with a splitmix64 seeding: small, fast and the same on every
// platform, unlike the standard distributions.
struct Generator {
    uint64_t s[4] = {};

    static uint64_t SplitMix(uint64_t& x) {
        uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    void Seed(uint64_t seed) {
        for (auto& v : s) v = SplitMix(seed);
    }
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t Next() {
        uint64_t result = Rotl(s[1] * 5, 7) * 9;
        uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
};

Generator& Gen() {
    static Generator g = [] {
        Generator x;
        x.Seed(1);
        return x;
    }();
    return g;
}
}  // namespace

namespace Random {
void Seed(uint64_t seed) { Gen().Seed(seed); }

uint64_t Bits() { return Gen().Next(); }

uint64_t EntropySeed() {
    std::random_device device;  // getrandom(2) on Linux
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

uint64_t Below(uint64_t n) {
    if (n == 0) return 0;
    // Multiply-shift keeps the pick unbiased enough for spans far below the
    // bits it multiplies: 32 of them up to 2^32, all 64 beyond.
    if (n <= (uint64_t{1} << 32)) return (Gen().Next() >> 32) * n >> 32;
    return static_cast<uint64_t>((static_cast<unsigned __int128>(Gen().Next()) * n) >> 64);
}

int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(Below(span)));
}

float Value() { return static_cast<float>(Gen().Next() >> 40) / static_cast<float>((1ull << 24) - 1); }

float Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}
}  // namespace Random

}  // namespace engine
