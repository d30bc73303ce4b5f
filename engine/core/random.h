// The game's one seedable random source.
// Float ranges include both ends; integer ranges exclude the upper bound (Range(4, 8) gives 4 to 7).
#pragma once
#include <cstdint>

#include "engine/core/math.h"

namespace vb {
namespace Random {
void InitState(uint64_t seed);
float value();                       // [0, 1], both ends possible
float Range(float minInclusive, float maxInclusive);
int Range(int minInclusive, int maxExclusive);  // min when max <= min
Vector2 insideUnitCircle();          // a uniform point of the unit disc
Vector3 insideUnitSphere();
Vector2 onUnitCircle();
uint64_t NextBits();                 // raw 64 random bits
}  // namespace Random
}  // namespace vb
