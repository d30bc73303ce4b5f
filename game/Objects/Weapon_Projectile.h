// A launcher a unit carries and aims at its enemy (the hovering monster's): while firing is on it
// shoots a projectile every `shootInterval`, turned toward the target's body point, or toward the spot
// where the target was last seen alive. Its carrier's side is never hit: every unit of that team ignores
// the projectile, and a projectile with a Bullet takes the carrier's team and the launcher's damage.
#pragma once
#include "engine/core/engine.h"

namespace game {

class BattleUnit;

class Weapon_Projectile : public vb::Behaviour {
    VB_COMPONENT(Weapon_Projectile, vb::Behaviour)
public:
    vb::Ref<vb::GameObject> projectilePrefab;
    float shootInterval = 0.2f;     // least seconds between two shots
    float projectileForce = 25;     // impulse along the projectile's right axis
    float damage = 15;
    float projectileGravity = 0.5f; // gravity scale of the projectile (0 flies straight)
    vb::Ref<BattleUnit> target;     // written by the carrier every frame
    vb::Ref<vb::Transform> firePoint;
    vb::Ref<BattleUnit> owner;      // the carrier
    VB_FIELDS(projectilePrefab, shootInterval, projectileForce, damage, projectileGravity, target, firePoint, owner)

    bool _isShooting = false;
    float _lastShootTime = 0;
    vb::Vector3 _lastKnownAimPos;
    bool _hasLastKnownAimPos = false;

    // Firing on only while the owner is set and alive.
    void SetShooting(bool isShooting);
    VB_METHODS(SetShooting)

    void Start() override;
    void Update() override;

private:
    void Shoot();
};

}  // namespace game
