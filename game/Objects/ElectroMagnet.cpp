/*
 * While switched on, hands the magnet, its body and its force to MagnetPull::Apply on each physics
 * step, after the base update.
 */
#include "game/Objects/ElectroMagnet.h"

#include "engine/core/registration.h"
#include "game/Objects/MagnetPull.h"

namespace game {
using namespace vb;

VB_REGISTER(ElectroMagnet);

void ElectroMagnet::ActivateEngine() { launch = !launch; }

void ElectroMagnet::FixedUpdate() {
    ObjectA::FixedUpdate();
    if (!launch) return;
    MagnetPull::Apply(*this, rb.get(), force);
}

}  // namespace game
