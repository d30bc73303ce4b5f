/*
 * Registers EventManager, whose events and senders are defined in the header.
 */
#include "game/world/EventManager.h"

#include "engine/core/registration.h"

namespace game {
VB_REGISTER(EventManager);
}  // namespace game
