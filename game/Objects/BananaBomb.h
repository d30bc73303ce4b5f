// The banana cluster bomb: its blast scatters shrapnel bombs (banana bombs without shrapnel of their
// own) in a fan over the top, which go off on short fuses of their own or at their first hard impact.
// Thrown as a projectile (launched fast, unarmed, without a parent) it explodes at its first hard
// impact. It never breaks by impact, and explodes at most once.
#pragma once
#include "game/Objects/Grenade.h"

namespace game {

class BananaBomb : public Grenade {
    VB_COMPONENT(BananaBomb, Grenade)
public:
    vb::Ref<vb::GameObject> shrapnelPrefab;  // empty on the shrapnel bombs themselves
    int shrapnelCount = 5;
    float shrapnelSpreadForce = 12;
    bool explodeOnImpact = false;
    float impactForceThreshold = 2;       // relative speed above which an impact detonates
    float projectileSpeedThreshold = 2;   // speed above which a freshly made bomb counts as thrown
    VB_FIELDS(shrapnelPrefab, shrapnelCount, shrapnelSpreadForce, explodeOnImpact, impactForceThreshold,
              projectileSpeedThreshold)

    bool isExploded = false;
    bool isSpawnedAsProjectile = false;

    // Sets `explodeOnImpact` after `time` seconds unless the bomb has exploded by then.
    void EnableExplodeOnImpactAfterDelay(float time);
    VB_METHODS(EnableExplodeOnImpactAfterDelay)

    // The blast, at most once: the push, the shrapnel fan, the effect.
    void Explode();

    void Start() override;
    void OnCollisionEnter2D(vb::Collision2D& collision) override;

protected:
    vb::Routine StartExplosion() override;

private:
    vb::Routine FirstFrame();
    vb::Routine ImpactAfter(float time);
};

}  // namespace game
