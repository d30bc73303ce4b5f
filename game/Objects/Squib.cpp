/*
 * Turns a set `launch` flag into one pair of equal and opposite pushes at the next physics step.
 */
#include "game/Objects/Squib.h"

#include "engine/core/registration.h"
#include "game/Objects/DeviceBody.h"

namespace game {
using namespace vb;

VB_REGISTER(Squib);

void Squib::FixedUpdate() {
    ObjectA::FixedUpdate();
    if (!launch) return;
    // Cleared before the pushes, so the charge is spent after one step even when a body is
    // missing.
    launch = false;
    Vector2 up = Vector2(transform()->up());
    if (Rigidbody2D* body = DeviceBody::Of(*this, warnedNoBody_)) body->AddForce(up * force);
    GameObject* second = secondPart.get();
    Rigidbody2D* secondBody = second ? second->GetComponent<Rigidbody2D>() : nullptr;
    if (Rigidbody2D* b = DeviceBody::Require(secondBody, *this, "second part with a rigid body", warnedNoSecond_))
        b->AddForce(-up * force);
}

}  // namespace game
