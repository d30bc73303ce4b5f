/*
 * Schedules the removal of its object when DestroyObject is called.
 */
#include "game/world/DestroyAfterTime.h"

#include "engine/core/registration.h"

namespace game {
using namespace vb;

VB_REGISTER(DestroyAfterTime);

void DestroyAfterTime::DestroyObject() { Destroy(gameObject(), delay); }

}  // namespace game
