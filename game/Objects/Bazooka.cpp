/*
 * While launch is set, each run of the coroutine fires one rocket, waits, and clears shootCor so
 * that a later physics step starts the next.
 */
#include "game/Objects/Bazooka.h"

#include "engine/core/random.h"
#include "engine/core/registration.h"
#include "game/Objects/Missile2.h"

namespace game {
using namespace vb;

VB_REGISTER(Bazooka);

void Bazooka::FixedUpdate() {
    ShootWeapon::FixedUpdate();
    if (launch && !shootCor) shootCor = StartCoroutine(Shoot());
}

Routine Bazooka::Shoot() {
    if (isFirstShot) {
        co_await WaitForSeconds(firstShotDelay);
        isFirstShot = false;
    }
    Transform* muzzle = bulletPos.get();
    GameObject* tmpl = missilePfb.get();
    if (muzzle && tmpl) {
        // A flipped bazooka turns its rocket half a circle, to fly the other way.
        Quaternion turn = flip ? Quaternion::Euler(0, 0, 180) : Quaternion::identity();
        if (GameObject* rocket = Instantiate(tmpl, muzzle->position(), turn)) {
            rocket->set_layer(gameObject()->layer());
            if (auto* m = rocket->GetComponent<Missile2>()) m->launch = true;
        }
    }
    // Waited even when nothing could be fired, so a missing muzzle or template is not retried
    // every step.
    co_await WaitForSeconds(Random::Range(3.0f, 5.0f));
    shootCor = {};
}

}  // namespace game
