/*
 * Holds the trigger shared by the projectile weapons; `isFirstShot` is set again at each physics
 * step with the trigger released.
 */
#include "game/Objects/ShootWeapon.h"

#include "engine/core/registration.h"
#include "game/world/EventManager.h"

namespace game {

VB_REGISTER(ShootWeapon);

void ShootWeapon::FixedUpdate() {
    ObjectA::FixedUpdate();
    if (!launch) isFirstShot = true;
}

void ShootWeapon::ActivateEngine() {
    launch = !launch;
    EventManager::SendActivateStateObject(launch);
}

}  // namespace game
