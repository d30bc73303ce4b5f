/*
 * Adds a vertical force each physics step: by default a horizontal speed of 3 gives 150 upwards,
 * and -3 gives 150 downwards.
 */
#include "game/Objects/AircraftWing.h"

#include "engine/core/registration.h"
#include "game/Objects/DeviceBody.h"

namespace game {
using namespace vb;

VB_REGISTER(AircraftWing);

void AircraftWing::FixedUpdate() {
    ObjectA::FixedUpdate();
    if (Rigidbody2D* body = DeviceBody::Of(*this, warnedNoBody_))
        body->AddForce(Vector2{0, 1} * (force * body->velocity().x));
}

}  // namespace game
