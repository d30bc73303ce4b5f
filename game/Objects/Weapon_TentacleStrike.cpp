/*
 * Grows a spawned tentacle upward and damages the units it touches. Start puts the foot at the
 * spawn height and shrinks the object, then Update stretches it through SetScaleY, which holds the
 * foot still. Collision and trigger callbacks both go through HurtUnit, whose per-unit hit times
 * decide whether a touch counts, and add blood only when it does.
 */
#include "game/Objects/Weapon_TentacleStrike.h"

#include <algorithm>

#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "game/Battle/BattleUnit.h"
#include "game/Battle/RagdollPart.h"

namespace game {
using namespace vb;

VB_REGISTER(Weapon_TentacleStrike);

float Weapon_TentacleStrike::Bottom() const {
    if (SpriteRenderer* r = _sr.get()) return r->bounds().min().y;
    if (Collider2D* c = _col.get()) return c->bounds().min().y;
    return transform()->position().y;
}

void Weapon_TentacleStrike::SetScaleY(float y) {
    // The foot stays where it is: the object moves by the change of its bottom.
    float before = Bottom();
    Vector3 s = transform()->localScale();
    s.y = y;
    transform()->set_localScale(s);
    float after = Bottom();
    Vector3 p = transform()->position();
    // Scaling happens about the pivot, so the bottom shifts. With the pivot at 2 and the bottom at
    // 1, doubling the scale puts the bottom at 0; moving up by 1 brings it back to 1.
    transform()->set_position({p.x, p.y + (before - after), p.z});
}

void Weapon_TentacleStrike::Start() {
    _sr = GetComponentInChildren<SpriteRenderer>();
    _col = GetComponentInChildren<Collider2D>();
    Vector3 p = transform()->position();
    // Lifts the object by the distance from its bottom to its pivot: pivot 2 and bottom 0.5 give a
    // new pivot of 3.5 and a bottom at 2, the old spawn height. This must come before the shrink
    // below, which keeps whatever foot it finds.
    transform()->set_position({p.x, p.y + (p.y - Bottom()), p.z});
    SetScaleY(0.1f);
    Destroy(gameObject(), lifetime);
}

void Weapon_TentacleStrike::Update() {
    float sy = transform()->localScale().y;
    if (!(sy < maxScaleY)) return;
    // The clamp stops growth exactly at the maximum: 4.95 plus a step of 0.1 becomes 5, not 5.05.
    SetScaleY(std::min(sy + scaleSpeed * Time::deltaTime(), maxScaleY));
}

BattleUnit* Weapon_TentacleStrike::HurtUnit(Collider2D* collider) {
    if (!collider) return nullptr;
    BattleUnit* unit = collider->GetComponentInParent<BattleUnit>();
    if (!unit || !unit->isAlive) return nullptr;
    float now = Time::time();
    // Times are kept per unit, not per collider. With a cooldown of 0.5, a hit at 1.0 blocks a
    // touch at 1.4 and allows one at 1.5.
    if (auto it = lastDamageTime.find(unit); it != lastDamageTime.end() && now - it->second < damageCooldown)
        return nullptr;
    lastDamageTime[unit] = now;
    unit->GetDamage(damage);
    return unit;
}

void Weapon_TentacleStrike::OnCollisionStay2D(Collision2D& collision) {
    // A unit comes back only when damage was dealt, which also means the collider is not null and
    // can be used below.
    if (!HurtUnit(collision.collider)) return;
    auto* part = collision.collider->GetComponent<RagdollPart>();
    if (!part) return;
    if (collision.contactCount > 0) {
        ContactPoint2D c = collision.GetContact(0);
        part->CreateBloodEffect(c.point, -c.normal);
    } else {
        part->CreateBloodEffect(Vector2(collision.transform->position()), {0, 1});
    }
}

void Weapon_TentacleStrike::OnTriggerStay2D(Collider2D* other) {
    if (!HurtUnit(other)) return;
    if (auto* part = other->GetComponent<RagdollPart>())
        part->CreateBloodEffect(other->ClosestPoint(Vector2(transform()->position())), {0, 1});
}

}  // namespace game
