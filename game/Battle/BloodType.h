// The colour of what a unit's parts spill when hit: blood of five colours, sparks ("Iskra") for
// machines, or nothing.
#pragma once
#include "engine/core/reflection.h"

namespace game {

VB_ENUM(BloodType, Red = 0, Green = 1, Blue = 2, Black = 3, Orange = 4, Iskra = 5, None = 6)

}  // namespace game
