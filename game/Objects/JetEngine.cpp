/*
 * Hands the engine's switching and thrust to DeviceBody, with launch as the state both share.
 */
#include "game/Objects/JetEngine.h"

#include "engine/core/registration.h"
#include "game/Objects/DeviceBody.h"

namespace game {
using namespace vb;

VB_REGISTER(JetEngine);

void JetEngine::Start() { audioSource = GetComponent<AudioSource>(); }

void JetEngine::ActivateEngine() { DeviceBody::Switch(*this, launch); }

void JetEngine::FixedUpdate() {
    ObjectA::FixedUpdate();
    // The push follows the current right axis, so turning the engine turns it.
    DeviceBody::Thrust(*this, launch, Vector2(transform()->right()) * force, particles.get(), warnedNoBody_);
}

}  // namespace game
