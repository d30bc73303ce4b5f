/*
 * Both contact callbacks lead to Hit, which decides whether the bullet flies on or ends. A
 * collision supplies its first contact point as the place of the wound, a trigger the bullet's own
 * position. Meeting its own side returns before the spent flag is set, so the bullet can still
 * strike something later.
 */
#include "game/Objects/Bullet.h"

#include "engine/core/registration.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "game/Battle/BattleUnit.h"
#include "game/Battle/RagdollPart.h"

namespace game {
using namespace vb;

VB_REGISTER(Bullet);

void Bullet::OnCollisionEnter2D(Collision2D& collision) {
    if (!collision.collider) return;
    Vector2 point = collision.contactCount > 0 ? collision.GetContact(0).point : Vector2(transform()->position());
    Hit(collision.collider->gameObject(), collision.collider, point);
}

void Bullet::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    Hit(other->gameObject(), other, Vector2(transform()->position()));
}

void Bullet::Hit(GameObject* hit, Collider2D* hitCollider, Vector2 point) {
    if (spent_) return;
    // Searched through the parents, since the struck collider may sit on a part below the unit.
    BattleUnit* unit = hit->GetComponentInParent<BattleUnit>();
    // A bullet of team 2 passes a unit of team 2 and hurts one of team 1; with -1 it hurts even a
    // unit whose team is also -1.
    if (unit && team != -1 && team == unit->team) {
        Collider2D* own = GetComponent<Collider2D>();
        if (own && hitCollider) Physics2D::IgnoreCollision(own, hitCollider);
        return;
    }
    if (unit) {
        unit->GetDamage(damage_);
        if (auto* part = hit->GetComponent<RagdollPart>())
            part->CreateBloodEffect(point, Vector2(hit->transform()->up()));
    }
    spent_ = true;
    Destroy(gameObject());
}

}  // namespace game
