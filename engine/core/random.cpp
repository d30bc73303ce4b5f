// The game's random source: xoshiro256** seeded through splitmix64. Main thread only.
#include "engine/core/random.h"

#include <cmath>

namespace vb {
namespace Random {

namespace {

// The four words must not all be zero: the generator would then yield zero forever.
struct State {
    uint64_t s[4];
};

// Advances x through the reference, so successive calls give different words; this spreads even
// seed 0 over the whole state.
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

State Seeded(uint64_t seed) {
    State st;
    uint64_t x = seed;
    for (uint64_t& w : st.s) w = SplitMix(x);
    return st;
}

State& S() {
    // Until InitState is called, the sequence is that of seed 0, the same in each run.
    static State st = Seeded(0);
    return st;
}

inline uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

constexpr float kBits24Max = 16777215.0f;  // 2^24 - 1

}  // namespace

void InitState(uint64_t seed) { S() = Seeded(seed); }

uint64_t NextBits() {
    uint64_t* s = S().s;
    // Taken from the state before it is stepped. The order of the updates below is part of the
    // algorithm; t must be saved before s[1] changes.
    const uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

// 24 random bits over 2^24 - 1: every value is exactly representable and both 0 and 1 occur.
float value() { return static_cast<float>(NextBits() >> 40) / kBits24Max; }

float Range(float minInclusive, float maxInclusive) {
    float t = value();
    // The ends are returned as given, since the formula below may round away from them.
    if (t <= 0.0f) return minInclusive;
    if (t >= 1.0f) return maxInclusive;
    float r = minInclusive + (maxInclusive - minInclusive) * t;
    // Keep rounding from stepping outside the ends.
    float lo = std::fmin(minInclusive, maxInclusive), hi = std::fmax(minInclusive, maxInclusive);
    return r < lo ? lo : (r > hi ? hi : r);
}

int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits, as the span can exceed an int: from -2147483648 to 2147483647 it is
    // 4294967295.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Unbiased: reject the top partial block of 2^64.
    const uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    // limit is a multiple of span, so every remainder is equally likely among the accepted draws.
    // For span 10 the last digit of UINT64_MAX, 5, is cut off and draws from there up are
    // repeated.
    uint64_t x;
    do x = NextBits(); while (x >= limit);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(x % span));
}

Vector2 insideUnitCircle() {
    for (;;) {
        // Points in the corners of the square are drawn again, which keeps the disc uniform. The
        // number of NextBits calls therefore varies.
        float x = Range(-1.0f, 1.0f), y = Range(-1.0f, 1.0f);
        if (x * x + y * y <= 1.0f) return {x, y};
    }
}

Vector3 insideUnitSphere() {
    for (;;) {
        float x = Range(-1.0f, 1.0f), y = Range(-1.0f, 1.0f), z = Range(-1.0f, 1.0f);
        if (x * x + y * y + z * z <= 1.0f) return {x, y, z};
    }
}

Vector2 onUnitCircle() {
    // The top 53 bits fill a double in [0, 1), which is scaled to an angle in radians.
    float a = static_cast<float>(static_cast<double>(NextBits() >> 11) * 0x1.0p-53 * 2.0 * 3.14159265358979323846);
    return {std::cos(a), std::sin(a)};
}

}  // namespace Random
}  // namespace vb
