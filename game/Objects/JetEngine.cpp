#include "game/Objects/JetEngine.h"

#include "engine/core/registration.h"
#include "game/Objects/DeviceBody.h"

namespace game {
using namespace vb;

VB_REGISTER(JetEngine);

void JetEngine::Start() { audioSource = GetComponent<AudioSource>(); }

void JetEngine::ActivateEngine() {
    if (launch) {
        launch = false;
        StopSound();
    } else {
        launch = true;
        PlaySound(0);
    }
}

void JetEngine::FixedUpdate() {
    ObjectA::FixedUpdate();
    if (!launch) {
        if (ParticleSystem* ps = particles.get()) ps->Stop();
        return;
    }
    if (Rigidbody2D* body = DeviceBody::Of(*this, warnedNoBody_)) body->AddForce(Vector2(transform()->right()) * force);
    if (ParticleSystem* ps = particles.get()) ps->Play();
}

}  // namespace game
