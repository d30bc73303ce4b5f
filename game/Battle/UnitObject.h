// A physics part of a fighting unit: a sandbox object (dragged, pushed by blasts and magnets, touched
// by weapons) that never breaks. A push stronger than its strength hurts the unit on its parent
// instead, and while that unit attacks, the part hurts the enemies it touches (the cooldown belongs
// to the unit, so all its parts together hit at most once per contactCooldown).
#pragma once
#include "game/world/ObjectA.h"

namespace game {

class BattleUnit;

class UnitObject : public ObjectA {
    VB_COMPONENT(UnitObject, ObjectA)
public:
    float strength = 15;  // the push a part takes without passing damage on
    VB_FIELDS(strength)

    // The unit that owns the part: the BattleUnit on its direct parent, or none.
    BattleUnit* Owner() const;

    void ExternalForce(vb::Vector2 dir, float force) override;
    void OnCollisionEnter2D(vb::Collision2D& collision) override;  // impacts never break a part
    void OnCollisionStay2D(vb::Collision2D& collision) override;   // contact damage

protected:
    // The contact damage of a lasting touch: the owner, alive and attacking, hurts a live enemy unit
    // once its cooldown has run out; a touched ragdoll part bleeds at the first contact point.
    void ContactDamage(vb::Collision2D& collision);
};

}  // namespace game
