/*
 * The fuse in StartExplosion and a hard impact both end in Explode, where isExploded lets only the
 * first one through. The blast makes the shrapnel from a template, and pieces of this same class
 * get their own fuse and a delayed impact trigger. A bomb without a template scatters nothing,
 * which ends the chain.
 */
#include "game/Objects/BananaBomb.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registration.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "game/Objects/Blast.h"
#include "game/world/EventManager.h"

namespace game {
using namespace vb;

VB_REGISTER(BananaBomb);

void BananaBomb::Start() { StartCoroutine(FirstFrame()); }

Routine BananaBomb::FirstFrame() {
    audioSource = GetComponent<AudioSource>();
    launch = start;
    // Two waits: the first step's routines run before its simulation, so the speed a launcher gave the
    // bomb shows only after that step.
    co_await WaitForFixedUpdate();
    co_await WaitForFixedUpdate();
    Rigidbody2D* body = rb.get();
    if (!transform()->parent() && !launch && body && body->velocity().magnitude() > projectileSpeedThreshold) {
        isSpawnedAsProjectile = true;
        explodeOnImpact = true;
    }
}

void BananaBomb::EnableExplodeOnImpactAfterDelay(float time) { StartCoroutine(ImpactAfter(time)); }

Routine BananaBomb::ImpactAfter(float time) {
    co_await WaitForSeconds(time);
    if (!isExploded) explodeOnImpact = true;
}

void BananaBomb::OnCollisionEnter2D(Collision2D& collision) {
    // An impact counts only when it is enabled and the bomb was launched or recognised as thrown;
    // the speed must then exceed the threshold, not just equal it.
    if (!explodeOnImpact || !(launch || isSpawnedAsProjectile) || isExploded) return;
    if (!(collision.relativeVelocity.magnitude() > impactForceThreshold)) return;
    // Ends a waiting fuse and any pending impact timer, since the blast happens now.
    StopAllCoroutines();
    Explode();
}

Routine BananaBomb::StartExplosion() {
    if (shrapnelPrefab) EventManager::SendActivationButtonInteractable(false);
    PlaySound(0);
    co_await WaitForSeconds(delay);
    Explode();
}

void BananaBomb::Explode() {
    if (isExploded) return;
    // Set before the push and the spawning, so a call that comes back here during them returns at
    // once.
    isExploded = true;
    ++explosions_;
    GameObject* tmpl = shrapnelPrefab.get();
    Debug::Log("[BananaBomb] {0} Explode() triggered. ShrapnelPrefab: {1}, Count: {2}", name(),
               tmpl ? tmpl->name() : std::string("NULL"), shrapnelCount);
    Blast::SetShown(gameObject(), false);
    ExplodeHere();
    PlaySound(1);
    if (tmpl && shrapnelCount > 0) {
        // Five pieces give a step of 30, so they leave at about 30, 60, 90, 120 and 150 degrees,
        // each up to 5 off. The case of one piece avoids dividing by zero.
        float step = shrapnelCount == 1 ? 120.0f : 120.0f / static_cast<float>(shrapnelCount - 1);
        Vector3 p = transform()->position();
        std::vector<Ref<Collider2D>> pieces;
        for (int i = 0; i < shrapnelCount; ++i) {
            float angle = (30.0f + step * static_cast<float>(i) + Random::Range(-5.0f, 5.0f)) * 0.0174532925f;
            Vector2 dir{std::cos(angle), std::sin(angle)};
            // Each piece starts a quarter unit out along its own direction, so they do not all
            // begin at one point.
            GameObject* piece = Instantiate(tmpl, Vector3{p.x + dir.x * 0.25f, p.y + dir.y * 0.25f, p.z},
                                            Quaternion::identity());
            if (!piece) continue;
            pieces.emplace_back(piece->GetComponent<Collider2D>());
            if (auto* body = piece->GetComponent<Rigidbody2D>()) body->AddForce(dir * shrapnelSpreadForce, ForceMode2D::Impulse);
            if (auto* bomb = piece->GetComponent<BananaBomb>()) {
                bomb->launch = true;
                bomb->delay = Random::Range(0.8f, 2.0f);
                // Impacts are off for the first 0.15 s, so contact right at the scattering does
                // not set a piece off.
                bomb->explodeOnImpact = false;
                bomb->EnableExplodeOnImpactAfterDelay(0.15f);
            }
        }
        // Visits each pair once, 10 pairs for five pieces, so the pieces do not knock each other
        // out of the fan. Those without a collider are skipped.
        for (size_t a = 0; a < pieces.size(); ++a)
            for (size_t b = a + 1; b < pieces.size(); ++b)
                if (pieces[a] && pieces[b]) Physics2D::IgnoreCollision(pieces[a].get(), pieces[b].get());
    }
    SpawnExplosionEffect();
    Destroy(gameObject(), 2.0f);
}

}  // namespace game
