/*
 * Passes the switch and the per-step thrust to DeviceBody, with `launch` as the shared state; the
 * push follows the engine's own up axis.
 */
#include "game/Objects/RocketEngine.h"

#include "engine/core/registration.h"
#include "game/Objects/DeviceBody.h"

namespace game {
using namespace vb;

VB_REGISTER(RocketEngine);

void RocketEngine::Start() { audioSource = GetComponent<AudioSource>(); }

void RocketEngine::ActivateEngine() { DeviceBody::Switch(*this, launch); }

void RocketEngine::FixedUpdate() {
    ObjectA::FixedUpdate();
    DeviceBody::Thrust(*this, launch, Vector2(transform()->up()) * force, particles.get(), warnedNoBody_);
}

}  // namespace game
