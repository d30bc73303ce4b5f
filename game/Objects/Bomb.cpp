/*
 * Turns the launch flag into a single blast. ActivateEngine and ChainArm start a delay that sets
 * the flag; FixedUpdate notices it on a physics step and starts BlastRoutine, which hides the
 * bomb, spawns the effect, arms the neighbours, pushes the surroundings and schedules its own
 * removal. The explosion count, raised first in that routine, then turns away later arming calls
 * and physics steps.
 */
#include "game/Objects/Bomb.h"

#include "engine/core/registration.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "game/Objects/Blast.h"
#include "game/world/EventManager.h"
#include "game/world/GameManager.h"

namespace game {
using namespace vb;

VB_REGISTER(Bomb);

void Bomb::Start() { audioSource = GetComponent<AudioSource>(); }

void Bomb::ActivateEngine(float delay) {
    if (exploded()) return;
    if (!launch) StartCoroutine(ArmAfter(delay));
    else launch = false;
}

void Bomb::ChainArm(float delay) {
    if (exploded() || launch) return;
    StartCoroutine(ArmAfter(delay));
}

Routine Bomb::ArmAfter(float delay) {
    co_await WaitForSeconds(delay);
    launch = true;
}

void Bomb::FixedUpdate() {
    ObjectA::FixedUpdate();
    if (exploded()) return;
    if (launch && !isActivated) {
        isActivated = true;
        StartCoroutine(BlastRoutine());
    } else if (!launch && isActivated) {
        StopAllCoroutines();
        isActivated = false;
        Blast::SetShown(gameObject(), true);
    }
}

Routine Bomb::BlastRoutine() {
    ++explosions_;
    EventManager::SendActivationButtonInteractable(false);
    Blast::SetShown(gameObject(), false);
    PlaySound(0);
    Vector3 p = transform()->position();
    if (GameObject* fx = Blast::SpawnEffect(particlesPrefab.get(), p, explosionSortingLayer)) Destroy(fx, destroyTime);
    if (chainReaction) {
        // Neighbours are collected as handles first and armed before the push below. A bomb with
        // two colliders is listed twice and gets two delays, which does no more than set its flag
        // twice.
        std::vector<Ref<Bomb>> near;
        for (Collider2D* c : Physics2D::OverlapCircleAll({p.x, p.y}, radius))
            if (Bomb* b = c->gameObject()->GetComponent<Bomb>(); b && b != this && !b->isActivated) near.emplace_back(b);
        for (auto& b : near)
            if (b) b->ChainArm(chainDelay);
    }
    GameManager::Explode(p, radius, force);
    AudioSource* src = audioSource.get();
    // Removal waits for the length of the source's clip, or 0 s when there is no source or clip.
    Destroy(gameObject(), src && src->clip ? src->clip->length() : 0.0f);
    // Nothing follows this wait, but it is the one co_await that makes the function a coroutine,
    // as its return type needs.
    co_await NextFrame();
}

}  // namespace game
