/*
 * On the first frame, switches off collisions between all active colliders under the group's
 * object.
 */
#include "game/Battle/OutfitGroup.h"

#include "engine/core/registration.h"
#include "engine/physics/physics2d.h"
#include "game/Battle/UnitSteps.h"

namespace game {
using namespace vb;

VB_REGISTER(OutfitGroup);

void OutfitGroup::Start() { UnitSteps::IgnoreOwnCollisions(gameObject()); }

}  // namespace game
