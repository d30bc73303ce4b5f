/*
 * Registers the clothing component, which only carries data for the ragdoll parts.
 */
#include "game/Battle/Outfit.h"

#include "engine/core/registration.h"

namespace game {

VB_REGISTER(Outfit);

}  // namespace game
