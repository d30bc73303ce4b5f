/*
 * Starts a throw routine from the physics step and uses `shootCor` as the lock that keeps cycles
 * from overlapping.
 */
#include "game/Objects/ThrowingWeapon.h"

#include "engine/core/registration.h"
#include "engine/physics/rigidbody2d.h"

namespace game {
using namespace vb;

VB_REGISTER(ThrowingWeapon);

void ThrowingWeapon::FixedUpdate() {
    ShootWeapon::FixedUpdate();
    if (launch && !onSafety && !shootCor) shootCor = StartCoroutine(Throw());
}

Routine ThrowingWeapon::Throw() {
    co_await WaitForSeconds(throwDelay);
    // Read after the wait, so a template or muzzle lost meanwhile means no throw, though the rest
    // still runs.
    GameObject* tmpl = bullet.get();
    Transform* muzzle = bulletPos.get();
    if (tmpl && muzzle) {
        GameObject* projectile = Instantiate(tmpl, muzzle->position(), muzzle->rotation());
        if (projectile) {
            // Up and forward in world axes, whatever the weapon's own turn; forward is left when flipped.
            Vector2 push = Vector2(flip ? -1.0f : 1.0f, 1.0f) * force;
            if (auto* body = projectile->GetComponent<Rigidbody2D>()) body->AddForce(push, ForceMode2D::Force);
            projectile->set_layer(gameObject()->layer());
        }
    }
    co_await WaitForSeconds(throwRest);
    // Frees the lock; without this FixedUpdate would never start another cycle.
    shootCor = {};
}

}  // namespace game
