/*
 * Plays a particle burst, then switches its own object off after a timed wait; being disabled is
 * what hands it back to the pool.
 */
#include "game/Battle/BloodEffect.h"

#include "engine/core/registration.h"
#include "game/Battle/BloodManager.h"

namespace game {
using namespace vb;

VB_REGISTER(BloodEffect);

void BloodEffect::Awake() { ps = GetComponent<ParticleSystem>(); }

void BloodEffect::PlayEffect() {
    gameObject()->SetActive(true);
    if (!ps) ps = GetComponent<ParticleSystem>();
    // An earlier timer left running would switch the object off in the middle of the new burst.
    if (autoDisable_) StopCoroutine(autoDisable_);
    ParticleSystem* p = ps.get();
    if (!p) return;
    // A replay starts a new burst rather than letting a running one go on.
    p->Stop();
    p->Play();
    // Emission time plus the longest lifetime, so the last particle can finish: 1 and 0.5 give 1.5
    // seconds.
    autoDisable_ = StartCoroutine(AutoDisable(p->main.duration + p->main.startLifetime.constantMax));
}

Routine BloodEffect::AutoDisable(float seconds) {
    co_await WaitForSeconds(seconds);
    autoDisable_ = {};
    gameObject()->SetActive(false);
}

void BloodEffect::OnDisable() {
    if (BloodManager* m = BloodManager::Instance()) m->ReturnToPool(this);
}

}  // namespace game
