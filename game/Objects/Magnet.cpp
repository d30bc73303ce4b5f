/*
 * Runs the base object's physics step, then applies the magnet's pull anew each time.
 */
#include "game/Objects/Magnet.h"

#include "engine/core/registration.h"
#include "game/Objects/MagnetPull.h"

namespace game {
using namespace vb;

VB_REGISTER(Magnet);

void Magnet::FixedUpdate() {
    ObjectA::FixedUpdate();
    MagnetPull::Apply(*this, rb.get(), force);
}

}  // namespace game
