/*
 * Fires projectiles on a timer from Update while the shooting flag is set. Shoot aims from the
 * fire point, spawns and pushes the projectile, exempts the owner's team from collisions with it,
 * passes on team and damage, and schedules its removal.
 */
#include "game/Objects/Weapon_Projectile.h"

#include <cmath>

#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/Battle/BattleUnit.h"
#include "game/Objects/Bullet.h"

namespace game {
using namespace vb;

VB_REGISTER(Weapon_Projectile);

void Weapon_Projectile::Start() {
    if (!owner) owner = GetComponentInParent<BattleUnit>();
}

void Weapon_Projectile::SetShooting(bool isShooting) {
    BattleUnit* o = owner.get();
    // Reads as (o && o->isAlive) ? isShooting : false, so a missing or dead owner turns firing off
    // even when true is asked for.
    _isShooting = o && o->isAlive ? isShooting : false;
}

void Weapon_Projectile::Update() {
    // With an interval of 0.2 and a last shot at 3.0, the next comes in the first frame at or
    // after 3.2. A long frame still gives one shot; missed ones are not made up.
    if (_isShooting && Time::time() - _lastShootTime >= shootInterval) Shoot();
}

void Weapon_Projectile::Shoot() {
    GameObject* tmpl = projectilePrefab.get();
    Transform* fp = firePoint.get();
    if (!tmpl || !fp) return;
    _lastShootTime = Time::time();
    Vector3 at = fp->position();
    Quaternion rot = fp->rotation();
    if (BattleUnit* t = target.get(); t && t->isAlive) {
        Transform* point = t->physicalPoint ? t->physicalPoint.get() : t->transform();
        _lastKnownAimPos = point->position();
        _hasLastKnownAimPos = true;
    }
    // Until a living target has been seen, the shot keeps the fire point's own rotation. Otherwise
    // the angle is converted from radians to degrees: an aim point 3 right and 3 up gives 45, and
    // the impulse below follows the projectile's turned right axis.
    if (_hasLastKnownAimPos) {
        float angle = std::atan2(_lastKnownAimPos.y - at.y, _lastKnownAimPos.x - at.x) * 57.2957795f;
        rot = Quaternion::Euler(0, 0, angle);
    }
    GameObject* shot = Instantiate(tmpl, at, rot);
    if (!shot) return;
    if (auto* body = shot->GetComponent<Rigidbody2D>()) {
        body->set_gravityScale(projectileGravity);
        body->AddForce(Vector2(shot->transform()->right()) * projectileForce, ForceMode2D::Impulse);
    }
    BattleUnit* o = owner.get();
    // Collisions are switched off pair by pair for colliders enabled at this moment, so it is
    // repeated for each new projectile. Without an owner there is no team to exempt.
    if (Collider2D* col = shot->GetComponent<Collider2D>(); col && o) {
        for (auto& ref : BattleUnit::allBattleUnits) {
            BattleUnit* u = ref.get();
            if (!u || u->team != o->team) continue;
            for (Collider2D* c : u->GetComponentsInChildren<Collider2D>(false))
                if (c->enabled()) Physics2D::IgnoreCollision(c, col);
        }
    }
    if (auto* b = shot->GetComponent<Bullet>()) {
        if (o) b->team = o->team;
        b->SetDamage(damage);
    }
    // Bounds the life of a shot that hits nothing.
    Destroy(shot, 5.0f);
}

}  // namespace game
