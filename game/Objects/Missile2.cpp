/*
 * Launch, thrust, arming and blast follow one another as in Missile, driven by the launch and
 * ready flags and the explosions_ count. Two things differ: Start leaves breakForce as it was set,
 * and the body gets its own gravity scale for the flight.
 */
#include "game/Objects/Missile2.h"

#include "engine/core/registration.h"
#include "game/Objects/Blast.h"
#include "game/world/EventManager.h"

namespace game {
using namespace vb;

VB_REGISTER(Missile2);

void Missile2::Start() { audioSource = GetComponent<AudioSource>(); }

void Missile2::ActivateEngine() {
    if (launch) return;
    launch = true;
    PlaySound(0);
    EventManager::SendActivationButtonInteractable(false);
}

void Missile2::FixedUpdate() {
    ObjectA::FixedUpdate();
    if (!launch) return;
    if (Rigidbody2D* body = rb.get()) {
        // Set only once launched; until then the body keeps the gravity scale it was given.
        body->set_gravityScale(flyingGravity);
        body->AddForce(Vector2(transform()->right()) * speedForce);
    }
    // The kept handle stops the following steps from starting another wait.
    if (!startFly) startFly = StartCoroutine(Arm());
}

Routine Missile2::Arm() {
    co_await WaitForSeconds(0.2f);
    ready = true;
}

void Missile2::OnCollisionEnter2D(Collision2D& collision) {
    ObjectA::OnCollisionEnter2D(collision);
    if (!ready || exploded()) return;
    // Raised ahead of the push so that the blast cannot run twice.
    ++explosions_;
    Blast::PushAround(transform()->position(), exposionForce);
    Blast::SetShown(gameObject(), false);
    if (Rigidbody2D* body = rb.get()) body->set_bodyType(RigidbodyType2D::Kinematic);
    Blast::SpawnEffect(particlesExplosionPrefab.get(), transform()->position(), explosionSortingLayer);
    PlaySound(1);
    Destroy(gameObject(), destroyDelay);
}

}  // namespace game
