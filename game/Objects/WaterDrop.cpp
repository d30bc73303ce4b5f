/*
 * Schedules the drop's own destruction as soon as it starts.
 */
#include "game/Objects/WaterDrop.h"

#include "engine/core/registration.h"

namespace game {
using namespace vb;

VB_REGISTER(WaterDrop);

void WaterDrop::Start() { Destroy(gameObject(), lifetime); }

}  // namespace game
