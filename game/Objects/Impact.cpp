/*
 * The two forces are drawn separately at each step, and without a ground body the step does
 * nothing.
 */
#include "game/Objects/Impact.h"

#include "engine/core/random.h"
#include "engine/core/registration.h"
#include "game/Objects/DeviceBody.h"

namespace game {
using namespace vb;

VB_REGISTER(Impact);

void Impact::FixedUpdate() {
    Rigidbody2D* ground = DeviceBody::Require(groundRb.get(), *this, "ground body", warnedNoBody_);
    if (!ground) return;
    ground->AddForce(Vector2(transform()->right()) * Random::Range(-MaxForce, MaxForce));
    // Never negative: the push goes either way along the right axis, but not downward here.
    ground->AddForce(Vector2(transform()->up()) * Random::Range(0.0f, MaxForce));
}

}  // namespace game
