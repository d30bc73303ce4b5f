/*
 * Spawns drops from the physics step while the trigger is set, with a timer that carries its
 * remainder over so that the rate does not depend on the step length.
 */
#include "game/Objects/WaterGun.h"

#include "engine/core/random.h"
#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "game/Objects/DeviceBody.h"

namespace game {
using namespace vb;

VB_REGISTER(WaterGun);

void WaterGun::Start() { audioSource = GetComponent<AudioSource>(); }

void WaterGun::ActivateEngine() { DeviceBody::Switch(*this, launch); }

void WaterGun::FixedUpdate() {
    ObjectA::FixedUpdate();
    if (!launch) return;
    Transform* muzzle = dropPoint.get();
    GameObject* drop = dropPrefab.get();
    // Leaving before the timer runs down keeps a missing muzzle or template from building up a
    // backlog that would burst out later.
    if (!muzzle || !drop) {
        DeviceBody::Require(nullptr, *this, muzzle ? "drop template" : "drop point", warnedNoMuzzle_);
        return;
    }
    cooldown -= Time::fixedDeltaTime();
    Vector2 dir = Vector2(transform()->right()) * (flip ? -force : force);
    // One step can owe several drops: from 0, a step of 0.025 s gives -0.025, and three drops
    // bring the timer to 0.005, which the next step uses up first.
    while (cooldown < 0) {
        cooldown += Interval;
        Vector3 at = muzzle->position();
        Vector2 r = Random::insideUnitCircle() * Spread;
        GameObject* d = Instantiate(drop, Vector3{at.x + r.x, at.y + r.y, 0}, Quaternion::identity());
        if (auto* body = d ? d->GetComponent<Rigidbody2D>() : nullptr) body->set_velocity(dir);
    }
}

}  // namespace game
