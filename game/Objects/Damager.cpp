/*
 * Passes a fixed damage to the RagdollUnit on the direct parent of the collider that was touched.
 */
#include "game/Objects/Damager.h"

#include "engine/core/registration.h"
#include "engine/physics/collider2d.h"
#include "game/Battle/RagdollUnit.h"

namespace game {
using namespace vb;

VB_REGISTER(Damager);

void Damager::OnCollisionEnter2D(Collision2D& collision) {
    if (!collision.collider) return;
    Transform* parent = collision.collider->transform()->parent();
    if (!parent) return;
    // Just one level up is searched: a collider on the unit's own object, or two levels below it,
    // does not lead to that unit.
    if (auto* person = parent->gameObject()->GetComponent<RagdollUnit>()) person->GetDamage(makeDamage);
}

}  // namespace game
