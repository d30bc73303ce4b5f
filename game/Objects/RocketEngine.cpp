#include "game/Objects/RocketEngine.h"

#include "engine/core/registration.h"
#include "game/Objects/DeviceBody.h"

namespace game {
using namespace vb;

VB_REGISTER(RocketEngine);

void RocketEngine::Start() { audioSource = GetComponent<AudioSource>(); }

void RocketEngine::ActivateEngine() {
    if (launch) {
        launch = false;
        StopSound();
    } else {
        launch = true;
        PlaySound(0);
    }
}

void RocketEngine::FixedUpdate() {
    ObjectA::FixedUpdate();
    if (!launch) {
        if (ParticleSystem* ps = particles.get()) ps->Stop();
        return;
    }
    if (Rigidbody2D* body = DeviceBody::Of(*this, warnedNoBody_)) body->AddForce(Vector2(transform()->up()) * force);
    if (ParticleSystem* ps = particles.get()) ps->Play();
}

}  // namespace game
