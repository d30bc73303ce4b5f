#include "game/Objects/MeleeWeapon.h"

#include "engine/core/registration.h"
#include "engine/physics/collider2d.h"
#include "game/Battle/BattleUnit.h"

namespace game {
using namespace vb;

VB_REGISTER(MeleeWeapon);

void MeleeWeapon::OnCollisionEnter2D(Collision2D& collision) {
    ObjectA::OnCollisionEnter2D(collision);  // impacts still break it
    if (!collision.collider) return;
    Transform* parent = collision.collider->transform()->parent();
    if (!parent) return;
    // The parts of a unit are its direct children; only the direct parent is looked at.
    if (auto* unit = parent->gameObject()->GetComponent<BattleUnit>()) {
        unit->GetDamage(makeDamage);
        PlaySound(0);
    }
}

}  // namespace game
