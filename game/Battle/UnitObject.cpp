/*
 * Passes physics events on a part to the unit on its parent. Strong pushes become damage to the
 * own unit, while lasting touches become damage to an enemy through ContactDamage, timed by a
 * cooldown stored on the owner.
 */
#include "game/Battle/UnitObject.h"

#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "game/Battle/BattleUnit.h"
#include "game/Battle/RagdollPart.h"

namespace game {
using namespace vb;

VB_REGISTER(UnitObject);

BattleUnit* UnitObject::Owner() const {
    Transform* p = transform()->parent();
    return p ? p->gameObject()->GetComponent<BattleUnit>() : nullptr;
}

void UnitObject::ExternalForce(Vector2 dir, float force) {
    if (Rigidbody2D* body = rb.get()) body->AddForce(dir * force, ForceMode2D::Force);
    if (force > strength)
        if (BattleUnit* unit = Owner()) unit->GetDamage(force / strength);
}

void UnitObject::OnCollisionEnter2D(Collision2D&) {}

void UnitObject::OnCollisionStay2D(Collision2D& collision) { ContactDamage(collision); }

void UnitObject::ContactDamage(Collision2D& collision) {
    if (!collision.rigidbody || !collision.collider) return;
    BattleUnit* owner = Owner();
    if (!owner || !owner->isAlive || !owner->attack) return;
    // Held as a Ref because the damage below may destroy the touched object; it is tested again
    // before bleeding.
    Ref<Collider2D> touched(collision.collider);
    BattleUnit* victim = touched->GetComponentInParent<BattleUnit>();
    if (!victim || victim->team == owner->team || !victim->isAlive) return;
    float now = Time::time();
    // With a cooldown of 0.5, a hit at time 10 blocks all parts of this unit until 10.5.
    if (now - owner->lastContactTime < owner->contactCooldown) return;
    victim->GetDamage(owner->contactDamage);
    owner->lastContactTime = now;
    if (collision.contactCount < 1 || !touched) return;
    if (auto* part = touched->GetComponent<RagdollPart>()) {
        ContactPoint2D c = collision.GetContact(0);
        // The blood sprays against the contact normal.
        part->CreateBloodEffect(c.point, -c.normal);
    }
}

}  // namespace game
