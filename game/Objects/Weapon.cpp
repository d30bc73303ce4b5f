/*
 * Registers the shared weapon component type and adds no behaviour.
 */
#include "game/Objects/Weapon.h"

#include "engine/core/registration.h"

namespace game {

VB_REGISTER(Weapon);

}  // namespace game
