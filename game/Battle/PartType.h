// Which limb a unit's body part is; clothing names the limb it fits.
#pragma once
#include "engine/core/reflection.h"

namespace game {

VB_ENUM(PartType, None = 0, Head = 1, Chest = 2, LeftArm = 3, RightArm = 4, LeftLeg = 5, RightLeg = 6, Hand = 7,
        Foot = 8)

}  // namespace game
