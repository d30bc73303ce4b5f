/*
 * ActivateEngine sets launch once; from then on each physics step adds thrust, and the first of
 * them starts Arm, which sets ready. The blast hides the missile instead of removing it at once,
 * so its own audio source is still there to play the sound during destroyDelay.
 */
#include "game/Objects/Missile.h"

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "game/Objects/Blast.h"
#include "game/world/EventManager.h"

namespace game {
using namespace vb;

VB_REGISTER(Missile);

void Missile::Start() {
    audioSource = GetComponent<AudioSource>();
    breakForce = 9999999;  // a missile never breaks
}

void Missile::ActivateEngine() {
    if (launch) return;
    launch = true;
    PlaySound(0);
    EventManager::SendActivationButtonInteractable(false);
}

void Missile::FixedUpdate() {
    ObjectA::FixedUpdate();
    if (!launch) return;
    if (Rigidbody2D* body = rb.get()) body->AddForce(Vector2(transform()->right()) * speedForce);
    if (!startFly) startFly = StartCoroutine(Arm());
}

Routine Missile::Arm() {
    co_await WaitForSeconds(0.2f);
    ready = true;
}

void Missile::OnCollisionEnter2D(Collision2D& collision) {
    ObjectA::OnCollisionEnter2D(collision);
    // Only contacts that begin after arming count; one that began earlier and still lasts does not
    // set it off.
    if (!ready || exploded()) return;
    // Counted before the push, so a contact that follows from the blast finds the missile already
    // exploded.
    ++explosions_;
    Debug::Log("[Missile] ВЗРЫВ! audioSource: {0}, sounds: {1}, sounds.Length: {2}", static_cast<bool>(audioSource), true,
               static_cast<int>(sounds.size()));
    if (sounds.size() >= 2) Debug::Log("[Missile] sounds[1]: {0}", static_cast<bool>(sounds[1]));
    Blast::PushAround(transform()->position(), exposionForce);
    Blast::SetShown(gameObject(), false);
    // launch stays set and FixedUpdate goes on adding thrust, but a kinematic body ignores forces.
    if (Rigidbody2D* body = rb.get()) body->set_bodyType(RigidbodyType2D::Kinematic);
    Blast::SpawnEffect(particlesExplosionPrefab.get(), transform()->position(), explosionSortingLayer);
    if (AudioSource* src = audioSource.get(); src && sounds.size() >= 2 && sounds[1])
        src->PlayOneShot(sounds[1]);
    Destroy(gameObject(), destroyDelay);
}

}  // namespace game
