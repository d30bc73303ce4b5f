/*
 * Registers Dashboard, which adds no code of its own.
 */
#include "game/world/Dashboard.h"

#include "engine/core/registration.h"

namespace game {
VB_REGISTER(Dashboard);
}  // namespace game
