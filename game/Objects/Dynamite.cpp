/*
 * ActivateEngine merely flips launch; the next FixedUpdate compares it with isActivated, the last
 * state handled, and starts or stops the Fuse coroutine once per change. Fuse waits out the delay,
 * then hides the stick, shoves its surroundings, leaves the effect and schedules the removal.
 */
#include "game/Objects/Dynamite.h"

#include "engine/core/registration.h"
#include "engine/render/sprite_renderer.h"
#include "game/Objects/Blast.h"
#include "game/world/EventManager.h"

namespace game {
using namespace vb;

VB_REGISTER(Dynamite);

void Dynamite::Start() { audioSource = GetComponent<AudioSource>(); }

void Dynamite::ActivateEngine() { launch = !launch; }

void Dynamite::FixedUpdate() {
    ObjectA::FixedUpdate();
    if (launch && !isActivated) {
        isActivated = true;
        StartCoroutine(Fuse());
    } else if (!launch && isActivated) {
        // This drops the running wait, so a relit fuse starts from the full delay: put out after 7
        // s of 10, it needs another 10 s.
        StopAllCoroutines();
        isActivated = false;
        if (ParticleSystem* ps = particlesFire.get()) ps->Stop();
    }
}

Routine Dynamite::Fuse() {
    if (ParticleSystem* ps = particlesFire.get()) ps->Play();
    PlaySound(0);
    co_await WaitForSeconds(delay);
    ++explosions_;
    EventManager::SendActivationButtonInteractable(false);
    if (ParticleSystem* ps = particlesFire.get()) ps->Stop();
    Blast::SetShown(gameObject(), false, false);  // the collider stays
    // The stick's collider is still on, so the overlap can include the stick itself, which gets a
    // zero direction as it lies at the centre.
    Blast::PushAround(transform()->position(), force, [this](ObjectA*) { PlaySoundInstantly(1); });
    Blast::SpawnEffect(particlesExplosionPrefab.get(), transform()->position(), explosionSortingLayer);
    Destroy(gameObject(), 2.0f);
}

}  // namespace game
