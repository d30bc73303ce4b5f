/*
 * Only registers the component type; it adds no behaviour.
 */
#include "game/world/PrefabCreator.h"

#include "engine/core/registration.h"

namespace game {
VB_REGISTER(PrefabCreator);
}  // namespace game
