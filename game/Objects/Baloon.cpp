/*
 * Adds the same upward force each physics step, whatever the speed, and skips it when DeviceBody
 * yields no body.
 */
#include "game/Objects/Baloon.h"

#include "engine/core/registration.h"
#include "game/Objects/DeviceBody.h"

namespace game {
using namespace vb;

VB_REGISTER(Baloon);

void Baloon::Start() { rb = GetComponent<Rigidbody2D>(); }

void Baloon::FixedUpdate() {
    ObjectA::FixedUpdate();
    if (Rigidbody2D* body = DeviceBody::Of(*this, warnedNoBody_)) body->AddForce(Vector2{0, 1} * force);
}

}  // namespace game
