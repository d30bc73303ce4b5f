/*
 * Each physics step compares two flags, launch (armed) and isActivated (already acted on), and
 * moves the grenade between idle, fuse and throw. Newly armed, it asks DetachAndThrow whether
 * something holds it; if nothing does, the virtual StartExplosion runs, so variants bring their
 * own blast. A person's throw ends in a copy that is armed from birth and goes through the same
 * step on its own. Disarming takes effect in that step too, not at the moment the flag changes.
 */
#include "game/Objects/Grenade.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "engine/physics/joint2d.h"
#include "engine/render/animator.h"
#include "game/Battle/RagdollUnit.h"
#include "game/Objects/Blast.h"
#include "game/world/EventManager.h"
#include "game/world/GameManager.h"

namespace game {
using namespace vb;

VB_REGISTER(Grenade);

void Grenade::Start() {
    audioSource = GetComponent<AudioSource>();
    launch = start;
}

void Grenade::ActivateGrenade() {
    launch = !launch;
    start = launch;
    EventManager::SendActivateStateObject(launch);
}

void Grenade::FixedUpdate() {
    ObjectA::FixedUpdate();
    // An arming inside the cooldown is kept, not dropped: after a throw at 10.0 s with a cooldown
    // of 1.9, one made at 10.5 waits until 11.9.
    if (launch && !isActivated && Time::time() >= lastThrowTime + throwCooldown) {
        lastThrowTime = Time::time();
        // A thrown copy takes this field along, and its Start reads launch from it.
        start = true;
        isActivated = true;
        if (!DetachAndThrow()) StartCoroutine(StartExplosion());
    }
    if (!launch && isActivated) {
        StopAllCoroutines();
        start = false;
        isActivated = false;
        Blast::SetShown(gameObject(), true);
    }
}

bool Grenade::DetachAndThrow() {
    Rigidbody2D* own = rb.get();
    if (!own) {
        // Without a body nothing can hold it (a joint held to the world would otherwise match).
        Debug::LogWarning("[Grenade] {0} has no body: it cannot be held and runs its fuse where it is.", name());
        return false;
    }
    RelativeJoint2D* grip = nullptr;
    for (RelativeJoint2D* j : FindObjectsOfType<RelativeJoint2D>())
        if (j->connectedBody() == own) {
            grip = j;
            break;
        }
    if (!grip) return false;
    RagdollUnit* person = grip->GetComponentInParent<RagdollUnit>();
    // A holder that is no person keeps the grenade armed in its grip: it neither throws nor burns.
    if (!person) return true;
    if (Animator* a = person->GetComponentInChildren<Animator>()) a->Play("Throw");
    StartCoroutine(ExecuteThrowWithDelay(Ref<RagdollUnit>(person)));
    // Both flags must drop together: with isActivated still set, the disarming branch of this same
    // physics step would stop the throw just started.
    launch = false;
    isActivated = false;
    return true;
}

Routine Grenade::ExecuteThrowWithDelay(Ref<RagdollUnit> owner) {
    co_await WaitForSeconds(throwDelay);
    // The person may be gone after the wait; then no copy is made.
    if (!owner) co_return;
    GameObject* copy = Instantiate(gameObject(), transform()->position(), Quaternion::identity());
    if (!copy) co_return;
    if (auto* j = copy->GetComponent<RelativeJoint2D>()) Destroy(j);
    if (auto* body = copy->GetComponent<Rigidbody2D>()) {
        // Facing right gives (1, 1.5), scaled to length 1 as (0.55, 0.83); at a throwForce of 12
        // the copy leaves at about (6.7, 10).
        Vector2 dir{owner->transform()->localScale().x < 0 ? -1.0f : 1.0f, 0};
        dir += Vector2::up() * 1.5f;
        float len = dir.magnitude();
        dir = len > 1e-5f ? dir / len : Vector2{};
        body->set_velocity(dir * throwForce);
    }
    if (auto* g = copy->GetComponent<Grenade>()) g->launch = true;
}

Routine Grenade::StartExplosion() {
    EventManager::SendActivationButtonInteractable(false);
    PlaySound(0);
    co_await WaitForSeconds(delay);
    ++explosions_;
    Blast::SetShown(gameObject(), false);
    ExplodeHere();
    PlaySound(1);
    SpawnExplosionEffect();
    Destroy(gameObject(), 2.0f);
}

void Grenade::ExplodeHere() {
    // Written as negations so that a NaN is refused too.
    if (!(explosionRadius > 0) || !(explosionForce > 0)) {
        Debug::LogWarning("[Grenade] {0}: explosion radius {1} and force {2} must be above 0; nothing is pushed.", name(),
                          explosionRadius, explosionForce);
        return;
    }
    GameManager::Explode(transform()->position(), explosionRadius, explosionForce);
}

void Grenade::SpawnExplosionEffect(float scale) {
    Blast::SpawnEffect(particlesExplosionPrefab.get(), transform()->position(), explosionSortingLayer, scale);
}

}  // namespace game
