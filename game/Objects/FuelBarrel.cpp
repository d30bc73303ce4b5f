#include "game/Objects/FuelBarrel.h"

#include "engine/core/registration.h"
#include "game/Objects/Blast.h"

namespace game {
using namespace vb;

VB_REGISTER(FuelBarrel);

void FuelBarrel::ExternalForce(Vector2, float pushForce) {
    if (pushForce > breakForce) StartExplosion();
}

void FuelBarrel::StartExplosion() {
    // One fuse however many pushes arrive (the two passes of a blast, several colliders, several blasts).
    if (fuseLit_ || exploded()) return;
    fuseLit_ = true;
    StartCoroutine(DelayedExplosion());
}

Routine FuelBarrel::DelayedExplosion() {
    co_await WaitForSeconds(fuse);
    Explode();
}

void FuelBarrel::OnCollisionEnter2D(Collision2D& collision) {
    Rigidbody2D* other = collision.rigidbody;
    if (!other) return;
    float impact = other->mass() * other->velocity().magnitude();
    if (Rigidbody2D* own = rb.get()) impact += own->mass() * own->velocity().magnitude();
    if (impact > breakForce) Explode();
}

void FuelBarrel::Explode() {
    if (exploded()) return;
    ++explosions_;
    Vector3 p = transform()->position();
    Blast::PushAround(p, force, [this](ObjectA*) { PlaySoundEffect(0); });
    if (ParticleSystem* fx = explosionEffect.get()) {
        // The effect outlives the barrel, which goes at once; it may wait switched off until now.
        fx->transform()->SetParent(nullptr, true);
        fx->gameObject()->SetActive(true);
        fx->Play();
        Destroy(fx->gameObject(), fx->main.duration + fx->main.startLifetime.constantMax);
    }
    if (GameObject* fire = firePfb.get()) Instantiate(fire, p, Quaternion::identity());
    Destroy(gameObject());
}

}  // namespace game
